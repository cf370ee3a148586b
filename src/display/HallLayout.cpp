#include "display/HallLayout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace pelmar {

namespace {

// Two digits of the board's face are about 1.6 times as wide as they are high.
constexpr double TwoDigitsWidth = 1.6;

int px(double v)
{
    return int(std::lround(v));
}

// A rectangle at `offset` from the centre-side edge `inner` of a block, running outwards.
QRect outwards(bool left, int inner, double offset, double length, int top, int height)
{
    const int near = px(offset), far = px(offset + length);
    return left ? QRect(inner - far, top, far - near, height) : QRect(inner + near, top, far - near, height);
}

} // namespace

HallGeometry LayOutHall(int width, int height, bool names)
{
    using namespace hallshare;
    HallGeometry g;
    const int W = std::max(width, 0), H = std::max(height, 0);
    const int m = g.margin = std::max(1, px(Margin * std::min(W, H)));
    const double U = std::max(0, H - 2 * m);

    // Cumulative positions, so rounding never opens or closes a gap.
    double y = m;
    auto band = [&](double share) {
        const int top = px(y);
        y += share * U;
        return std::pair{top, px(y) - top};
    };
    const double captionShare = names ? NamedCaption : Caption;
    const auto [captionTop, captionH] = band(captionShare);
    const auto [scoreTop, scoreH] = band(Score - (captionShare - Caption));
    band(Gap);
    const auto [lampTop, lampH] = band(Lamps);
    band(Gap);
    const auto [stateTop, stateH] = band(State);
    const int clockTop = px(y), clockH = std::max(0, H - m - clockTop);

    // Two equal blocks; an odd pixel goes to the gap, so the picture is symmetric.
    const int blockW = std::max(0, (W - 3 * m) / 2);
    const int blockH = captionH + scoreH;
    g.blocks[HallGeometry::Left] = QRect(m, captionTop, blockW, blockH);
    g.blocks[HallGeometry::Right] = QRect(W - m - blockW, captionTop, blockW, blockH);
    g.frame = std::max(1, px(Frame * m));

    // Clear of the winner's frame, which is drawn inside the block.
    const int padY = g.frame + px(0.018 * scoreH);
    const int padX = std::max(padY, px(0.035 * blockW));
    const double lamp = std::min<double>(lampH, blockW / LampRun);
    const int lampD = px(lamp);
    const int lampY = lampTop + (lampH - lampD) / 2;
    for (int s : {HallGeometry::Left, HallGeometry::Right}) {
        const QRect &b = g.blocks[s];
        g.captions[s] = QRect(b.x(), b.y(), b.width(), captionH);
        g.scores[s] = QRect(b.x() + padX, scoreTop + padY, std::max(0, b.width() - 2 * padX),
                            std::max(0, scoreH - 2 * padY));
        g.lampBands[s] = QRect(b.x(), lampTop, b.width(), lampH);
        const bool left = s == HallGeometry::Left;
        const int inner = left ? b.x() + b.width() : b.x();
        for (int row = 0; row < 3; ++row) {
            const double start = row * (RowLength + RowGap) * lamp;
            g.rowLabels[s][row] = outwards(left, inner, start, LabelWidth * lamp, lampY, lampD);
            for (int step = 0; step < 3; ++step) {
                const double at = start + (LabelWidth + SmallGap + step * (1.0 + SmallGap)) * lamp;
                g.lamps[s][row * 3 + step] = outwards(left, inner, at, lamp, lampY, lampD);
            }
        }
    }

    g.stateLine = QRect(m, stateTop, std::max(0, W - 2 * m), stateH);
    g.clockBand = QRect(m, clockTop, std::max(0, W - 2 * m), clockH);
    const int ink = px(0.93 * clockH);
    g.clock = QRect(m, clockTop + (clockH - ink) / 2, std::max(0, W - 2 * m), ink);
    // The count and its pie side by side, centred as a pair; the pie gives way on a narrow
    // screen rather than leave the window.
    const int gap = px(0.15 * ink);
    const int countW = std::min(px(TwoDigitsWidth * ink), std::max(0, W - 2 * m));
    const int pieD = std::clamp(W - 2 * m - countW - gap, 0, ink);
    const int pairLeft = (W - (pieD + gap + countW)) / 2;
    g.pie = QRect(pairLeft, g.clock.y() + (ink - pieD) / 2, pieD, pieD);
    g.count = QRect(pairLeft + pieD + gap, g.clock.y(), countW, ink);
    // The message keeps a wider border, so large letters never crowd the screen's edge.
    g.message = QRect(2 * m, 2 * m, std::max(0, W - 4 * m), std::max(0, H - 4 * m));
    return g;
}

} // namespace pelmar
