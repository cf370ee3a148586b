/*
 * Draws the hall board's text as filled glyph outlines, at sizes given in pixels. Single lines go
 * through drawLine, which shrinks text to its box and places it by the height of its ink, using
 * shares of the font size that proportions measures once and keeps. PaintMessage instead wraps
 * free text with QTextLayout and searches for the largest size that fits. Both get their fonts
 * from boardFont.
 */
#include "display/HallText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace pelmar::halltext {

QFont boardFont(double pixels, bool bold)
{
    // The size is rounded to whole pixels, and Qt needs it above zero, so code that measures reads
    // pixelSize() back.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Hinting is for small text; unhinted outlines also come out the same every time.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const Proportions &proportions()
{
    static const Proportions p = [] {
        const QFontMetricsF fm(boardFont(1000));
        // Ink above the baseline has a negative top, hence the minus sign.
        return Proportions{-fm.tightBoundingRect(QStringLiteral("0123456789")).top() / 1000,
                           fm.tightBoundingRect(QStringLiteral(",")).bottom() / 1000, fm.capHeight() / 1000};
    }();
    return p;
}

QColor inkOn(const QColor &ground)
{
    // Weighted brightness: gold (255, 196, 0) gives about 0.75, so black ink; red (235, 40, 40)
    // about 0.39, so white.
    return 0.299 * ground.redF() + 0.587 * ground.greenF() + 0.114 * ground.blueF() > 0.5 ? Qt::black
                                                                                          : Qt::white;
}

void fillText(QPainter &p, QPointF baseline, const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(baseline, font, text);
    // The colour comes from the pen, so callers set it first; the brush is not used.
    p.fillPath(path, p.pen().color());
}

QRectF drawLine(QPainter &p, const QString &text, const QRectF &box, double pixels, double inkShare,
                Qt::Alignment align, bool bold)
{
    QFont f = boardFont(pixels, bold);
    QFontMetricsF fm(f);
    double advance = fm.horizontalAdvance(text);
    if (advance > box.width() && advance > 0) {
        // Text 500 wide at 100 pixels in a box of 400 drops to 80 pixels.
        f = boardFont(pixels * box.width() / advance, bold);
        fm = QFontMetricsF(f);
        advance = fm.horizontalAdvance(text);
    }
    const double ink = inkShare * f.pixelSize();
    double x = box.center().x() - advance / 2;
    if (align & Qt::AlignLeft)
        x = box.left();
    else if (align & Qt::AlignRight)
        x = box.right() - advance;
    const double baseline = box.center().y() + ink / 2;
    fillText(p, QPointF(x, baseline), f, text);
    // The ink's rectangle, from which the caption painters work out the room left for the next
    // text.
    return QRectF(x, baseline - ink, advance, ink);
}

void PaintMessage(QPainter &p, const QRect &area, const QString &message)
{
    QString text = message;
    text.remove(QLatin1Char('\r'));
    // QTextLayout starts a new line at a line separator, not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (text.trimmed().isEmpty() || area.isEmpty())
        return;
    const QStringList words = QString(text)
                                  .replace(QChar::LineSeparator, QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lays the text out at a size; true when it fits without breaking a word (or `anyBreak`).
    auto layOut = [&](QTextLayout &layout, int pixels, bool anyBreak) {
        const QFont f = boardFont(pixels);
        layout.setFont(f);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        if (y > area.height())
            return false;
        if (anyBreak)
            return true;
        // Wrapping may split a word and still fit the height, so each word's width is checked too.
        const QFontMetricsF fm(f);
        return std::all_of(words.begin(), words.end(),
                           [&](const QString &w) { return fm.horizontalAdvance(w) <= area.width(); });
    };
    auto largest = [&](bool anyBreak) {
        int lo = 1, hi = area.height();
        while (lo < hi) {
            // Rounding up keeps the search moving: with lo 4 and hi 5 it tries 5, where rounding
            // down would retry 4 forever.
            const int mid = (lo + hi + 1) / 2;
            QTextLayout trial(text);
            if (layOut(trial, mid, anyBreak))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    // Whole words if any size allows it; a word too long for any line breaks where it must.
    int pixels = largest(false);
    QTextLayout probe(text);
    // The search returns 1 even when nothing fitted, so its result is tried again.
    if (!layOut(probe, pixels, false))
        pixels = largest(true);
    QTextLayout layout(text);
    layOut(layout, pixels, true);
    const double height = layout.boundingRect().height();
    p.setPen(Qt::white);
    layout.draw(&p, QPointF(area.left(), area.top() + (area.height() - height) / 2));
}

} // namespace pelmar::halltext
