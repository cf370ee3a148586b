/*
 * Paints the program's pictures with vector shapes into transparent pixmaps and gathers them into
 * icons. A request for a glyph passes through render(), which scales a painter from the drawing
 * grid to the wanted pixel size, and then draw(), which picks the shapes; the application icon
 * goes through the same render() with its own 64-unit drawing. The helpers share one painter and
 * leave their pen and brush set on it, so the order of the calls decides both what covers what and
 * which colours apply.
 */
#include "app/Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace pelmar {

namespace {

// Every picture is drawn on a 16 × 16 grid (the badge on 32 × 32) and scaled to the size asked.
// A dark outline keeps each one readable on the silver, blue and orange buttons alike.
const QColor Ink(27, 36, 48);

// The ends are y positions in the painter's own units, so the shading scales and turns with the
// shape. Above top and below bottom the end colours simply continue.
QLinearGradient vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// The width is in grid units and grows with the picture: 1.1 becomes 2.2 pixels when a 16-unit
// glyph is drawn at 32. Round joins keep sharp corners, such as the star's tips, from ending in
// spikes or cut edges.
QPen outline(const QColor &colour = Ink, qreal width = 1.1)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void clockFace(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(outline());
    p.setBrush(vertical(centre.y() - radius, centre.y() + radius, Qt::white, QColor(214, 223, 233)));
    p.drawEllipse(centre, radius, radius);
    p.setPen(outline(Ink, 0.9));
    // Quarter-hour marks just inside the rim: with radius 6.9 each runs from 6.0 in to 4.9 from
    // the centre.
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * M_PI / 2;
        p.drawLine(centre + QPointF(qCos(a), qSin(a)) * (radius - 0.9), centre + QPointF(qCos(a), qSin(a)) * (radius - 2.0));
    }
    p.setPen(outline(Ink, 1.2));
    // Y grows downwards, so negative offsets point up: the short hand goes up and left, the long
    // one up and right, at about 0.53 and 0.76 of the radius.
    p.drawLine(centre, centre + QPointF(-0.55, -0.45) * radius * 0.75);
    p.drawLine(centre, centre + QPointF(0.5, -0.62) * radius * 0.95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(centre, 1.0, 1.0);
}

void card(QPainter &p, const QColor &light, const QColor &dark)
{
    // The card is laid out around the origin, then moved to the grid's centre and tilted 12
    // degrees anticlockwise. Without the save and restore, whatever is painted next would be
    // shifted and tilted too.
    p.save();
    p.translate(8, 8);
    p.rotate(-12);
    p.setPen(outline());
    p.setBrush(vertical(-6, 6, light, dark));
    p.drawRoundedRect(QRectF(-4.3, -6.2, 8.6, 12.4), 1.3, 1.3);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.9));
    p.drawLine(QPointF(-2.8, -4.6), QPointF(-2.8, 1.5));
    p.restore();
}

void arrow(QPainter &p, qreal y, bool right, const QColor &fill)
{
    // A shaft 3 high and a head 6 high, pointing right or left across the grid.
    QPolygonF shape{{1.5, y - 1.5}, {9.5, y - 1.5}, {9.5, y - 3.2}, {14.5, y}, {9.5, y + 3.2}, {9.5, y + 1.5}, {1.5, y + 1.5}};
    // Mirrored about the grid's middle, x = 8: the tip at 14.5 lands on 1.5.
    if (!right)
        for (QPointF &pt : shape)
            pt.setX(16 - pt.x());
    p.setPen(outline());
    p.setBrush(fill);
    p.drawPolygon(shape);
}

// Expects a painter already scaled to the glyph's grid. There is no default case, so a value
// outside the list leaves the pixmap transparent.
void draw(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Info:
        p.setPen(outline(QColor(16, 52, 97)));
        p.setBrush(vertical(1, 15, QColor(88, 160, 232), QColor(28, 92, 168)));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
        p.drawRoundedRect(QRectF(6.9, 6.7, 2.2, 5.8), 0.6, 0.6);
        break;
    case Glyph::Clock:
        clockFace(p, {8, 8}, 6.9);
        break;
    case Glyph::Buntetes:
        card(p, QColor(255, 232, 102), QColor(238, 176, 0));
        break;
    case Glyph::Leleptetes:
        card(p, QColor(255, 110, 96), QColor(196, 24, 24));
        break;
    case Glyph::Pont: {
        QPolygonF star;
        // Ten corners 36 degrees apart, starting straight up, with even ones on radius 7.3 and odd
        // ones on 3.0. The centre sits at 8.6 because a five-pointed star reaches less far down
        // than up: its tips span about 1.3 to 14.5.
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal r = i % 2 ? 3.0 : 7.3;
            star << QPointF(8 + r * qCos(a), 8.6 + r * qSin(a));
        }
        p.setPen(outline(QColor(92, 60, 0)));
        p.setBrush(vertical(1, 15, QColor(255, 243, 160), QColor(242, 170, 0)));
        p.drawPolygon(star);
        break;
    }
    case Glyph::Start:
        p.setPen(outline(QColor(12, 70, 28)));
        p.setBrush(vertical(2, 14, QColor(132, 226, 120), QColor(28, 150, 56)));
        p.drawPolygon(QPolygonF{{4.2, 2.2}, {13.8, 8}, {4.2, 13.8}});
        break;
    case Glyph::Hosszabitas:
        // The clock is smaller and moved down and left to make room for the green plus disc, which
        // is painted afterwards and overlaps its rim.
        clockFace(p, {7, 9}, 5.9);
        p.setPen(outline(QColor(12, 70, 28)));
        p.setBrush(vertical(0.5, 7.5, QColor(132, 226, 120), QColor(28, 150, 56)));
        p.drawEllipse(QPointF(12.2, 3.9), 3.4, 3.4);
        p.setPen(outline(Qt::white, 1.4));
        p.drawLine(QPointF(10.4, 3.9), QPointF(14.0, 3.9));
        p.drawLine(QPointF(12.2, 2.1), QPointF(12.2, 5.7));
        break;
    case Glyph::Vege:
        p.setPen(outline(QColor(90, 10, 10)));
        p.setBrush(vertical(3, 13, QColor(255, 118, 104), QColor(198, 34, 34)));
        p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.6, 1.6);
        break;
    case Glyph::Reset: {
        const QRectF ring(3, 3.5, 10, 10);
        QPainterPath path;
        // Qt counts arc angles anticlockwise from three o'clock, so this runs from 50 to 320
        // degrees. Without arcMoveTo a line would join the path's origin to the arc's start.
        path.arcMoveTo(ring, 50);
        path.arcTo(ring, 50, 270);
        p.setBrush(Qt::NoBrush);
        // The same arc is stroked twice, and the wider dark stroke shows 0.95 on each side of the
        // white one as its outline.
        p.setPen(QPen(Ink, 3.6, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path);
        // The head at the arc's end, pointing on around the circle.
        const qreal a = qDegreesToRadians(320.0);
        // The angle is the arc's 50 + 270 and the 5 is the ring's radius, so they must change
        // together with the path. The sine is negated because y grows downwards; the end falls
        // near (11.8, 11.7), and the head's tip near (13.9, 9.3).
        const QPointF end = ring.center() + QPointF(qCos(a), -qSin(a)) * 5;
        const QPointF along(-qSin(a), -qCos(a)), across(qCos(a), -qSin(a));
        p.setPen(outline());
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{end + across * 3.0, end - across * 3.0, end + along * 3.2});
        break;
    }
    case Glyph::Pause:
        p.setPen(outline(QColor(92, 60, 0)));
        p.setBrush(vertical(3, 13, QColor(255, 220, 110), QColor(240, 150, 0)));
        p.drawRoundedRect(QRectF(3.5, 2.5, 3.4, 11), 0.9, 0.9);
        p.drawRoundedRect(QRectF(9.1, 2.5, 3.4, 11), 0.9, 0.9);
        break;
    case Glyph::Kijelzo:
        p.setPen(outline());
        p.setBrush(QColor(43, 52, 64));
        p.drawRoundedRect(QRectF(1.5, 2.0, 13, 9.5), 1.3, 1.3);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(3, 10, QColor(196, 230, 255), QColor(64, 150, 232)));
        p.drawRect(QRectF(2.9, 3.4, 10.2, 6.7));
        p.setBrush(QColor(43, 52, 64));
        // The stand's parts overlap the case and each other slightly, so no gap shows between them
        // when scaled.
        p.drawRect(QRectF(6.6, 11.4, 2.8, 1.8));
        p.drawRoundedRect(QRectF(4.2, 12.9, 7.6, 1.6), 0.7, 0.7);
        break;
    case Glyph::Fordit:
        arrow(p, 4.6, true, Qt::white);
        arrow(p, 11.4, false, QColor(203, 14, 14));
        break;
    case Glyph::Shikkaku: {
        // A red badge with a white cross, on the 32 grid.
        QRadialGradient fill(QPointF(13, 11), 17);
        fill.setColorAt(0, QColor(255, 124, 110));
        fill.setColorAt(1, QColor(170, 18, 18));
        p.setPen(outline(QColor(80, 8, 8), 1.6));
        p.setBrush(fill);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        p.setPen(QPen(QColor(255, 255, 255, 190), 1.4));
        // Without this the ring would be filled with the gradient again.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11.3, 11.3);
        QPainterPath cross;
        cross.moveTo(10.6, 10.6);
        cross.lineTo(21.4, 21.4);
        cross.moveTo(21.4, 10.6);
        cross.lineTo(10.6, 21.4);
        // Both arms are in one path so that the whole dark border lies under the white; arm by
        // arm, the second border would cut across the first arm.
        p.setPen(QPen(QColor(96, 8, 8), 6.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cross);
        p.setPen(QPen(Qt::white, 3.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cross);
        break;
    }
    }
}

// A new pixmap's contents are undefined, hence the transparent fill before painting. As grid is a
// qreal the division keeps its fraction: 24 pixels on a 64 grid gives 0.375.
QPixmap render(int size, qreal grid, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / grid, size / grid);
    paint(p);
    return pixmap;
}

} // namespace

// glyphPixmap() also uses this as the drawing grid, so it must agree with the coordinates in
// draw(): on a grid of 16, most of the badge would fall outside the pixmap.
int glyphSize(Glyph glyph) { return glyph == Glyph::Shikkaku ? 32 : 16; }

QPixmap glyphPixmap(Glyph glyph, int size)
{
    return render(size, glyphSize(glyph), [glyph](QPainter &p) { draw(p, glyph); });
}

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    // The larger picture is drawn anew, not stretched: 16 and 32 pixels, or 32 and 64 for the
    // badge.
    for (int scale : {1, 2})
        icon.addPixmap(glyphPixmap(glyph, glyphSize(glyph) * scale));
    return icon;
}

QIcon applicationIcon()
{
    // Drawn on the 64 grid of the installed SVG: a dark plate, the two contestants' blocks
    // and the bout clock's bar below them.
    auto paint = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(2, 62, QColor(52, 70, 92), QColor(20, 29, 40)));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(9, 10, 21, 26), 4, 4);
        p.setBrush(QColor(203, 14, 14));
        p.drawRoundedRect(QRectF(34, 10, 21, 26), 4, 4);
        p.setBrush(QColor(10, 14, 19));
        p.setPen(QPen(QColor(92, 106, 122), 1.5));
        p.drawRoundedRect(QRectF(9, 42, 46, 13), 3, 3);
        // The frame's pen must go again, or the two bar pieces would be outlined too. The bright
        // piece covers 13 to 40 and the dim one 41 to 51.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 196, 40));
        p.drawRoundedRect(QRectF(13, 46.5, 27, 4), 2, 2);
        p.setBrush(QColor(86, 70, 30));
        p.drawRoundedRect(QRectF(41, 46.5, 10, 4), 2, 2);
    };
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(render(size, 64, paint));
    return icon;
}

} // namespace pelmar
