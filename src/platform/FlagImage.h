#pragma once
// A contestant's flag as a picture, drawn from the flag set's SVG at the size the board asks
// for. Boards paint at a few sizes over and over, so each size is drawn once and kept.

#include <QImage>
#include <QString>

namespace pelmar {

// The flag for a country code (as FlagFile takes it), `height` pixels high and 4:3 wide;
// a null image when the code is unknown, the flag set is missing or the picture cannot be read.
QImage FlagImage(const QString &code, int height);

// The width of a flag `height` pixels high.
int FlagWidth(int height);

} // namespace pelmar
