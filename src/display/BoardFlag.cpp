#include "display/BoardFlag.h"

#include "platform/FlagImage.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pelmar {

namespace {

// Dark enough for any light flag on the white block, not the black of text.
const QColor Edge(40, 40, 40);

} // namespace

QImage BoardFlag(const QString &country, int height, qreal dpr)
{
    const int h = int(std::lround(height * dpr));
    QImage flag = FlagImage(country, h);
    if (flag.isNull())
        return flag;
    // About a thirtieth of the height, never under one pixel: thin beside the text's strokes.
    const int edge = std::max(1, int(std::lround(h / 30.0)));
    {
        QPainter p(&flag);
        p.setPen(Qt::NoPen);
        p.setBrush(Edge);
        const int w = flag.width();
        p.drawRect(0, 0, w, edge);
        p.drawRect(0, h - edge, w, edge);
        p.drawRect(0, edge, edge, h - 2 * edge);
        p.drawRect(w - edge, edge, edge, h - 2 * edge);
    }
    flag.setDevicePixelRatio(dpr);
    return flag;
}

QString ClubLine(const QString &country, const QString &club, bool flagShown)
{
    QStringList parts;
    if (!flagShown && !country.isEmpty())
        parts << country;
    if (!club.isEmpty())
        parts << club;
    return parts.join(QStringLiteral(" · "));
}

} // namespace pelmar
