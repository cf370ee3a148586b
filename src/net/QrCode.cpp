/*
 * Turns a text into a black-on-white QR picture: libqrencode works out the modules, and each dark
 * one is painted as a square block of pixels inside a white border.
 */
#include "net/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace pelmar {

QImage QrCodeImage(const QString &text, int scale)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code || scale < 1)
        return QImage();
    constexpr int Quiet = 4; // modules of white around, as readers expect
    // The border counts on both sides: 21 modules at scale 4 give (21 + 8) * 4 = 116 pixels.
    const int side = (code->width + 2 * Quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                for (int dy = 0; dy < scale; ++dy) {
                    uchar *line = image.scanLine((y + Quiet) * scale + dy);
                    std::fill_n(line + (x + Quiet) * scale, scale, uchar(0));
                }
    return image;
}

} // namespace pelmar
