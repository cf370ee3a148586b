#pragma once
// Text on the hall layout of the scoreboard: the board's face at any size, one line placed
// by the height of its ink, and the message fitted to the board.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace pelmar::halltext {

// Liberation Sans bold (the metric twin of Arial, the board's face) at a pixel size.
QFont boardFont(double pixels, bool bold = true);

// The face's proportions per pixel of font size, measured once.
struct Proportions {
    double digitTop;  // height of the digits above the baseline
    double commaFoot; // depth of the comma below it
    double cap;       // height of the capitals
};
const Proportions &proportions();

// Black on a light ground, white on a dark one, by the ground's luminance.
QColor inkOn(const QColor &ground);

// Text in the pen's colour, filled from its outline: the same pixels however often it is
// drawn (the painter's own text drawing may round large glyphs differently once cached).
void fillText(QPainter &p, QPointF baseline, const QFont &font, const QString &text);

// One line of text at font size `pixels`, its ink (`inkShare` of the size above the baseline)
// centred vertically in `box`; shrunk when it is wider than the box; `align` places it
// horizontally. Returns the rectangle its advance and ink cover.
QRectF drawLine(QPainter &p, const QString &text, const QRectF &box, double pixels, double inkShare,
                Qt::Alignment align, bool bold = true);

// A message centred in `area`, wrapped at word boundaries (inside a word only when one word is
// too long for any line) and as large as fits, in white.
void PaintMessage(QPainter &p, const QRect &area, const QString &message);

} // namespace pelmar::halltext
