#pragma once
// Paints the hall layout of the scoreboard from a snapshot of the bout. Light on black, the
// colour blocks as the console sets them, every text sized from the window: the score and the
// clock as large as their bands allow, lamps lit in amber, the bout's state as a word on a
// coloured bar over a coloured clock, the ten-second count as its own lime countdown with the pie.

#include <QImage>
#include <QRegion>
#include <QSize>

class QPainter;

namespace pelmar {

struct BoardState;
struct HallGeometry;

void PaintHall(QPainter &p, const HallGeometry &g, const BoardState &s, QSize size);

// The board as a picture of the given size, as the hall would see it.
QImage RenderHall(const BoardState &s, QSize size, qreal devicePixelRatio = 1.0);

// Brings a picture made by RenderHall from `before` up to `now`, repainting only the parts
// of the board that changed; returns where it painted.
QRegion RepaintHall(QImage &picture, const BoardState &now, const BoardState &before);

} // namespace pelmar
