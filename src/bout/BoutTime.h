#pragma once
// The clock's form of a time. The bout clock and the counts run on minutes and seconds where a
// whole minute is held as the minute below and 60 seconds (3:00 runs as 2 and 60), so that a
// tick from 60 shows :59 of the same minute; shown, 2 and 60 read "03:00" again. These are the
// only places that know it.

#include <QString>
#include <QtGlobal>

namespace pelmar {

// Every time of the bout (its clock, the counts, the times it runs from) in milliseconds; the
// clock moves a whole second a tick.
using Millis = qint64;
inline constexpr Millis SecondMs = 1000;

// "MM:SS" of a time, the seconds cut off.
QString ClockText(Millis time);
// The time that minutes and seconds stand for, in either form (2 and 60 is 3 minutes).
constexpr Millis TimeOf(int minutes, int seconds) { return (Millis(minutes) * 60 + seconds) * SecondMs; }
// A time in the clock's form below (a whole minute as the minute below and 60 seconds), as the
// journal and the times dialog keep it.
void ToClockForm(Millis time, int *minutes, int *seconds);

// "MM:SS" from minutes and seconds, at least two digits each; a negative value keeps its sign
// in front.
QString ClockText(int minutes, int seconds);
// The time as the clock shows it: a held whole minute ("2 and 60") as that minute ("03:00").
QString ShownClockText(int minutes, int seconds);
// A whole number of minutes (":00") into the clock's form: one minute less and 60 seconds.
void ToClockForm(int *minutes, int *seconds);
// A time the clock can run from: not negative, and 1 to 60 seconds in its form.
bool RunnableClockTime(int minutes, int seconds);

} // namespace pelmar
