/*
 * Paints a tournament's sheets (brackets, draw, results, medals, certificates) on a paged device.
 * PrintTournamentSheet sets the paper, copies the chosen categories, wraps each in a Cat and hands
 * one Page to the function of the wanted sheet. Page carries the shared state: the painter, the
 * page count and the cursor y, which the drawing helpers move down as they go. A sheet calls
 * begin() before it writes, and a block that must stay whole asks need() for its height first;
 * tables break between rows by themselves. Sizes are given in points and positions are kept in
 * device dots, with pt() between the two.
 */
#include "sheets/TournamentSheets.h"

#include "platform/FlagImage.h"

#include "lang/SheetTexts.h"
#include "tournamentdb/Medals.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace pelmar::sheets {

namespace {

// Scores are kept in half points; the sheets write them as the console does ("1,5").
QString Points(int halves) { return QString::fromStdString(bracket::pointsText(halves)); }

using namespace pelmar::bracket;
using tournamentdb::EntryRow;
using tournamentdb::StoredCategory;
namespace T = lang::sheets;

// A bracket page holds this many lines; bigger brackets go on a page per this many lines, with
// the rounds that join them on a page of their own.
constexpr int LinesPerPage = 32;

// Sizes in points.
constexpr qreal HeaderPt = 46, FooterPt = 16;
constexpr qreal LinePt = 0.8;
constexpr qreal NumberBoxPt = 17; // the bout number beside a joint
// The first column of a tree or ladder is wider than the rest because it holds the line number,
// the seed, the country and the club beside the name; the later columns share what is left.
constexpr qreal FirstColumnPt = 140;

// One category with its entries found by id.
struct Cat {
    const StoredCategory *stored = nullptr;
    QHash<int, const EntryRow *> byId;

    // Keeps the addresses of the category and of its entries, so the category must outlive the Cat
    // and its entries must not be moved. If two entries had one id, the later would be found.
    explicit Cat(const StoredCategory &c) : stored(&c)
    {
        for (const EntryRow &e : c.entries)
            byId.insert(e.id, &e);
    }
    const EntryRow *entry(int id) const { return byId.value(id, nullptr); }
    // Empty when the category holds no entry with this id.
    QString name(int id) const
    {
        const EntryRow *e = entry(id);
        return e ? e->name : QString();
    }
    // Null while the category has no bracket. The draw is a separate optional, which the draw
    // sheet tests by itself.
    const Bracket *bracket() const { return stored->bracket ? &*stored->bracket : nullptr; }
};

// Painting in points on a device that counts in its own dots, one page after another with the
// sheet's heading on top and the page's number below.
class Page {
public:
    // u_ is the number of dots in a point, from 72 points to the inch: at 600 dpi it is 8.33, and
    // pt(12) gives 100 dots. The vertical resolution serves both directions.
    Page(QPagedPaintDevice &device, QPainter &painter, const SheetHeading &heading, int language, QString title)
        : device_(device), painter_(painter), heading_(heading), language_(language), title_(std::move(title)),
          u_(device.logicalDpiY() / 72.0)
    {
    }

    qreal pt(qreal points) const { return points * u_; }
    qreal width() const { return device_.width(); }
    // The lowest dot open to content; the strip of FooterPt below it belongs to the page number.
    qreal bottom() const { return device_.height() - pt(FooterPt); }
    // What remains below the cursor, in dots, while fits() next to it takes points.
    qreal left() const { return bottom() - y; }
    bool fits(qreal points) const { return y + pt(points) <= bottom(); }
    int number() const { return number_; }
    QPainter &painter() { return painter_; }
    QString say(const lang::Tri &t) const { return lang::say(t, language_); }
    int language() const { return language_; }
    const SheetHeading &heading() const { return heading_; }

    // Starts a page headed with the sheet's title and `section` (a category, or nothing); a
    // bare page (a certificate) has neither heading nor number.
    void begin(const QString &section, bool bare = false)
    {
        section_ = section;
        // The device already stands on its first page when painting begins, so asking for a new
        // one there would print a blank sheet.
        if (number_ > 0)
            device_.newPage();
        // Bare pages are counted too although they show no number, so number() == 0 means that
        // nothing has been begun yet.
        ++number_;
        y = 0;
        if (bare)
            return;
        const qreal w = width();
        // The heading takes 0 to 16 points for the tournament and the date, 18 to 36 for the
        // title, and a rule at 40; content starts at HeaderPt, 46.
        write(QRectF(0, 0, w * 0.7, pt(16)), heading_.tournament, font(12, true));
        write(QRectF(w * 0.7, 0, w * 0.3, pt(16)), date(), font(10), Qt::AlignRight | Qt::AlignVCenter);
        QString second = title_;
        if (!section.isEmpty())
            second += QStringLiteral(" – ") + section;
        write(QRectF(0, pt(18), w, pt(18)), second, font(13, true));
        line(0, pt(40), w, pt(40), 1.2);
        write(QRectF(0, device_.height() - pt(12), w, pt(12)), say(T::Page).arg(number_), font(8),
              Qt::AlignHCenter | Qt::AlignVCenter);
        y = pt(HeaderPt);
    }
    // A new page for the same section, when what follows does not fit.
    void need(qreal points)
    {
        // The height is in points and must be no more than a page holds, since one break is made
        // and the room is not measured again.
        if (!fits(points))
            continueSection();
    }
    void continueSection()
    {
        // begin() stores the text it is given, here with the word for "continued" added. The plain
        // section is put back afterwards, or a third page would carry that word twice.
        const QString section = section_;
        begin(section.isEmpty() ? say(T::Continued) : section + QLatin1Char(' ') + say(T::Continued));
        section_ = section;
    }

    QString date() const
    {
        // The locale supplies the language of any month or day names and the sheet texts supply
        // the pattern. Language 0 is Hungarian, 2 is German, and any other number gives English.
        return QLocale(language_ == 0 ? QLocale::Hungarian : language_ == 2 ? QLocale::German : QLocale::English)
            .toString(heading_.date, say(T::DateFormat));
    }

    // The families are tried in order, and the sans serif hint covers a machine that has none of
    // them. Widths differ between faces, which is why text is measured before it is placed or cut.
    QFont font(qreal points, bool bold = false, bool italic = false) const
    {
        QFont f;
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }

    // One line of text in the box, cut with an ellipsis where it is too long.
    void write(const QRectF &box, const QString &text, const QFont &f, int align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // Callers subtract paddings and number boxes from their widths, so a box can come out with
        // nothing left; such text is dropped.
        if (text.isEmpty() || box.width() <= 0)
            return;
        painter_.setFont(f);
        // Measured against the device, because metrics made without it are in screen dots and
        // would cut the text at the wrong place on a printer.
        const QFontMetricsF metrics(f, &device_);
        painter_.drawText(box, align | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, box.width()));
    }
    qreal textWidth(const QString &text, const QFont &f) const { return QFontMetricsF(f, &device_).horizontalAdvance(text); }

    void line(qreal x0, qreal y0, qreal x1, qreal y1, qreal weightPt = LinePt)
    {
        // The pen stays on the painter, and text written next takes its colour from it.
        painter_.setPen(QPen(Qt::black, pt(weightPt)));
        painter_.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    }

    qreal y = 0; // where the next thing goes, in dots

private:
    QPagedPaintDevice &device_;
    QPainter &painter_;
    SheetHeading heading_;
    int language_;
    QString title_;
    QString section_;
    qreal u_;
    int number_ = 0;
};

// ---- Words for what stands in a bout --------------------------------------------------------

// The score as the winner's (a draw: as the sides stand), so that it reads beside the winner's name.
QString ScoreText(const BracketBout &b)
{
    // The bout must have a result; both callers test that first.
    const Result &r = *b.result;
    // The score is stored as side A's, then side B's. With {2, 6} and side B the winner the sides
    // are turned round, giving Points(6):Points(2). A draw has no winner to put first and keeps
    // the stored order.
    const bool flip = r.outcome != Outcome::Draw && r.winner == b.entryB;
    return QStringLiteral("%1:%2").arg(Points(r.score[flip ? 1 : 0]), Points(r.score[flip ? 0 : 1]));
}

// The result of a decided bout, short, as the tree writes it under the winner.
QString TreeResult(const Page &page, const BracketBout &b)
{
    // Empty for an undecided bout, and also for NoBout below, so the tree writes nothing under
    // such a line. A walkover shows its word without a score.
    if (!b.result)
        return {};
    switch (b.result->outcome) {
    case Outcome::Win:
        return ScoreText(b);
    case Outcome::Draw:
        return page.say(T::Draw) + QLatin1Char(' ') + ScoreText(b);
    case Outcome::Walkover:
        return page.say(T::Walkover);
    case Outcome::NoBout:
        break;
    }
    return {};
}

// The result of a bout as a table writes it: the winner and how.
QString TableResult(const Page &page, const Cat &cat, const BracketBout &b)
{
    // An undecided bout gives an empty cell. The draw is handled before the winner's name is
    // looked up, as its text starts with no name.
    if (!b.result || b.result->outcome == Outcome::NoBout)
        return {};
    if (b.result->outcome == Outcome::Draw)
        return page.say(T::Draw) + QLatin1Char(' ') + ScoreText(b);
    const QString winner = cat.name(b.result->winner);
    if (b.result->outcome == Outcome::Walkover)
        return winner + QStringLiteral(" (") + page.say(T::Walkover) + QLatin1Char(')');
    return winner + QLatin1Char(' ') + ScoreText(b);
}

// What a side shows before its contestant is known.
QString SlotHint(const Page &page, const Slot &slot, int entry)
{
    // Nobody means it is settled that no contestant comes, so it is tested before the slot's kind;
    // otherwise the text would go on promising the winner of a bout that yields none. Other values
    // without a contestant mean not known yet, and the slot tells which bout will decide.
    if (entry == Nobody)
        return slot.kind == SlotKind::Bye ? page.say(T::Bye) : page.say(T::Nobody);
    switch (slot.kind) {
    case SlotKind::WinnerOf:
        return page.say(T::WinnerOf).arg(slot.ref);
    case SlotKind::LoserOf:
        return page.say(T::LoserOf).arg(slot.ref);
    case SlotKind::BeatenByFinalist:
        return page.say(T::BeatenByFinalist).arg(slot.ref);
    case SlotKind::Bye:
        return page.say(T::Bye);
    case SlotKind::Line:
        break;
    }
    return {};
}

// The country beside a name, as its code. This is the one place where a flag picture goes:
// beside the code, inside `box`. Returns how wide it came out, in dots.
qreal DrawCountry(Page &page, const QRectF &box, const QString &code, const QFont &f)
{
    // Zero tells the caller that nothing was drawn and no gap is needed.
    if (code.trimmed().isEmpty())
        return 0;
    const QString text = code.trimmed().toUpper();
    // The flag first, as tall as the line's letters, then the code: in black and white the
    // code still says it.
    qreal used = 0;
    // The smaller of 80% of the box's height and 60% of the width of "MM" in this font, so the
    // flag follows the size of the letters and not that of a roomy box.
    const qreal height = std::min<qreal>(box.height() * 0.8, page.textWidth(QStringLiteral("MM"), f) * 0.6);
    // The picture is asked for at no more than 256 dots high and scaled into its place when drawn.
    // With no picture, or less than 2 dots of height, the code stands alone.
    const QImage flag = FlagImage(code, std::min(256, int(std::ceil(height))));
    if (!flag.isNull() && height >= 2) {
        // Centred in the box's height and given a 4:3 shape: 30 dots high makes 40 wide.
        const QRectF at(box.x(), box.y() + (box.height() - height) / 2, height * 4 / 3, height);
        page.painter().drawImage(at, flag);
        // A pen of width 0 is one dot wide at any scale. Saving and restoring keeps it from the
        // lines and text that follow.
        page.painter().save();
        page.painter().setPen(QPen(Qt::black, 0));
        page.painter().drawRect(at);
        page.painter().restore();
        used = at.width() + page.pt(2);
    }
    page.write(QRectF(box.x() + used, box.y(), std::max<qreal>(0, box.width() - used), box.height()), text, f);
    // Capped at the box, since a long code was cut there and its full width would push the
    // caller's next text too far right.
    return std::min(box.width(), used + page.textWidth(text, f));
}

// The small line under a name: the country code, then the club.
void CountryAndClub(Page &page, const QRectF &box, const EntryRow &e, const QFont &f)
{
    const qreal used = DrawCountry(page, box, e.country, f);
    // Without a country the club starts at the box's left edge, not after an empty gap.
    const qreal gap = used > 0 ? page.pt(4) : 0;
    page.write(QRectF(box.x() + used + gap, box.y(), box.width() - used - gap, box.height()), e.club, f);
}

// The entry on one line, as in "Name (HUN, Club)". A missing country or club drops out with its
// comma, and with neither there are no brackets. An unknown id gives an empty line.
QString EntryLine(const Cat &cat, int id)
{
    const EntryRow *e = cat.entry(id);
    if (!e)
        return {};
    QStringList more;
    if (!e->country.trimmed().isEmpty())
        more << e->country.trimmed().toUpper();
    if (!e->club.trimmed().isEmpty())
        more << e->club.trimmed();
    return more.isEmpty() ? e->name : e->name + QStringLiteral(" (") + more.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// ---- Tables ----------------------------------------------------------------------------------

struct Column {
    QString head;
    qreal share = 1; // of the page's width, against the other columns' shares
    Qt::Alignment align = Qt::AlignLeft;
};

// A row may have fewer cells than the table has columns; the rest stay blank.
struct Row {
    QStringList cells;
    bool bold = false;
    bool italic = false;
    int hatched = -1; // a cell that has no meaning (a pool's own diagonal), hatched
};

// Draws the head and the rows from the cursor down and leaves the cursor 8 points below the last
// rule. The shares must add up to more than zero. Text does not wrap: a cell too long for its
// column is cut with an ellipsis.
void Table(Page &page, const std::vector<Column> &columns, const std::vector<Row> &rows, qreal fontPt = 9)
{
    const qreal rowPt = fontPt * 1.75;
    qreal shares = 0;
    for (const Column &c : columns)
        shares += c.share;
    // One more edge than there are columns, so that column i lies between x[i] and x[i + 1].
    // Shares 1 and 3 on a width of 400 give 0, 100 and 400.
    std::vector<qreal> x{0};
    for (const Column &c : columns)
        x.push_back(x.back() + page.width() * c.share / shares);
    const qreal pad = page.pt(3);
    // Reads the cursor when called, so the same code heads the first page and each page the table
    // runs on to.
    const auto head = [&] {
        for (std::size_t i = 0; i < columns.size(); ++i)
            page.write(QRectF(x[i] + pad, page.y, x[i + 1] - x[i] - 2 * pad, page.pt(rowPt)), columns[i].head,
                       page.font(fontPt, true), int(columns[i].align | Qt::AlignVCenter));
        page.y += page.pt(rowPt);
        page.line(0, page.y, page.width(), page.y, 1.2);
    };
    // Room for the head and one row, or the head could stand alone at the foot of the page.
    page.need(2 * rowPt);
    head();
    for (const Row &row : rows) {
        if (!page.fits(rowPt)) {
            page.continueSection();
            head();
        }
        // Taken after the possible page break, which moves the cursor.
        const QRectF band(0, page.y, page.width(), page.pt(rowPt));
        for (std::size_t i = 0; i < columns.size() && i < std::size_t(row.cells.size()); ++i) {
            const QRectF cell(x[i], band.y(), x[i + 1] - x[i], band.height());
            // Hatched before the text is written, so that any text would lie on top. The default
            // of -1 matches no column.
            if (int(i) == row.hatched)
                page.painter().fillRect(cell, QBrush(Qt::black, Qt::BDiagPattern));
            page.write(cell.adjusted(pad, 0, -pad, 0), row.cells[int(i)], page.font(fontPt, row.bold, row.italic),
                       int(columns[i].align | Qt::AlignVCenter));
        }
        page.y += band.height();
        page.line(0, page.y, page.width(), page.y, 0.3);
    }
    // Columns parted by thin rules, so that a row reads across in black and white.
    page.y += page.pt(8);
}

// One line of text, despite the name: what does not fit the page's width is cut with an ellipsis.
void Paragraph(Page &page, const QString &text, qreal fontPt = 10, bool bold = false, bool italic = false)
{
    page.need(fontPt * 1.6);
    page.write(QRectF(0, page.y, page.width(), page.pt(fontPt * 1.6)), text, page.font(fontPt, bold, italic));
    page.y += page.pt(fontPt * 1.6);
}

// The format's number is the index into the names, so the texts must stand in the order of the
// enum.
QString FormatName(const Page &page, Format f) { return page.say(T::FormatNames[std::size_t(f)]); }

// ---- Elimination trees ------------------------------------------------------------------------

using bracket::Elimination;


// The heading of a column: who stands in it. Column k holds the contestants of round k + 1;
// the last, the winner.
QString ColumnHead(const Page &page, int k, int rounds)
{
    // Counted back from the end, so small brackets come out right. With 3 rounds, columns 0 to 3
    // are round 1, semi-final, final and winner; with 1 round, column 0 is already the final.
    if (k >= rounds)
        return page.say(T::Winner);
    if (k == rounds - 1)
        return page.say(T::Final);
    if (k == rounds - 2)
        return page.say(T::SemiFinal);
    return page.say(T::Round).arg(k + 1);
}

// Where a contestant's line is and what stands on it.
struct Spot {
    qreal y = 0;
};

// A contestant sitting on a line from x0 to x1: the name above the line, a smaller text below.
void Sitter(Page &page, qreal x0, qreal x1, qreal textEnd, qreal y, const QString &name, bool bold, bool hint)
{
    // The line runs to x1, where the next joint stands, while the text stops at textEnd, which may
    // lie further left to keep clear of the bout's number box.
    page.line(x0, y, x1, y, bold ? 1.6 : LinePt);
    // The later rounds' columns are narrow: a smaller face before the name is cut.
    const qreal room = textEnd - x0 - page.pt(2);
    QFont f = page.font(hint ? 6.5 : 8, bold, hint);
    // A name that is too wide at 8 points is tried at 7, and if that is still too wide it is set
    // at 6.5. What remains too long then is cut by write().
    for (const qreal size : {7.0, 6.5})
        if (page.textWidth(name, f) > room)
            f = page.font(size, bold, hint);
    page.write(QRectF(x0 + page.pt(2), y - page.pt(11), room, page.pt(10.5)), name, f, Qt::AlignLeft | Qt::AlignBottom);
}

void Below(Page &page, qreal x0, qreal textEnd, qreal y, const QString &text)
{
    page.write(QRectF(x0 + page.pt(2), y + page.pt(0.5), textEnd - x0 - page.pt(2), page.pt(8.5)), text,
               page.font(6.5, false, true), Qt::AlignLeft | Qt::AlignTop);
}

// An entry on its line (or on the line of the bout that brought them): name above, country and
// club below; `lead` writes the line's number and seed in front.
void EntrySitter(Page &page, const Cat &cat, qreal x0, qreal x1, qreal textEnd, qreal y, int entry, const QString &hint,
                 int lineNumber = 0)
{
    // The name starts further right by 16 points for the line number and by another 16 for the
    // seed, where they are shown. A lineNumber of 0 means none, as for ladders and for trees that
    // start from a later round.
    qreal nameX = x0;
    if (lineNumber > 0) {
        page.write(QRectF(x0, y - page.pt(11), page.pt(14), page.pt(10.5)), QString::number(lineNumber), page.font(6.5),
                   Qt::AlignRight | Qt::AlignBottom);
        nameX += page.pt(16);
    }
    // An entry of 0 or less, or one the category does not hold, shows the hint in small italics,
    // with no country or club below.
    const EntryRow *e = entry > 0 ? cat.entry(entry) : nullptr;
    if (e && e->seed > 0) {
        // The seed in brackets, bold: it reads without colour.
        page.write(QRectF(nameX, y - page.pt(11), page.pt(16), page.pt(10.5)), QStringLiteral("[%1]").arg(e->seed),
                   page.font(7, true), Qt::AlignLeft | Qt::AlignBottom);
        nameX += page.pt(16);
    }
    page.line(x0, y, x1, y);
    page.write(QRectF(nameX + page.pt(2), y - page.pt(11), textEnd - nameX - page.pt(2), page.pt(10.5)),
               e ? e->name : hint, page.font(e ? 8 : 6.5, false, !e), Qt::AlignLeft | Qt::AlignBottom);
    if (e)
        CountryAndClub(page, QRectF(nameX + page.pt(2), y + page.pt(0.5), textEnd - nameX - page.pt(2), page.pt(8.5)), *e,
                       page.font(6.5));
}

// The joint of a bout: the two contestants' lines joined at x, the bout's number beside it.
qreal Joint(Page &page, const BracketBout &b, qreal x, qreal ya, qreal yb)
{
    // Returns the height midway between the two lines, where the caller draws the bout's winner;
    // that height is one of the two ends of the next joint.
    page.line(x, ya, x, yb);
    // The number is shown for a bout that is or may still be fought. A side that is Nobody, a bout
    // not needed or a NoBout result leaves the joint bare, since no one will be called by that
    // number.
    const bool fought = b.entryA != Nobody && b.entryB != Nobody && b.state != BoutState::NotNeeded
                        && !(b.result && b.result->outcome == Outcome::NoBout);
    const qreal mid = (ya + yb) / 2;
    if (fought) {
        const QRectF box(x - page.pt(NumberBoxPt), mid - page.pt(5.5), page.pt(NumberBoxPt - 2), page.pt(11));
        page.painter().setPen(QPen(Qt::black, page.pt(0.5)));
        page.painter().setBrush(Qt::white);
        page.painter().drawRect(box);
        // The painter keeps its brush. Left white, it would fill the frame that DrawCountry draws
        // around a flag and cover the picture.
        page.painter().setBrush(Qt::NoBrush);
        page.write(box, QString::number(b.number), page.font(6.5, true), Qt::AlignCenter);
    }
    return mid;
}

// Draws rounds from + 1 .. to of the elimination at the page's cursor, the contestants of round
// from + 1 numbered first .. first + count - 1 in column 0: the drawn lines when from is 0, else
// the winners of round from.
void Tree(Page &page, const Cat &cat, const Elimination &e, int from, int to, int first, int count, qreal rowPt)
{
    // At least one round must be drawn, as the remaining width is divided by this. count must
    // halve evenly through the rounds, and first must be a multiple of two to the power of the
    // rounds drawn.
    const int columns = to - from; // after the first
    const qreal w0 = page.pt(FirstColumnPt);
    const qreal wc = (page.width() - w0) / columns;
    // The left edge of column c: 0, then w0, then one wc further for each column. The last one,
    // the winner's, ends at the page's right edge.
    const auto x = [&](int c) { return c == 0 ? 0.0 : w0 + (c - 1) * wc; };
    const qreal numberRoom = page.pt(NumberBoxPt + 2);

    for (int c = 0; c <= columns; ++c)
        page.write(QRectF(x(c) + page.pt(2), page.y, (c == 0 ? w0 : wc) - page.pt(4), page.pt(11)),
                   ColumnHead(page, from + c, e.rounds), page.font(7.5, true));
    const qreal top = page.y + page.pt(14);
    const qreal row = page.pt(rowPt);

    // The heights of the contestants' lines in the current round. Each round joins them in pairs
    // and replaces them by the midpoints, so 8 lines go to 4, 2 and 1.
    std::vector<qreal> spots;
    for (int i = 0; i < count; ++i) {
        const qreal y = top + (i + 0.5) * row;
        spots.push_back(y);
        if (from == 0) {
            // Lines are indexed from 0 and printed from 1.
            const int line = first + i;
            const int id = cat.bracket()->draw().lines[std::size_t(line)];
            EntrySitter(page, cat, 0, x(1), x(1) - numberRoom, y, id, page.say(T::Bye), line + 1);
        } else {
            // The contestants here are the winners of round `from`, whose bouts are in main[from -
            // 1]; a winner not known yet is named by the number of that bout.
            const BracketBout &b = *e.main[from - 1][std::size_t(first + i)];
            const int w = b.winner();
            EntrySitter(page, cat, 0, x(1), x(1) - numberRoom, y, w > 0 ? w : 0,
                        w == Nobody ? page.say(T::Nobody) : page.say(T::WinnerOf).arg(b.number));
        }
    }
    for (int r = from + 1; r <= to; ++r) {
        const int c = r - from;
        const int offset = first >> c;
        std::vector<qreal> next;
        for (std::size_t j = 0; j + 1 < spots.size(); j += 2) {
            const BracketBout &b = *e.main[r - 1][std::size_t(offset) + j / 2];
            const qreal mid = Joint(page, b, x(c), spots[j], spots[j + 1]);
            const bool last = c == columns;
            // Bold only for the winner of the whole bracket; on a page of a large bracket the last
            // column is merely the winner of an inner round.
            const bool champion = last && r == e.rounds;
            const qreal end = last ? page.width() : x(c + 1);
            // The last column has no joint after it, so its text may use the space kept elsewhere
            // for the number box.
            const qreal textEnd = last ? page.width() : x(c + 1) - numberRoom;
            const int w = b.winner();
            Sitter(page, x(c), end, textEnd, mid, w > 0 ? cat.name(w) : QString(), champion, false);
            Below(page, x(c), textEnd, mid, TreeResult(page, b));
            next.push_back(mid);
        }
        spots = std::move(next);
    }
    page.y = top + count * row + page.pt(6);
}

// A repechage ladder or the bronze bout: the first bout's two sides, then each next bout's
// newcomer below, each bout joining the climber with the newcomer.
qreal ChainPt(std::size_t bouts, qreal rowPt) { return 14 + (bouts + 1) * rowPt + 8; }

// The first bout's sides take rows 0 and 1 and each later bout adds one row, so n bouts take n + 1
// rows. Callers reserve ChainPt() beforehand; there is no page break in here.
void Chain(Page &page, const Cat &cat, const std::vector<const BracketBout *> &bouts, const QString &title, qreal rowPt)
{
    if (bouts.empty())
        return;
    page.write(QRectF(0, page.y, page.width(), page.pt(12)), title, page.font(9, true));
    const qreal top = page.y + page.pt(14);
    const qreal row = page.pt(rowPt);
    const qreal w0 = page.pt(FirstColumnPt);
    // At most 120 points to a column, so a short ladder does not stretch over the page. On a width
    // of 527 points two bouts get 120 each, and four get (527 - 140) / 4, about 97. The last
    // winner's line then still ends within the page.
    const qreal wc = std::min(page.pt(120), (page.width() - w0) / qreal(bouts.size()));
    const auto x = [&](std::size_t c) { return c == 0 ? 0.0 : w0 + qreal(c - 1) * wc; };
    const qreal numberRoom = page.pt(NumberBoxPt + 2);

    // Newcomer 0 is side A of the first bout, and newcomer k is side B of bout k - 1. Side A of a
    // later bout is not drawn here, as that place belongs to the climber coming up from the bout
    // before.
    const auto newcomer = [&](std::size_t k) {
        const qreal y = top + (qreal(k) + 0.5) * row;
        const BracketBout &b = *bouts[k == 0 ? 0 : k - 1];
        const int entry = k == 0 ? b.entryA : b.entryB;
        const Slot &slot = k == 0 ? b.a : b.b;
        // The line runs on to the bout the newcomer joins.
        EntrySitter(page, cat, 0, x(std::max<std::size_t>(k, 1)), x(1) - numberRoom, y, entry > 0 ? entry : 0,
                    SlotHint(page, slot, entry));
        return y;
    };
    qreal climber = newcomer(0);
    for (std::size_t j = 0; j < bouts.size(); ++j) {
        const BracketBout &b = *bouts[j];
        const qreal comer = newcomer(j + 1);
        // Bout j is joined at column j + 1, the very place where the line of newcomer j + 1 ends.
        const qreal mid = Joint(page, b, x(j + 1), climber, comer);
        const bool last = j + 1 == bouts.size();
        const qreal end = x(j + 2);
        const qreal textEnd = last ? end : end - numberRoom;
        const int w = b.winner();
        Sitter(page, x(j + 1), end, textEnd, mid, w > 0 ? cat.name(w) : QString(), last, false);
        Below(page, x(j + 1), textEnd, mid, TreeResult(page, b));
        climber = mid;
    }
    // The 14 points of title, the rows and these 8 add up to ChainPt(); a change here must be made
    // there too.
    page.y = top + qreal(bouts.size() + 1) * row + page.pt(8);
}

// A heading of 16 points and 13 for each placing: four placings take 68. The figures must match
// the steps in Placings, and nothing is reserved for an empty list.
qreal PlacingsPt(std::size_t n) { return n ? 16 + 13 * qreal(n) : 0; }

void Placings(Page &page, const Cat &cat, const std::vector<Placing> &placings)
{
    if (placings.empty())
        return;
    // Asked for as a whole, so the list of places is not split between two pages.
    page.need(PlacingsPt(placings.size()));
    page.write(QRectF(0, page.y, page.width(), page.pt(13)), page.say(T::Place), page.font(9, true));
    page.y += page.pt(16);
    for (const Placing &p : placings) {
        page.write(QRectF(0, page.y, page.pt(24), page.pt(13)), QStringLiteral("%1.").arg(p.place), page.font(9, true),
                   Qt::AlignRight | Qt::AlignVCenter);
        page.write(QRectF(page.pt(30), page.y, page.width() - page.pt(30), page.pt(13)), EntryLine(cat, p.entry),
                   page.font(9));
        page.y += page.pt(13);
    }
}

void BoutsTable(Page &page, const Cat &cat, const std::vector<BracketBout> &bouts, const lang::Tri &heading)
{
    Paragraph(page, page.say(heading), 9, true);
    std::vector<Row> rows;
    for (const BracketBout &b : bouts) {
        // The name once the contestant is known, else where the contestant is to come from.
        const auto side = [&](int entry, const Slot &slot) { return entry > 0 ? cat.name(entry) : SlotHint(page, slot, entry); };
        QString who = side(b.entryA, b.a) + QStringLiteral(" – ") + side(b.entryB, b.b);
        if (b.stage == Stage::Decider)
            who += QStringLiteral(" (") + page.say(T::DecidingBout) + QLatin1Char(')');
        // A dash marks a bout that will not be fought; one still to come has an empty result.
        rows.push_back(Row{{QString::number(b.number), who, b.state == BoutState::NotNeeded ? QStringLiteral("–")
                                                                                            : TableResult(page, cat, b)}});
    }
    Table(page, {{page.say(T::Bout), 0.7, Qt::AlignRight}, {page.say(T::Contestants), 5}, {page.say(T::Result), 3.3}},
          rows);
}

// A cross table, the standings and the list of bouts, one after another. The cross table is built
// from the draw's lines and the others from the bracket, so positions keep the drawn order while
// the standings are ranked.
void PoolSheet(Page &page, const Cat &cat, const Bracket &br)
{
    const std::vector<int> &lines = br.draw().lines;
    const int n = int(lines.size());
    // The cross table: each row's results against each column, from the row's side.
    std::vector<Column> cols{{page.say(T::Position), 0.6, Qt::AlignRight},
                             {page.say(T::Name), 3},
                             {page.say(T::Country), 1},
                             {page.say(T::Club), 2.2}};
    for (int j = 0; j < n; ++j)
        cols.push_back({QString::number(j + 1), 1.3, Qt::AlignCenter});
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        const EntryRow *e = cat.entry(lines[std::size_t(i)]);
        Row row{{QString::number(i + 1), e ? e->name : QString(), e ? e->country.trimmed().toUpper() : QString(),
                 e ? e->club : QString()}};
        for (int j = 0; j < n; ++j) {
            if (i == j) {
                // Four columns (position, name, country, club) come before the results, so
                // position j is column 4 + j.
                row.hatched = 4 + j;
                // The diagonal still gets an empty cell, or the rest of the row would slide one
                // column to the left.
                row.cells << QString();
                continue;
            }
            QString cell;
            // The first pool bout between the two fills the cell. Bouts of another stage, such as
            // a decider, are passed over here but appear in the list of bouts below.
            for (const BracketBout &b : br.bouts()) {
                if (b.stage != Stage::Pool || !b.has(lines[std::size_t(i)]) || !b.has(lines[std::size_t(j)]))
                    continue;
                if (!b.result) {
                    // A bout not decided yet shows its number in brackets in place of a result.
                    cell = QStringLiteral("(%1)").arg(b.number);
                    break;
                }
                // Each bout is read twice, once from either side, and the row's own score goes
                // first. If side A wins with {4, 1}, its row gets the win letter and
                // Points(4):Points(1), and the other row gets the loss letter and
                // Points(1):Points(4).
                const bool rowIsA = b.entryA == lines[std::size_t(i)];
                const Result &r = *b.result;
                const QString letter = r.outcome == Outcome::Draw ? page.say(T::DrawLetter)
                                       : r.winner == lines[std::size_t(i)] ? page.say(T::WinLetter)
                                                                           : page.say(T::LossLetter);
                const QString score = r.outcome == Outcome::Walkover
                                          ? page.say(T::Walkover)
                                          : QStringLiteral("%1:%2").arg(Points(r.score[rowIsA ? 0 : 1]), Points(r.score[rowIsA ? 1 : 0]));
                cell = letter + QLatin1Char(' ') + score;
                break;
            }
            row.cells << cell;
        }
        rows.push_back(row);
    }
    Table(page, cols, rows);

    // The standings, best first; a place still level shows "=".
    std::vector<Row> table;
    const std::vector<Standing> standings = br.standings();
    // The place is the position in the standings, so two that are level get their own numbers,
    // each marked "=" when the bracket reports it as tied.
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const Standing &s = standings[i];
        const EntryRow *e = cat.entry(s.entry);
        table.push_back(Row{{QStringLiteral("%1.%2").arg(i + 1).arg(s.tied ? QStringLiteral(" =") : QString()),
                             e ? e->name : QString(), e ? e->country.trimmed().toUpper() : QString(), e ? e->club : QString(),
                             QString::number(s.points), QString::number(s.wins), QString::number(s.draws),
                             QString::number(s.losses), Points(s.scored), QString::number(s.penalties)}});
    }
    Table(page,
          {{page.say(T::Place), 0.9, Qt::AlignRight},
           {page.say(T::Name), 3},
           {page.say(T::Country), 1},
           {page.say(T::Club), 2.2},
           {page.say(T::Points), 1, Qt::AlignRight},
           {page.say(T::WinLetter), 0.6, Qt::AlignRight},
           {page.say(T::DrawLetter), 0.6, Qt::AlignRight},
           {page.say(T::LossLetter), 0.6, Qt::AlignRight},
           {page.say(T::Scored), 1.2, Qt::AlignRight},
           {page.say(T::Penalties), 1.3, Qt::AlignRight}},
          table);
    BoutsTable(page, cat, br.bouts(), T::PoolBouts);
}

void EliminationSheet(Page &page, const Cat &cat, const Bracket &br)
{
    const Elimination e(br);
    const std::vector<Placing> placings = br.placings();
    // The height in points of all that follows the tree, added up before anything is drawn because
    // it decides how tall the tree's rows may be.
    qreal extras = 0;
    const qreal chainRow = 22;
    for (const auto &ladder : e.ladders)
        extras += ladder.empty() ? 0 : ChainPt(ladder.size(), chainRow);
    if (e.bronze)
        extras += ChainPt(1, chainRow);
    extras += PlacingsPt(placings.size());

    const auto part = [&](int from, int to, int first, int count, bool lastPart) {
        // Dividing by pt(1) turns dots into points. Of the 28 held back, Tree uses 14 for the
        // column heads and 6 below.
        const qreal room = page.left() / page.pt(1) - 28; // the heads and the gap below, with room to spare
        qreal rowPt = std::min<qreal>(30, room / count);
        // The tree is squeezed to keep the ladders and placings on its page as long as its rows
        // stay 17 points or more. With 660 points of room and 32 lines, extras of up to 116 fit;
        // beyond that the tree takes the whole room at 20.6 a row and the extras break by their
        // own need().
        if (lastPart && (room - extras) / count >= 17)
            rowPt = std::min<qreal>(30, (room - extras) / count);
        Tree(page, cat, e, from, to, first, count, rowPt);
    };
    if (e.lines <= LinesPerPage) {
        part(0, e.rounds, 0, e.lines, true);
    } else {
        // The rounds that fit wholly on one page: 32 lines give 5. The count of trailing zero bits
        // is the number of rounds only while LinesPerPage is a power of two.
        const int perPageRounds = std::countr_zero(unsigned(LinesPerPage));
        for (int first = 0; first < e.lines; first += LinesPerPage) {
            // The first group goes on the page that BracketsSheet has already begun.
            if (first > 0)
                page.continueSection();
            page.write(QRectF(0, page.y, page.width(), page.pt(12)),
                       page.say(T::LinesRange).arg(first + 1).arg(first + LinesPerPage), page.font(8, false, true),
                       Qt::AlignRight | Qt::AlignVCenter);
            page.y += page.pt(13);
            part(0, perPageRounds, first, LinesPerPage, false);
        }
        page.continueSection();
        // Each page before gave one winner, so the joining page starts with that many: 64 lines
        // give 2 winners, and 128 give 4 and two rounds to draw.
        part(perPageRounds, e.rounds, 0, e.lines / LinesPerPage, true);
    }
    // Each ladder is moved to a new page whole rather than cut. An empty one is left out before
    // any room is asked for.
    const auto chain = [&](const std::vector<const BracketBout *> &bouts, const QString &title) {
        if (bouts.empty())
            return;
        page.need(ChainPt(bouts.size(), chainRow));
        Chain(page, cat, bouts, title, chainRow);
    };
    chain(e.ladders[0], page.say(T::Repechage).arg(QLatin1Char('A')));
    chain(e.ladders[1], page.say(T::Repechage).arg(QLatin1Char('B')));
    if (e.bronze)
        chain({e.bronze}, page.say(T::BronzeBout));
    Placings(page, cat, placings);
}

void CategoryInfo(Page &page, const Cat &cat)
{
    const StoredCategory &c = *cat.stored;
    QStringList info;
    if (c.draw)
        info << page.say(T::FormatLabel).arg(FormatName(page, c.draw->format));
    // With a draw, the lines that are not byes are counted, so 8 lines with 3 byes give 5 entries.
    // Before the draw it is the entries that have not withdrawn.
    info << page.say(T::EntriesCount).arg(c.draw ? c.draw->lines.size() - std::count(c.draw->lines.begin(), c.draw->lines.end(), Bye)
                                                  : std::count_if(c.entries.begin(), c.entries.end(),
                                                                  [](const EntryRow &e) { return !e.withdrawn; }));
    Paragraph(page, info.join(QStringLiteral("   ·   ")), 9);
}

void BracketsSheet(Page &page, const Cat &cat)
{
    page.begin(cat.stored->category.name);
    CategoryInfo(page, cat);
    const Bracket *br = cat.bracket();
    // The page is begun before this test, so a category without a bracket still gets a page that
    // says so.
    if (!br) {
        Paragraph(page, page.say(T::NotDrawn), 10, false, true);
        return;
    }
    page.y += page.pt(4);
    switch (br->draw().format) {
    case Format::RoundRobin:
        PoolSheet(page, cat, *br);
        break;
    case Format::Repechage:
    case Format::OneBronze:
        // An elimination with fewer than two lines has no bout to draw and is reported like a
        // walkover.
        if (br->draw().lines.size() >= 2) {
            EliminationSheet(page, cat, *br);
            break;
        }
        [[fallthrough]];
    case Format::Walkover:
        // The sole contestant is named as winner; a draw without lines leaves just the category's
        // information on the page.
        if (!br->draw().lines.empty())
            Paragraph(page, page.say(T::NoBoutWinner).arg(EntryLine(cat, br->draw().lines.front())), 11, true);
        break;
    case Format::Final:
    case Format::BestOfThree:
        // At most a few bouts between two contestants need no tree; a table and the placings tell
        // it all.
        BoutsTable(page, cat, br->bouts(), T::FinalBouts);
        Placings(page, cat, br->placings());
        break;
    }
}

// ---- The draw sheet ---------------------------------------------------------------------------

// What the stored draw could not keep apart, by the draw's own rule: one club (then one
// country) in a first-round bout, then in a quarter.
std::vector<DrawClash> Clashes(const Cat &cat, const Draw &draw)
{
    std::vector<DrawClash> clashes;
    // Other formats have no halves or quarters in which to keep entries apart, so there is nothing
    // to report.
    if (!isElimination(draw.format))
        return clashes;
    const int size = int(draw.lines.size());
    const auto list = [&](Apart where, int group, Shared what) {
        for (int lo = 0; lo + group <= size; lo += group) {
            // A map keeps the names in order, so the same draw prints its clashes in the same
            // sequence each time.
            std::map<QString, std::vector<int>> together;
            for (int line = lo; line < lo + group; ++line) {
                const EntryRow *e = cat.entry(draw.lines[std::size_t(line)]);
                // Names are compared trimmed but otherwise exactly, capitals included. Byes and
                // entries without a club or country give an empty key and clash with no one.
                const QString key = e ? (what == Shared::Club ? e->club : e->country).trimmed() : QString();
                if (!key.isEmpty())
                    together[key].push_back(e->id);
            }
            for (auto &[name, ids] : together)
                if (ids.size() > 1)
                    clashes.push_back({where, what, name.toStdString(), ids});
        }
    };
    list(Apart::FirstBout, 2, Shared::Club);
    list(Apart::FirstBout, 2, Shared::Country);
    // With 4 lines a quarter would be a single line, so quarters are looked at from 8 lines on.
    if (size >= 8) {
        list(Apart::Quarter, std::max(size / 4, 2), Shared::Club);
        list(Apart::Quarter, std::max(size / 4, 2), Shared::Country);
    }
    return clashes;
}

void DrawSheet(Page &page, const Cat &cat)
{
    page.begin(cat.stored->category.name);
    CategoryInfo(page, cat);
    const StoredCategory &c = *cat.stored;
    // Tests the stored draw and not the bracket, as everything on this sheet comes from the draw
    // and the entries.
    if (!c.draw) {
        Paragraph(page, page.say(T::NotDrawn), 10, false, true);
        return;
    }
    const Draw &draw = *c.draw;
    {
        // The seed in a typewriter face, so that 0 and O, 1 and l are told apart when typed back.
        page.need(18);
        // An empty argument takes the placeholder out and leaves the label, whose measured width
        // then tells where the seed begins in its own face.
        const QString label = page.say(T::DrawSeed).arg(QString());
        const QFont f = page.font(10, true);
        page.write(QRectF(0, page.y, page.width(), page.pt(16)), label, f);
        QFont mono = f;
        mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        mono.setStyleHint(QFont::TypeWriter);
        const qreal at = page.textWidth(label, f) + page.pt(4);
        page.write(QRectF(at, page.y, page.width() - at, page.pt(16)), SeedText(draw.seed), mono);
        page.y += page.pt(20);
    }
    const bool elimination = isElimination(draw.format);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < draw.lines.size(); ++i) {
        const EntryRow *e = cat.entry(draw.lines[i]);
        if (!e) {
            // Three cells for five columns; Table leaves the club and country blank.
            Row bye{{QString::number(i + 1), QString(), page.say(T::Bye)}};
            bye.italic = true;
            rows.push_back(bye);
            continue;
        }
        rows.push_back(Row{{QString::number(i + 1), e->seed > 0 ? QString::number(e->seed) : QString(), e->name, e->club,
                            e->country.trimmed().toUpper()}});
    }
    Table(page,
          {{page.say(elimination ? T::Line : T::Position), 0.8, Qt::AlignRight},
           {page.say(T::Seed), 0.8, Qt::AlignRight},
           {page.say(T::Name), 4},
           {page.say(T::Club), 3.2},
           {page.say(T::Country), 1.2}},
          rows);
    if (!elimination)
        return;
    Paragraph(page, page.say(T::ClashesHeading), 10, true);
    const std::vector<DrawClash> clashes = Clashes(cat, draw);
    if (clashes.empty())
        Paragraph(page, page.say(T::NoClashes), 9, false, true);
    for (const DrawClash &clash : clashes) {
        QStringList names;
        for (int id : clash.entries)
            names << cat.name(id);
        // All four texts go into one arg() call, which fills the places in a single pass. Chained
        // calls could take a % and digit inside a club's name for a place of their own.
        Paragraph(page,
                  page.say(T::ClashLine)
                      .arg(QString::fromStdString(clash.name),
                           page.say(clash.what == Shared::Club ? T::ClashClub : T::ClashCountry),
                           page.say(clash.where == Apart::FirstBout ? T::ClashFirstBout : T::ClashQuarter),
                           names.join(QStringLiteral(", "))),
                  9);
    }
}

// ---- Results, medals, certificates ------------------------------------------------------------

void ResultsSheet(Page &page, const std::vector<Cat> &cats)
{
    page.begin(QString());
    if (cats.empty())
        Paragraph(page, page.say(T::NoCategories), 10, false, true);
    // Categories follow one another on the same pages. Room is asked for the heading and up to
    // four placings at a time: 30 + 64 + 16 = 110 points. A longer table breaks by itself.
    for (const Cat &cat : cats) {
        const Bracket *br = cat.bracket();
        const std::vector<Placing> placings = br ? br->placings() : std::vector<Placing>{};
        // A category's heading never stands alone at the foot of a page.
        page.need(30 + 16 * qreal(std::min<std::size_t>(placings.size(), 4)) + 16);
        page.y += page.pt(4);
        Paragraph(page, cat.stored->category.name, 12, true);
        if (br)
            Paragraph(page, FormatName(page, br->draw().format), 8, false, true);
        if (placings.empty()) {
            // With a bracket but no placings the category has not ended; without a bracket it has
            // not been drawn.
            Paragraph(page, page.say(br ? T::NotEnded : T::NotDrawn), 9, false, true);
            continue;
        }
        std::vector<Row> rows;
        // The row's second field sets it bold for places 1 to 3.
        for (const Placing &p : placings) {
            const EntryRow *e = cat.entry(p.entry);
            rows.push_back(Row{{QStringLiteral("%1.").arg(p.place), e ? e->name : QString(), e ? e->club : QString(),
                                e ? e->country.trimmed().toUpper() : QString()},
                               p.place <= 3});
        }
        Table(page,
              {{page.say(T::Place), 0.9, Qt::AlignRight},
               {page.say(T::Name), 4},
               {page.say(T::Club), 3.2},
               {page.say(T::Country), 1.2}},
              rows, 10);
    }
}

// Works on the stored categories themselves, since MedalTable counts across all of them together.
// A table without rows is skipped, and if both are empty the page says that nothing has ended.
void MedalsSheet(Page &page, const std::vector<StoredCategory> &chosen)
{
    using namespace tournamentdb;
    page.begin(QString());
    bool any = false;
    for (const MedalsBy by : {MedalsBy::Club, MedalsBy::Country}) {
        const std::vector<MedalRow> table = MedalTable(chosen, by);
        if (table.empty())
            continue;
        any = true;
        page.need(60);
        Paragraph(page, page.say(by == MedalsBy::Club ? T::ByClub : T::ByCountry), 12, true);
        std::vector<Row> rows;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const MedalRow &m = table[i];
            // Equal counts share a rank.
            std::size_t rank = i;
            // Walks up while the row above has the same three counts. Rows of 2-1-0, 1-0-0, 1-0-0
            // and 0-1-0 get ranks 1, 2, 2 and 4. This relies on equal rows standing next to each
            // other in the table.
            while (rank > 0 && std::tie(table[rank - 1].gold, table[rank - 1].silver, table[rank - 1].bronze)
                                   == std::tie(m.gold, m.silver, m.bronze))
                --rank;
            rows.push_back(Row{{QStringLiteral("%1.").arg(rank + 1), m.name.isEmpty() ? QStringLiteral("-") : m.name,
                                QString::number(m.gold), QString::number(m.silver), QString::number(m.bronze),
                                QString::number(m.total())}});
        }
        Table(page,
              {{page.say(T::Rank), 1, Qt::AlignRight},
               {page.say(by == MedalsBy::Club ? T::Club : T::Country), 5},
               {page.say(T::Gold), 1.1, Qt::AlignRight},
               {page.say(T::Silver), 1.1, Qt::AlignRight},
               {page.say(T::Bronze), 1.1, Qt::AlignRight},
               {page.say(T::Total), 1.2, Qt::AlignRight}},
              rows, 10);
    }
    if (!any)
        Paragraph(page, page.say(T::NothingEnded), 10, false, true);
}

void Certificate(Page &page, const Cat &cat, const Placing &p)
{
    // A bare page, so the frame and the fixed heights below are measured from the top edge of the
    // printable area.
    page.begin(QString(), true);
    QPainter &painter = page.painter();
    // bottom() leaves out the footer strip; adding it back gives the full height for the frame.
    const qreal w = page.width(), h = page.bottom() + page.pt(FooterPt);
    // A double frame: plain, and it prints on any printer.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, page.pt(2.5)));
    painter.drawRect(QRectF(page.pt(6), page.pt(6), w - page.pt(12), h - page.pt(12)));
    painter.setPen(QPen(Qt::black, page.pt(0.8)));
    painter.drawRect(QRectF(page.pt(12), page.pt(12), w - page.pt(24), h - page.pt(24)));

    const EntryRow *e = cat.entry(p.entry);
    const qreal inner = w - page.pt(60);
    // Places a line at a fixed height in points, without the cursor. A missing club and country
    // therefore leave a gap and do not pull the later lines up.
    const auto centred = [&](qreal atPt, qreal sizePt, const QString &text, bool bold, bool italic = false) {
        page.write(QRectF(page.pt(30), page.pt(atPt), inner, page.pt(sizePt * 1.6)), text, page.font(sizePt, bold, italic),
                   Qt::AlignCenter);
    };
    centred(130, 18, page.heading().tournament, true);
    centred(200, 40, page.say(T::CertificateTitle), true);
    centred(320, 30, e ? e->name : QString(), true);
    if (e) {
        QStringList more;
        if (!e->club.trimmed().isEmpty())
            more << e->club.trimmed();
        if (!e->country.trimmed().isEmpty())
            more << e->country.trimmed().toUpper();
        centred(372, 14, more.join(QStringLiteral(" · ")), false);
    }
    centred(440, 32, page.say(T::PlaceText).arg(p.place), true);
    centred(520, 16, page.say(T::CategoryLabel).arg(cat.stored->category.name), false);
    centred(650, 12, page.date(), false, true);
}

QString Title(int language, TournamentSheet sheet)
{
    const auto say = [language](const lang::Tri &t) { return lang::say(t, language); };
    switch (sheet) {
    case TournamentSheet::Brackets:
        return say(T::BracketsTitle);
    case TournamentSheet::Draw:
        return say(T::DrawTitle);
    case TournamentSheet::Results:
        return say(T::ResultsTitle);
    case TournamentSheet::Medals:
        return say(T::MedalsTitle);
    case TournamentSheet::Certificates:
        return say(T::CertificateTitle);
    }
    // Reached only with a value outside the enum. The switch has no default, so compilers that
    // check enum switches can point out a new sheet without a title.
    return {};
}

} // namespace

// Sixteen hexadecimal digits in capitals, padded with zeros: 255 gives 00000000000000FF. The fixed
// length makes a dropped digit show when the seed is copied by hand.
QString SeedText(std::uint64_t seed) { return QStringLiteral("%1").arg(qulonglong(seed), 16, 16, QLatin1Char('0')).toUpper(); }

// Returns false, with the reason in *error if one was passed, when the device cannot be painted
// on. A sheet with nothing to show is still a success and prints a page saying so.
bool PrintTournamentSheet(QPagedPaintDevice &device, TournamentSheet sheet,
                          const std::vector<tournamentdb::StoredCategory> &categories, const SheetHeading &heading,
                          int language, QString *error, const QList<int> &categoryIds)
{
    // Set before painting begins, so that the first page has it too. A4 less 12 mm on each side
    // leaves 186 by 273 mm, about 527 by 774 points.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    // An empty list of ids means all categories. The sheets follow the order of `categories`, not
    // that of the ids.
    std::vector<StoredCategory> chosen;
    for (const StoredCategory &c : categories)
        if (categoryIds.isEmpty() || categoryIds.contains(c.category.id))
            chosen.push_back(c);
    // Filled only once `chosen` is complete: a Cat points into its elements, and a vector that
    // grew afterwards would move them.
    std::vector<Cat> cats;
    for (const StoredCategory &c : chosen)
        cats.emplace_back(c);

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = lang::say(T::PrinterFailed, language);
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    Page page(device, painter, heading, language, Title(language, sheet));
    switch (sheet) {
    case TournamentSheet::Brackets:
    case TournamentSheet::Draw:
        // The loop below begins a page per category, so without categories a page has to be begun
        // here for the message.
        if (cats.empty()) {
            page.begin(QString());
            Paragraph(page, page.say(T::NoCategories), 10, false, true);
        }
        for (const Cat &cat : cats)
            sheet == TournamentSheet::Brackets ? BracketsSheet(page, cat) : DrawSheet(page, cat);
        break;
    case TournamentSheet::Results:
        ResultsSheet(page, cats);
        break;
    case TournamentSheet::Medals:
        MedalsSheet(page, chosen);
        break;
    case TournamentSheet::Certificates:
        // One certificate for each placing the bracket gives, category by category; a category
        // without a bracket adds none.
        for (const Cat &cat : cats)
            if (const Bracket *br = cat.bracket())
                for (const Placing &p : br->placings())
                    Certificate(page, cat, p);
        // No page has been begun, so no certificate was due; one page says so instead of a blank
        // sheet.
        if (page.number() == 0) {
            page.begin(QString());
            Paragraph(page, page.say(T::NothingEnded), 10, false, true);
        }
        break;
    }
    painter.end();
    return true;
}

} // namespace pelmar::sheets
