#pragma once
#include <QColor>

namespace pelmar {
// The colours of the two contestants, on the console and the scoreboard alike.
inline const QColor ShiroWhite{255, 255, 255};
inline const QColor AkaRed{203, 14, 14};
} // namespace pelmar
