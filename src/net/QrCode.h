#pragma once
// A QR code of a short text (the address to type), drawn black on white with its quiet zone.

#include <QImage>
#include <QString>

namespace pelmar {

// Each module is `scale` pixels; a null image when the text cannot be encoded.
QImage QrCodeImage(const QString &text, int scale);

} // namespace pelmar
