/*
 * Splits times into minutes and seconds for display and for the clock; the millisecond overloads
 * cut off part seconds, then hand over to the integer ones.
 */
#include "bout/BoutTime.h"

namespace pelmar {

QString ClockText(int minutes, int seconds)
{
    auto two = [](int v) {
        return v < 0 ? QStringLiteral("-%1").arg(-v, 2, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return two(minutes) + QLatin1Char(':') + two(seconds);
}

QString ShownClockText(int minutes, int seconds)
{
    return seconds == 60 ? ClockText(minutes + 1, 0) : ClockText(minutes, seconds);
}

void ToClockForm(int *minutes, int *seconds)
{
    if (*seconds == 0) {
        *seconds = 60;
        *minutes -= 1;
    }
}

QString ClockText(Millis time)
{
    const Millis seconds = time / SecondMs;
    return ClockText(int(seconds / 60), int(seconds % 60));
}

void ToClockForm(Millis time, int *minutes, int *seconds)
{
    const Millis whole = time / SecondMs;
    *minutes = int(whole / 60);
    *seconds = int(whole % 60);
    // Zero stays 0 and 0; converted, it would become minute -1 and 60 seconds.
    if (whole > 0)
        ToClockForm(minutes, seconds);
}

// 0 and 60 passes as one minute, while 1 and 0 fails until converted.
bool RunnableClockTime(int minutes, int seconds) { return minutes >= 0 && seconds >= 1 && seconds <= 60; }

} // namespace pelmar
