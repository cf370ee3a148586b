#include "bout/BoutTime.h"

namespace pelmar {

QString ClockText(int minutes, int seconds)
{
    auto two = [](int v) {
        return v < 0 ? QStringLiteral("-%1").arg(-v, 2, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return two(minutes) + QLatin1Char(':') + two(seconds);
}

} // namespace pelmar
