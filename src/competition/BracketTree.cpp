/*
 * Lays out one category's bracket as boxes, joining lines and texts in unzoomed units, then paints
 * them scaled to the widget's width. setBracket() does the whole layout through a local Builder
 * and takes over its lists. Painting, hit testing and the size functions read only those lists and
 * the natural size, so a changed bracket shows only after setBracket() is called again. The
 * selection is held as a bout number, 0 for none, and outlives a new layout while a box with that
 * number is drawn. Mouse handlers go through boutAt(), which passes over boxes that cannot be
 * selected.
 */
#include "competition/BracketTree.h"

#include "lang/CompetitionTexts.h"
#include "tournamentdb/TournamentDb.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace pelmar {

namespace {

namespace ct = lang::competition;
using bracket::BoutState;
using bracket::BracketBout;
using bracket::Outcome;
using bracket::Slot;
using bracket::SlotKind;
using bracket::Stage;

// Unzoomed units, about pixels at zoom 1.
constexpr qreal Margin = 10;
constexpr qreal BoxW = 200;
constexpr qreal HeadH = 16;
constexpr qreal SideH = 27;
// One head strip and two contestant rows: 16 + 2 * 27 = 70 units.
constexpr qreal BoxH = HeadH + 2 * SideH;
constexpr qreal GapX = 36;
constexpr qreal GapY = 14;
constexpr qreal HeadingH = 22;
constexpr qreal ChampionW = 150;
// Smaller than this the names stop being readable: the bracket scrolls instead.
constexpr qreal MinZoom = 0.75;
// A wide window enlarges the tree only this far; beyond it the space to the right stays empty.
constexpr qreal MaxZoom = 1.2;

using bracket::Elimination;


// Gathers the drawing of one category. It keeps pointers to the category's entry rows, so it must
// not outlive the category.
class Builder {
public:
    Builder(const tournamentdb::StoredCategory &c, int boutOnConsole, int language)
        : m_console(boutOnConsole), m_language(language)
    {
        // Bound by reference on purpose: the address stored must be that of the row in the
        // category, not of a loop copy.
        for (const tournamentdb::EntryRow &e : c.entries)
            m_entries.insert(e.id, &e);
    }

    std::vector<TBracketTree::Box> boxes;
    std::vector<QLineF> lines;
    std::vector<TBracketTree::Text> texts;

    QString say(const lang::Tri &t) const { return lang::say(t, m_language); }

    // The text is 4 units lower than the height reserved for a heading, which leaves a gap above
    // the boxes below.
    void heading(qreal x, qreal y, qreal w, const QString &text)
    {
        texts.push_back({QRectF(x, y, w, HeadingH - 4), text, true});
    }

    // The reference returned points into `boxes` and may dangle after the next place(), when the
    // vector grows. Copy what is needed at once.
    TBracketTree::Box &place(const BracketBout &b, qreal x, qreal y)
    {
        TBracketTree::Box box;
        box.bout = b.number;
        box.rect = QRectF(x, y, BoxW, BoxH);
        box.mark = MarkOf(b, m_console);
        // A bout against a bye, or against nobody, was never fought: it is drawn faint, cannot be
        // selected and shows no number.
        const bool noBout = b.result && b.result->outcome == Outcome::NoBout;
        box.selectable = b.state != BoutState::NotNeeded && !noBout;
        box.a = side(b, b.a, b.entryA, 0);
        box.b = side(b, b.b, b.entryB, 1);
        // The mark comes before the result. A bout won in the ordinary way gets no word, as the
        // score and the bold winner already tell it.
        if (box.mark == BoutMark::Running)
            box.word = say(ct::StateRunning);
        else if (box.mark == BoutMark::Ready)
            box.word = say(ct::StateReady);
        else if (b.state == BoutState::NotNeeded)
            box.word = say(ct::StateNotNeeded);
        else if (b.result && b.result->outcome == Outcome::Walkover)
            box.word = say(ct::WalkoverShort);
        else if (b.result && b.result->outcome == Outcome::Draw)
            box.word = say(ct::DrawResult);
        box.bye = noBout;
        boxes.push_back(box);
        return boxes.back();
    }

    // Joins a bout's box to the row of the next bout it sends its winner (or loser) to.
    void join(const QRectF &from, const QRectF &to, int row)
    {
        const qreal y0 = from.center().y();
        // The middle of the contestant's row in the next box: 16 + 13.5 = 29.5 units below its top
        // for row 0, 56.5 for row 1. The line leaves the middle of the first box, turns halfway
        // across the gap and ends there.
        const qreal y1 = to.top() + HeadH + (row + 0.5) * SideH;
        const qreal mid = (from.right() + to.left()) / 2;
        lines.emplace_back(from.right(), y0, mid, y0);
        lines.emplace_back(mid, y0, mid, y1);
        lines.emplace_back(mid, y1, to.left(), y1);
    }

private:
    // Three cases by `entry`: a positive id is a known contestant, Nobody means that none will
    // come, and otherwise the slot tells which bout will bring them.
    TBracketTree::Side side(const BracketBout &b, const Slot &slot, int entry, int index) const
    {
        TBracketTree::Side s;
        if (entry > 0) {
            s.known = true;
            // value() gives a null pointer for an id that is not among the entries; the bare id is
            // then shown as the name.
            const tournamentdb::EntryRow *e = m_entries.value(entry);
            s.name = e ? e->name : QString::number(entry);
            if (e) {
                QStringList more;
                if (!e->country.trimmed().isEmpty())
                    more << e->country.trimmed().toUpper();
                if (!e->club.trimmed().isEmpty())
                    more << e->club.trimmed();
                s.detail = more.join(QStringLiteral(" · "));
            }
            // A walkover marks its winner too, but shows no score, since no points were fought
            // for.
            s.winner = b.result && b.result->outcome != Outcome::Draw && b.result->winner == entry;
            if (b.result && (b.result->outcome == Outcome::Win || b.result->outcome == Outcome::Draw))
                s.score = QString::fromStdString(bracket::pointsText(b.result->score[std::size_t(index)]));
        } else if (entry == bracket::Nobody) {
            // Both mean an empty side: a bye comes from the draw, the other from a source that
            // turned out to have no contestant to send.
            s.name = slot.kind == SlotKind::Bye ? say(ct::Bye) : say(ct::Nobody);
        } else {
            // The contestant is still to come, so the side names its source, with the bout number
            // (or the round, for a finalist's victims) filled in.
            switch (slot.kind) {
            case SlotKind::WinnerOf: s.name = say(ct::WinnerOf).arg(slot.ref); break;
            case SlotKind::LoserOf: s.name = say(ct::LoserOf).arg(slot.ref); break;
            case SlotKind::BeatenByFinalist: s.name = say(ct::BeatenByFinalist).arg(slot.ref); break;
            case SlotKind::Line:
            case SlotKind::Bye: s.name = say(ct::Bye); break;
            }
        }
        return s;
    }

    QHash<int, const tournamentdb::EntryRow *> m_entries;
    int m_console = 0;
    int m_language = 0;
};

// Columns are 200 + 36 = 236 units apart: column 0 starts at 10, column 2 at 482.
qreal ColumnX(int column) { return Margin + column * (BoxW + GapX); }

} // namespace

// A bout being fought still has the state Ready, so Running is told by either the bracket's
// started flag or the bout number on the console. A console number of 0 means none, and any state
// but Ready gives no mark.
BoutMark MarkOf(const bracket::BracketBout &bout, int boutOnConsole)
{
    if (bout.state != BoutState::Ready)
        return BoutMark::None;
    return bout.started || (boutOnConsole != 0 && boutOnConsole == bout.number) ? BoutMark::Running : BoutMark::Ready;
}

TBracketTree::TBracketTree(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TBracketTree"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height follows from the width through the zoom, so a layout has to ask heightForWidth()
    // instead of relying on the size hint alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// Rebuilds the whole drawing. Without a category, or with one that has no bracket yet, the lists
// stay empty and the natural size invalid, which the size functions check for.
void TBracketTree::setBracket(const tournamentdb::StoredCategory *category, int boutOnConsole, int language)
{
    m_boxes.clear();
    m_lines.clear();
    m_texts.clear();
    m_natural = QSizeF();
    if (category && category->bracket) {
        const bracket::Bracket &br = *category->bracket;
        Builder b(*category, boutOnConsole, language);
        // `bottom` is where the next row starts and `right` the widest extent so far, margin
        // included; each format moves both on and the natural size is taken from them at the end.
        qreal bottom = Margin;
        qreal right = Margin;
        // A row of bouts under a heading, each sending its winner on to the next when `chained`
        // (a repechage ladder climbs; a final's bouts are fought again).
        const auto row = [&](const std::vector<const BracketBout *> &bouts, const QString &title, bool chained) {
            // An empty row leaves `bottom` alone, so a ladder without bouts takes up neither a
            // heading nor space.
            if (bouts.empty())
                return;
            if (!title.isEmpty())
                b.heading(Margin, bottom, ColumnX(int(bouts.size())) - Margin, title);
            const qreal y = bottom + (title.isEmpty() ? 0 : HeadingH);
            for (std::size_t i = 0; i < bouts.size(); ++i) {
                b.place(*bouts[i], ColumnX(int(i)), y);
                // The winner of the bout before always enters on side a, row 0, of the next.
                if (chained && i > 0)
                    b.join(b.boxes[b.boxes.size() - 2].rect, b.boxes.back().rect, 0);
            }
            bottom = y + BoxH + GapY;
            // The column after the last, less its gap, plus the margin. Two bouts give 482 - 36 +
            // 10 = 456, where the second box ends at 446.
            right = std::max(right, ColumnX(int(bouts.size())) - GapX + Margin);
        };

        switch (br.draw().format) {
        case bracket::Format::Repechage:
        case bracket::Format::OneBronze: {
            const Elimination e(br);
            const qreal pitch = BoxH + GapY;
            const qreal top = Margin + HeadingH;
            std::vector<std::vector<QRectF>> at(std::size_t(e.rounds));
            for (int r = 1; r <= e.rounds; ++r) {
                // The final is tested first, so a bracket of a single round is headed as the
                // final. With three rounds the headings are round 1, semi-final, final.
                const QString head = r == e.rounds       ? b.say(ct::StageFinal)
                                     : r == e.rounds - 1 ? b.say(ct::SemiFinal)
                                                         : b.say(ct::StageMain).arg(r);
                b.heading(ColumnX(r - 1), Margin, BoxW, head);
                const std::vector<const BracketBout *> &round = e.main[std::size_t(r - 1)];
                // A bout stands level with the middle of the two that bring its contestants.
                const qreal spread = pitch * qreal(1 << (r - 1));
                // The pitch is 84 and doubles each round. From a top of 32, the first two bouts of
                // round 1 are centred at 74 and 158, and the first of round 2 at 32 + 0.5 * 168 =
                // 116, halfway between them.
                for (std::size_t k = 0; k < round.size(); ++k) {
                    const qreal centre = top + (qreal(k) + 0.5) * spread;
                    at[std::size_t(r - 1)].push_back(b.place(*round[k], ColumnX(r - 1), centre - BoxH / 2).rect);
                }
                // Bout k is fed by bouts 2k and 2k + 1 of the round before, the first into row 0
                // and the second into row 1. Their rectangles are there already because the rounds
                // are placed in ascending order.
                if (r > 1)
                    for (std::size_t k = 0; k < at[std::size_t(r - 1)].size(); ++k)
                        for (std::size_t side = 0; side < 2; ++side)
                            if (2 * k + side < at[std::size_t(r - 2)].size())
                                b.join(at[std::size_t(r - 2)][2 * k + side], at[std::size_t(r - 1)][k], int(side));
            }
            const std::size_t firstRound = e.main.empty() ? 0 : e.main[0].size();
            // The first round has the most bouts and so sets the height of the tree; an empty one
            // still reserves the room of one bout.
            bottom = top + qreal(std::max<std::size_t>(firstRound, 1)) * pitch + GapY;
            right = ColumnX(e.rounds) - GapX + Margin;
            // The champion beside the final.
            if (e.rounds > 0 && !e.main.back().empty()) {
                const BracketBout &final = *e.main.back().front();
                const QRectF box = at.back().front();
                // Always found, as the loop above has just placed the final. The reference is good
                // only until the next place(), so the rows below the tree must come after this
                // block.
                const Box &drawn = *std::find_if(b.boxes.begin(), b.boxes.end(),
                                                 [&](const Box &x) { return x.bout == final.number; });
                const qreal x = box.right() + GapX / 2;
                b.heading(x, Margin, ChampionW, b.say(ct::TreeWinner));
                b.lines.emplace_back(box.right(), box.center().y(), x, box.center().y());
                // Until the final is decided an ellipsis stands in for the name. The test for a
                // positive id also covers a winner of Nobody.
                const int w = final.state == BoutState::Decided ? final.winner() : bracket::NotKnown;
                const QString name = w > 0 ? (w == final.entryA ? drawn.a.name : drawn.b.name) : QStringLiteral("…");
                b.texts.push_back({QRectF(x + 4, box.center().y() - HeadingH, ChampionW - 4, HeadingH - 2), name, true});
                right = x + ChampionW + Margin;
            }
            row(e.ladders[0], b.say(ct::StageRepechage).arg(QLatin1Char('A')), true);
            row(e.ladders[1], b.say(ct::StageRepechage).arg(QLatin1Char('B')), true);
            // row() dereferences each bout it is given, so a missing bronze bout must not reach
            // it.
            if (e.bronze)
                row({e.bronze}, b.say(ct::StageBronze), false);
            break;
        }
        case bracket::Format::RoundRobin: {
            // The pool's bouts round by round (a grid), the deciding bouts after them.
            std::vector<const BracketBout *> bouts;
            bool poolHeaded = false, decidersHeaded = false;
            // Draws the bouts gathered so far as one row. Only the first row of each stage gets
            // its heading; the stage is tested before exchange(), so a row never uses up the other
            // stage's heading.
            const auto flush = [&] {
                if (bouts.empty())
                    return;
                QString title;
                if (bouts.front()->stage == Stage::Decider && !std::exchange(decidersHeaded, true))
                    title = b.say(ct::StageDecider);
                else if (bouts.front()->stage != Stage::Decider && !std::exchange(poolHeaded, true))
                    title = b.say(ct::StagePool);
                row(bouts, title, false);
                bouts.clear();
            };
            for (const BracketBout &x : br.bouts()) {
                // A new round or stage starts a new row. This relies on the bouts of a round
                // standing next to each other in the list.
                if (!bouts.empty() && (x.round != bouts.front()->round || x.stage != bouts.front()->stage))
                    flush();
                bouts.push_back(&x);
            }
            // No bout follows the last row to set it off, so it is flushed here.
            flush();
            break;
        }
        case bracket::Format::Final:
        case bracket::Format::BestOfThree: {
            std::vector<const BracketBout *> bouts;
            for (const BracketBout &x : br.bouts())
                bouts.push_back(&x);
            row(bouts, b.say(ct::StageFinal), false);
            break;
        }
        case bracket::Format::Walkover: {
            // There is no bout to draw, only the name of the first entry in the draw; with an
            // empty draw the name stays blank.
            const tournamentdb::EntryRow *only = nullptr;
            for (const tournamentdb::EntryRow &e : category->entries)
                if (!br.draw().lines.empty() && e.id == br.draw().lines.front())
                    only = &e;
            b.heading(Margin, Margin, BoxW * 2, b.say(ct::FormatWalkover));
            b.texts.push_back({QRectF(Margin, Margin + HeadingH, BoxW * 2, HeadingH), only ? only->name : QString(), true});
            bottom = Margin + 2 * HeadingH + GapY;
            right = Margin + BoxW * 2 + Margin;
            break;
        }
        }
        // The names were copied into the boxes and texts, so painting later does not reach back
        // into the category.
        m_boxes = std::move(b.boxes);
        m_lines = std::move(b.lines);
        m_texts = std::move(b.texts);
        // The gap left after the last row is exchanged for the margin.
        m_natural = QSizeF(right, bottom - GapY + Margin);
    }
    // A selected bout that is no longer drawn, as after a change of category, is dropped.
    if (!box(m_selected))
        m_selected = 0;
    updateGeometry();
    // The scroll area takes the new height at once, not at its next resize.
    if (parentWidget())
        resize(std::max(width(), minimumSizeHint().width()), heightForWidth(std::max(width(), minimumSizeHint().width())));
    update();
}

void TBracketTree::setSelectedBout(int number)
{
    // A number that is unknown or cannot be selected clears the selection. No signal is sent from
    // here, so the selection can be set from outside without being reported back as a click.
    const int now = box(number) && box(number)->selectable ? number : 0;
    if (now == m_selected)
        return;
    m_selected = now;
    update();
}

// The pointer is into m_boxes and holds only until the next setBracket().
const TBracketTree::Box *TBracketTree::box(int bout) const
{
    for (const Box &b : m_boxes)
        if (b.bout == bout)
            return &b;
    return nullptr;
}

int TBracketTree::boutAt(QPoint at) const
{
    // From widget pixels back to unzoomed units: at zoom 0.75, pixel 300 is unit 400.
    const qreal z = zoom();
    const QPointF p(at.x() / z, at.y() / z);
    for (const Box &b : m_boxes)
        if (b.selectable && b.rect.contains(p))
            return b.bout;
    return 0;
}

QRect TBracketTree::boxRect(int bout) const
{
    const Box *b = box(bout);
    if (!b)
        return {};
    const qreal z = zoom();
    const QRectF r(b->rect.x() * z, b->rect.y() * z, b->rect.width() * z, b->rect.height() * z);
    // Rounded outwards to whole pixels, then drawn in by one on each side, so the result stays
    // within the box. At zoom 0.75 a box from 7.5 to 157.5 becomes 7 to 158, then 8 to 157.
    return r.toAlignedRect().adjusted(1, 1, -1, -1);
}

// Fits the natural width into `width` within the zoom limits. A tree 1000 units wide gets 0.9 at
// 900 pixels, 0.75 at 500 and 1.2 at 2000. An empty drawing has no width to divide by and gets 1.
qreal TBracketTree::zoomFor(int width) const
{
    if (m_natural.width() <= 0)
        return 1;
    return std::clamp(width / m_natural.width(), MinZoom, MaxZoom);
}

QSize TBracketTree::sizeHint() const
{
    return m_natural.isEmpty() ? QSize(200, 100) : m_natural.toSize();
}

QSize TBracketTree::minimumSizeHint() const
{
    // The width at the smallest zoom, below which the tree would be cut off. The height is left to
    // heightForWidth().
    return m_natural.isEmpty() ? QSize(0, 0) : QSize(int(std::ceil(m_natural.width() * MinZoom)), 0);
}

int TBracketTree::heightForWidth(int width) const
{
    return int(std::ceil(m_natural.height() * zoomFor(width)));
}

void TBracketTree::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Everything below is drawn in unzoomed units, font pixel sizes included, so the layout's
    // rectangles are used as they are.
    p.scale(zoom(), zoom());

    // Lines come before the boxes, whose fill then covers whatever runs beneath them.
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    for (const QLineF &l : m_lines)
        p.drawLine(l);
    for (const Text &t : m_texts) {
        QFont font = this->font();
        font.setPixelSize(t.heading ? 13 : 12);
        font.setBold(t.heading);
        p.setFont(font);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(t.rect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(t.text, Qt::ElideRight, t.rect.width()));
    }
    for (const Box &b : m_boxes)
        paintBox(p, b);
}

void TBracketTree::paintBox(QPainter &p, const Box &b) const
{
    const QRectF r = b.rect;
    // Byes and bouts not needed: grey ink, no head strip and a dashed frame.
    const bool faint = !b.selectable;
    const QColor ink = faint ? QColor(150, 150, 150) : QColor(20, 20, 20);
    const QColor soft = faint ? QColor(175, 175, 175) : QColor(105, 105, 105);

    // The colours only help: the frame and the word carry the mark.
    QColor fill = Qt::white;
    QColor head = QColor(236, 236, 236);
    if (b.mark == BoutMark::Ready)
        head = QColor(190, 232, 190);
    else if (b.mark == BoutMark::Running) {
        head = QColor(255, 196, 120);
        fill = QColor(255, 244, 228);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(r);
    if (!faint) {
        p.setBrush(head);
        p.drawRect(QRectF(r.left(), r.top(), r.width(), HeadH));
    }
    p.setBrush(Qt::NoBrush);

    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    const QRectF headText = r.adjusted(5, 0, -5, 0);
    // The number on the left and the state's word on the right share the head strip.
    p.drawText(QRectF(headText.left(), r.top(), headText.width(), HeadH), Qt::AlignLeft | Qt::AlignVCenter,
               b.bye ? QString() : QString::number(b.bout));
    font.setBold(b.mark != BoutMark::None);
    font.setPixelSize(b.mark != BoutMark::None ? 11 : 10);
    p.setFont(font);
    p.drawText(QRectF(headText.left(), r.top(), headText.width(), HeadH), Qt::AlignRight | Qt::AlignVCenter, b.word);

    const auto side = [&](const Side &s, int row) {
        const QRectF area(r.left() + 5, r.top() + HeadH + row * SideH, r.width() - 10, SideH);
        QFont score = this->font();
        score.setPixelSize(13);
        score.setBold(s.winner);
        // The score's width and 6 units of space are taken off the name and the detail, so that a
        // long name is shortened before it runs into the score.
        const qreal scoreW = s.score.isEmpty() ? 0 : QFontMetricsF(score).horizontalAdvance(s.score) + 6;
        QFont name = this->font();
        name.setPixelSize(12);
        name.setBold(s.winner);
        // Italic and softer ink set a placeholder, such as the winner of a bout still to come,
        // apart from a real name.
        name.setItalic(!s.known);
        p.setFont(name);
        p.setPen(s.known ? ink : soft);
        const QRectF nameRect(area.left(), area.top() + 2, area.width() - scoreW, 14);
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(name).elidedText(s.name, Qt::ElideRight, nameRect.width()));
        if (!s.detail.isEmpty()) {
            QFont small = this->font();
            small.setPixelSize(9);
            p.setFont(small);
            p.setPen(soft);
            const QRectF detailRect(area.left(), area.top() + 15.5, area.width() - scoreW, 10);
            p.drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(small).elidedText(s.detail, Qt::ElideRight, detailRect.width()));
        }
        if (!s.score.isEmpty()) {
            p.setFont(score);
            p.setPen(ink);
            p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, s.score);
        }
    };
    side(b.a, 0);
    p.setPen(QPen(faint ? QColor(215, 215, 215) : QColor(200, 200, 200), 1));
    p.drawLine(QLineF(r.left() + 4, r.top() + HeadH + SideH, r.right() - 4, r.top() + HeadH + SideH));
    side(b.b, 1);

    // The frame: thin for a bout like any other, thick for the ready one, thick and doubled for
    // the one being fought, dashed for a bye or a bout not needed.
    QPen frame(ink, 1);
    if (faint)
        frame.setStyle(Qt::DashLine);
    if (b.mark != BoutMark::None)
        frame.setWidth(3);
    p.setPen(frame);
    // Drawn in by 1, the 3 wide stroke reaches only half a unit beyond the box instead of 1.5.
    p.drawRect(b.mark != BoutMark::None ? r.adjusted(1, 1, -1, -1) : r);
    if (b.mark == BoutMark::Running) {
        p.setPen(QPen(ink, 1.5));
        // The second frame lies 4 units outside the box, so two running bouts one above the other
        // still fit in the gap of 14.
        p.drawRect(r.adjusted(-4, -4, 4, 4));
    }
    // Far enough out to clear the doubled frame, yet within the margin of 10: 6.5 plus half the
    // pen is 7.75.
    if (b.bout == m_selected) {
        QPen chosen(palette().color(QPalette::Highlight), 2.5, Qt::DotLine);
        p.setPen(chosen);
        p.drawRect(r.adjusted(-6.5, -6.5, 6.5, 6.5));
    }
}

void TBracketTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // 0 means that no selectable box was hit and the click does nothing. The selection is set
    // before the signal, so a slot called directly finds it in place.
    if (const int bout = boutAt(event->position().toPoint())) {
        setSelectedBout(bout);
        emit boutClicked(bout);
    }
}

void TBracketTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // Qt delivers the first press of a double click on its own, so boutClicked has already been
    // sent for the bout when boutActivated follows.
    if (const int bout = boutAt(event->position().toPoint())) {
        setSelectedBout(bout);
        emit boutActivated(bout);
    }
}

} // namespace pelmar
