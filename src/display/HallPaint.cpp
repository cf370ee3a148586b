#include "display/HallPaint.h"

#include "display/BoardFlag.h"
#include "display/BoardState.h"
#include "display/HallLayout.h"
#include "display/HallText.h"
#include "lang/Texts.h"
#include "platform/FlagImage.h"
#include "platform/Flags.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pelmar {

using namespace halltext;

namespace {

const QColor Background(0, 0, 0);
const QColor Gold(255, 196, 0);
const QColor LampLit(255, 176, 0);
const QColor LampDark(45, 45, 45);
const QColor LampEdge(120, 120, 120);
const QColor Faint(170, 170, 170);
const QColor TimeUpRed(235, 40, 40);
const QColor ExtensionAmber(255, 150, 0);
const QColor CountLime(0, 230, 0);

// The ground of a caption strip: gold for the winner, black inside a rim for Shikkaku, else a
// shade of the block's colour; `word` is the state to name on it.
QColor paintCaptionGround(QPainter &p, const QRect &strip, const BoardState::Side &side, int frame, int language,
                          QString *word)
{
    QColor ground = side.colour.darker(side.colour.lightnessF() > 0.6 ? 112 : 135);
    if (side.winner) {
        ground = Gold;
        *word = lang::pick(lang::hall::Winner, language);
    }
    p.fillRect(strip, ground);
    if (side.disqualified) {
        // Black, inside a rim of the block's colour so the block keeps its outline.
        ground = Qt::black;
        *word = lang::pick(lang::hall::Shikkaku, language);
        p.fillRect(strip.adjusted(frame, frame, -frame, 0), ground);
    }
    return ground;
}

// The caption strip: the contestant's colour word on the outer side, the name beside it,
// and the state of the contestant (winner, Shikkaku) towards the centre on a strip of its own
// colour.
void paintCaption(QPainter &p, const QRect &strip, const BoardState::Side &side, bool left, int frame,
                  int language)
{
    QString word;
    const QColor ground = paintCaptionGround(p, strip, side, frame, language, &word);
    p.setPen(inkOn(ground));
    const double capPixels = 0.55 * strip.height() / proportions().cap;
    const double pad = frame + 0.3 * strip.height();
    QRectF room = QRectF(strip).adjusted(pad, 0, -pad, 0);
    const Qt::Alignment outer = left ? Qt::AlignLeft : Qt::AlignRight;
    const Qt::Alignment inner = left ? Qt::AlignRight : Qt::AlignLeft;

    const QString caption = QLatin1String(side.shiro ? lang::hall::Shiro : lang::hall::Aka);
    const QRectF used = drawLine(p, caption, room, capPixels, proportions().cap, outer);
    if (left)
        room.setLeft(used.right() + pad);
    else
        room.setRight(used.left() - pad);
    if (!word.isEmpty() && room.width() > 0) {
        const QRectF w = drawLine(p, word, room, capPixels, proportions().cap, inner);
        if (left)
            room.setRight(w.left() - pad);
        else
            room.setLeft(w.right() + pad);
    }
    if (!side.name.isEmpty() && room.width() > 0) {
        const QFont f = boardFont(0.75 * capPixels, false);
        const QString name = QFontMetricsF(f).elidedText(side.name, Qt::ElideRight, room.width());
        drawLine(p, name, room, f.pixelSize(), proportions().cap, outer, false);
    }
}

// With names the strip has two lines: the colour word, the club and country and the state on
// the upper one as the plain strip has them, the name on the lower one as large as it fits.
// A name too long even at three fifths of that size is cut with an ellipsis rather than
// shrunk past reading across the hall.
void paintNamedCaption(QPainter &p, const QRect &strip, const BoardState::Side &side, bool left, int frame,
                       int language)
{
    QString word;
    const QColor ground = paintCaptionGround(p, strip, side, frame, language, &word);
    p.setPen(inkOn(ground));
    const double cap = proportions().cap;
    const int upperH = int(std::lround(0.42 * strip.height()));
    const QRect upper(strip.x(), strip.y(), strip.width(), upperH);
    const QRect lower(strip.x(), strip.y() + upperH, strip.width(), strip.height() - upperH);
    const double capPixels = 0.6 * upper.height() / cap;
    const double pad = frame + 0.3 * upper.height();
    QRectF room = QRectF(upper).adjusted(pad, frame, -pad, 0);
    const Qt::Alignment outer = left ? Qt::AlignLeft : Qt::AlignRight;
    const Qt::Alignment inner = left ? Qt::AlignRight : Qt::AlignLeft;

    const QString caption = QLatin1String(side.shiro ? lang::hall::Shiro : lang::hall::Aka);
    const QRectF used = drawLine(p, caption, room, capPixels, cap, outer);
    if (left)
        room.setLeft(used.right() + pad);
    else
        room.setRight(used.left() - pad);
    if (!word.isEmpty() && room.width() > 0) {
        const QRectF w = drawLine(p, word, room, capPixels, cap, inner);
        if (left)
            room.setRight(w.left() - pad);
        else
            room.setLeft(w.right() + pad);
    }
    // The flag goes with the name: without a name there is nothing for it to stand beside.
    const bool flag = !side.name.isEmpty() && !FlagFile(side.country).isEmpty();
    const QString club = flag ? ClubLine(side.country, side.clubName, true) : side.club;
    if (!club.isEmpty() && room.width() > 0) {
        const QFont f = boardFont(0.85 * capPixels, false);
        drawLine(p, QFontMetricsF(f).elidedText(club, Qt::ElideRight, room.width()), room, f.pixelSize(), cap,
                 outer, false);
    }
    if (side.name.isEmpty())
        return;
    QRectF nameRoom = QRectF(lower).adjusted(pad, 0, -pad, -frame);
    const double nominal = 0.58 * nameRoom.height() / cap;
    // The flag on the outer side, as high as the name's letters are large at full size (accent
    // to descender): a hall sees a flag by its area, and a shrunk name keeps it. A quarter of
    // that between them.
    const int flagH = int(std::lround(nominal));
    const QRectF row = nameRoom;
    if (flag) {
        if (left)
            nameRoom.setLeft(nameRoom.left() + FlagWidth(flagH) + flagH / 4.0);
        else
            nameRoom.setRight(nameRoom.right() - FlagWidth(flagH) - flagH / 4.0);
    }
    double pixels = nominal;
    const double advance = QFontMetricsF(boardFont(nominal)).horizontalAdvance(side.name);
    if (advance > nameRoom.width() && advance > 0)
        pixels = std::max(0.6 * nominal, std::floor(0.98 * nominal * nameRoom.width() / advance)); // sizes round
    if (flag) {
        const QImage picture = BoardFlag(side.country, flagH, p.device()->devicePixelRatioF());
        if (!picture.isNull()) {
            // Centred on the name's capitals, as drawLine centres them on the row.
            const double x = left ? row.left() : row.right() - FlagWidth(flagH);
            p.drawImage(QRectF(x, std::round(row.center().y() - flagH / 2.0), FlagWidth(flagH), flagH), picture);
        }
    }
    const QString name = QFontMetricsF(boardFont(pixels)).elidedText(side.name, Qt::ElideRight, nameRoom.width());
    drawLine(p, name, nameRoom, pixels, cap, outer);
}

bool named(const BoardState &s) { return !s.left.name.isEmpty() || !s.right.name.isEmpty(); }

void paintScore(QPainter &p, const QRect &box, const BoardState::Side &side)
{
    if (!side.scoreShown || side.score.isEmpty())
        return;
    // Every score the same size, whether or not it has a comma: the box holds digit and foot.
    const Proportions &pr = proportions();
    QFont f = boardFont(box.height() / (pr.digitTop + pr.commaFoot));
    QFontMetricsF fm(f);
    double advance = fm.horizontalAdvance(side.score);
    if (advance > box.width()) {
        f = boardFont(f.pixelSize() * box.width() / advance);
        fm = QFontMetricsF(f);
        advance = fm.horizontalAdvance(side.score);
    }
    const double extent = (pr.digitTop + pr.commaFoot) * f.pixelSize();
    const double baseline = box.top() + (box.height() - extent) / 2 + pr.digitTop * f.pixelSize();
    p.setPen(inkOn(side.colour));
    fillText(p, QPointF(box.center().x() + 0.5 - advance / 2, baseline), f, side.score);
}

void paintBlock(QPainter &p, const HallGeometry &g, int s, const BoardState::Side &side, int language, bool names)
{
    p.fillRect(g.blocks[s], side.colour);
    if (names)
        paintNamedCaption(p, g.captions[s], side, s == HallGeometry::Left, g.frame, language);
    else
        paintCaption(p, g.captions[s], side, s == HallGeometry::Left, g.frame, language);
    paintScore(p, g.scores[s], side);
    if (side.winner) {
        const double half = g.frame / 2.0;
        p.setPen(QPen(Gold, g.frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(g.blocks[s]).adjusted(half, half, -half, -half));
    }
}

// The lamps: a row letter, then steps 1 to 3 outwards, each with its number; a lit lamp amber.
void paintLamps(QPainter &p, const HallGeometry &g, int s, const BoardState::Side &side)
{
    static const QString Rows[3] = {QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("M")};
    const double capShare = proportions().cap;
    for (int row = 0; row < 3; ++row) {
        const QRect &label = g.rowLabels[s][row];
        p.setPen(Faint);
        drawLine(p, Rows[row], label, 0.6 * label.height() / capShare, capShare, Qt::AlignHCenter);
        for (int step = 0; step < 3; ++step) {
            const QRectF lamp = QRectF(g.lamps[s][row * 3 + step]);
            const bool lit = side.penalties[size_t(row * 3 + step)];
            const double edge = std::max(1.0, lamp.height() / 22);
            p.setPen(QPen(lit ? LampLit.lighter(130) : LampEdge, edge));
            p.setBrush(lit ? LampLit : LampDark);
            p.drawEllipse(lamp.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));
            p.setPen(lit ? Qt::black : Faint);
            drawLine(p, QString::number(step + 1), lamp, 0.5 * lamp.height() / proportions().digitTop,
                     proportions().digitTop, Qt::AlignHCenter);
        }
    }
}

// The bout's state as one word on a coloured bar across the whole board, seen at a glance
// from anywhere in the hall and belonging to neither side. One state at a time (StateWordOf):
// the extension about to start is named as still to come, on the time-up red, so that nobody
// reads it as running.
void paintStateBar(QPainter &p, const QRect &band, const BoardState &s)
{
    const lang::Tri *word = nullptr;
    QColor colour;
    switch (StateWordOf(s)) {
    case StateWord::TenSecond: word = &lang::hall::TenSecond, colour = CountLime; break;
    case StateWord::Draw: word = &lang::hall::Draw, colour = Qt::white; break;
    case StateWord::ExtensionDue: word = &lang::hall::ExtensionNext, colour = TimeUpRed; break;
    case StateWord::Extension: word = &lang::hall::Extension, colour = ExtensionAmber; break;
    case StateWord::TimeUp: word = &lang::hall::TimeUp, colour = TimeUpRed; break;
    case StateWord::None: break;
    }
    if (!word || band.height() <= 0)
        return;
    // A little air between the bar and the clock digits under it.
    const QRectF bar(band.x(), band.y(), band.width(), int(0.86 * band.height()));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(bar, bar.height() / 4, bar.height() / 4);
    p.setPen(inkOn(colour));
    const double capShare = proportions().cap;
    drawLine(p, lang::pick(*word, s.language), bar.adjusted(bar.height() / 2, 0, -bar.height() / 2, 0),
             0.62 * bar.height() / capShare, capShare, Qt::AlignHCenter);
}

void paintClock(QPainter &p, const HallGeometry &g, const BoardState &s)
{
    const double digitTop = proportions().digitTop;
    if (s.tenSecond) {
        // Not the bout clock: a lime countdown of whole seconds beside the sweeping pie.
        const QRectF pie = QRectF(g.pie);
        p.setPen(Qt::NoPen);
        p.setBrush(LampDark);
        p.drawEllipse(pie);
        p.setBrush(CountLime);
        p.drawPie(pie, (s.pieStart % 360) * 16, s.pieSweep * 16);
        p.setPen(CountLime);
        drawLine(p, QString::number(s.countSeconds), g.count, g.count.height() / digitTop, digitTop,
                 Qt::AlignLeft);
        return;
    }
    if (s.clock.isEmpty())
        return;
    p.setPen(s.timeUp ? TimeUpRed : s.extension ? ExtensionAmber : QColor(Qt::white));
    drawLine(p, s.clock, g.clock, g.clock.height() / digitTop, digitTop, Qt::AlignHCenter);
}

// The board in parts that never overlap, each painted from its own share of the snapshot,
// so that a change repaints only the parts it touches.
enum Part { LeftBlock, RightBlock, LeftLamps, RightLamps, StateLine, ClockBand, PartCount };

QRect partRect(const HallGeometry &g, int part)
{
    switch (part) {
    case LeftBlock:
        return g.blocks[HallGeometry::Left];
    case RightBlock:
        return g.blocks[HallGeometry::Right];
    case LeftLamps:
        return g.lampBands[HallGeometry::Left];
    case RightLamps:
        return g.lampBands[HallGeometry::Right];
    case StateLine:
        return g.stateLine;
    default:
        return g.clockBand;
    }
}

bool partChanged(int part, const BoardState &a, const BoardState &b)
{
    auto block = [](const BoardState::Side &x, const BoardState::Side &y) {
        return x.shiro != y.shiro || x.colour != y.colour || x.name != y.name || x.club != y.club ||
               x.country != y.country || x.clubName != y.clubName ||
               x.score != y.score ||
               x.scoreShown != y.scoreShown || x.winner != y.winner || x.disqualified != y.disqualified;
    };
    switch (part) {
    case LeftBlock:
        return block(a.left, b.left) || a.language != b.language;
    case RightBlock:
        return block(a.right, b.right) || a.language != b.language;
    case LeftLamps:
        return a.left.penalties != b.left.penalties;
    case RightLamps:
        return a.right.penalties != b.right.penalties;
    case StateLine:
        return a.tenSecond != b.tenSecond || a.timeUp != b.timeUp || a.extension != b.extension ||
               a.extensionDue != b.extensionDue || a.draw != b.draw || a.language != b.language;
    default:
        return a.clock != b.clock || a.tenSecond != b.tenSecond || a.timeUp != b.timeUp ||
               a.extension != b.extension ||
               (a.tenSecond &&
                (a.countSeconds != b.countSeconds || a.pieStart != b.pieStart || a.pieSweep != b.pieSweep));
    }
}

void paintPart(QPainter &p, const HallGeometry &g, const BoardState &s, int part)
{
    switch (part) {
    case LeftBlock:
        paintBlock(p, g, HallGeometry::Left, s.left, s.language, named(s));
        break;
    case RightBlock:
        paintBlock(p, g, HallGeometry::Right, s.right, s.language, named(s));
        break;
    case LeftLamps:
        paintLamps(p, g, HallGeometry::Left, s.left);
        break;
    case RightLamps:
        paintLamps(p, g, HallGeometry::Right, s.right);
        break;
    case StateLine:
        paintStateBar(p, g.stateLine, s);
        break;
    default:
        paintClock(p, g, s);
        break;
    }
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace

void PaintHall(QPainter &p, const HallGeometry &g, const BoardState &s, QSize size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Background);
    prepare(p);
    if (s.message) {
        PaintMessage(p, g.message, s.messageText);
        return;
    }
    for (int part = 0; part < PartCount; ++part)
        paintPart(p, g, s, part);
}

QImage RenderHall(const BoardState &s, QSize size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (image.isNull())
        return image;
    QPainter p(&image);
    PaintHall(p, LayOutHall(size.width(), size.height(), named(s)), s, size);
    return image;
}

QRegion RepaintHall(QImage &picture, const BoardState &now, const BoardState &before)
{
    const QSize size = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    const HallGeometry g = LayOutHall(size.width(), size.height(), named(now));
    QPainter p(&picture);
    // Names coming or going move the bands: everything is painted anew.
    if (now.message || before.message || named(now) != named(before)) {
        if (named(now) == named(before) && now.message == before.message && now.messageText == before.messageText)
            return {};
        PaintHall(p, g, now, size);
        return QRegion(QRect(QPoint(0, 0), size));
    }
    prepare(p);
    QRegion changed;
    for (int part = 0; part < PartCount; ++part)
        if (partChanged(part, now, before)) {
            const QRect r = partRect(g, part);
            p.fillRect(r, Background);
            paintPart(p, g, now, part);
            changed += r;
        }
    return changed;
}

} // namespace pelmar
