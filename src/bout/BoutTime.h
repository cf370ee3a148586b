#pragma once
// The clock's form: minutes and seconds as the console, the board, the story and the results
// write them.

#include <QString>

namespace pelmar {

// "MM:SS" from minutes and seconds, at least two digits each; a negative value keeps its sign
// in front.
QString ClockText(int minutes, int seconds);

} // namespace pelmar
