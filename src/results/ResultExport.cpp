/*
 * Turns a list of results into CSV bytes or an HTML sheet, and prints that sheet. The CSV keeps
 * the order it is given and passes each value through CsvField. The sheet is grouped by category
 * or area, sorted within each group by BoutBefore, and built as one table per group from the cell
 * helpers; PrintResultsSheet lays out that same HTML. Texts from a result are escaped on their way
 * into the HTML, by the helpers or where they are inserted, and a new cell must do the same.
 */
#include "results/ResultExport.h"

#include "lang/ResultTexts.h"

#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace pelmar {

namespace {

// A cell as a spreadsheet must read it back.
QString CsvField(QString text)
{
    // A spreadsheet may take a cell starting with one of these as a formula. An apostrophe in
    // front makes it text, but numbers stay as they are: "-5" is unchanged, while "=1+2" becomes
    // "'=1+2".
    static const QString risky = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && risky.contains(text.front())) {
        bool number = false;
        text.toDouble(&number);
        if (!number)
            text.prepend(QLatin1Char('\''));
    }
    // Semicolons are quoted too, since spreadsheets in some regions split on them, and so are
    // texts with blanks at either end, which could otherwise be lost. Quotes inside are doubled:
    // 6" becomes "6""".
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text != text.trimmed())
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

// Results come from the database in UTC; here they are shown in this machine's time zone. An
// invalid time gives an empty cell.
QString Time(const QDateTime &t) { return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }

QString DecidedText(const BoutResult &r, int language)
{
    // The order must match lang::results::DecidedBy, since the position found here picks the text
    // there. A new word goes in the same place in both.
    static const QStringList names{QStringLiteral("points"), QStringLiteral("penalty"), QStringLiteral("shikkaku"),
                                   QStringLiteral("time"), QStringLiteral("draw"), QStringLiteral("referees"),
                                   QStringLiteral("correction")};
    const int i = int(names.indexOf(r.decidedBy));
    // A word not in the list is shown as stored rather than dropped.
    return i < 0 ? r.decidedBy : lang::say(lang::results::DecidedBy[size_t(i)], language);
}

// Bout numbers in the order of numbers (9 before 10), with what follows a number ("12a")
// and texts that are no number after them.
bool BoutBefore(const BoutResult *a, const BoutResult *b)
{
    // Splits "12a" into the number 12 and the rest "a"; a text that does not start with digits
    // does not match at all. The order that results is 9, 10, 12, 12a, final.
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d+)(.*)$"));
    const QRegularExpressionMatch x = lead.match(a->boutNumber), y = lead.match(b->boutNumber);
    // Only one of the two starts with a number, and that one goes first.
    if (x.hasMatch() != y.hasMatch())
        return x.hasMatch();
    if (x.hasMatch()) {
        const qulonglong nx = x.captured(1).toULongLong(), ny = y.captured(1).toULongLong();
        if (nx != ny)
            return nx < ny;
        // An empty rest sorts before any other, so "12" precedes "12a". "07" and "7" count as
        // equal here and go by decision time.
        if (x.captured(2) != y.captured(2))
            return x.captured(2) < y.captured(2);
    } else if (a->boutNumber != b->boutNumber) {
        return a->boutNumber < b->boutNumber;
    }
    // Equal bouts give false both ways, as sorting requires; the stable sort then leaves them in
    // the order they came.
    return a->decidedAt < b->decidedAt;
}

// The score cell: SHIRO's score first, as the columns stand. After Shikkaku the board's
// "08"/"00" goes beside it; elsewhere the board's texts differ only in form ("00").
QString ScoreCell(const BoutResult &r)
{
    QString text = (r.shiroScore + QLatin1Char(':') + r.akaScore).toHtmlEscaped();
    if (r.decidedBy == QLatin1String("shikkaku") && (!r.shiroBoard.isEmpty() || !r.akaBoard.isEmpty())) {
        // A side without a board text shows its score instead: scores 8 and 0 with only "08" from
        // the board give 8:0 (08:0).
        const QString shiro = r.shiroBoard.isEmpty() ? r.shiroScore : r.shiroBoard;
        const QString aka = r.akaBoard.isEmpty() ? r.akaScore : r.akaBoard;
        text += QStringLiteral(" <small>(%1)</small>").arg((shiro + QLatin1Char(':') + aka).toHtmlEscaped());
    }
    return text;
}

// One penalty ("SHIRO J-1") a line, never broken inside (the cell is not wrapped).
QString PenaltiesCell(const QString &penalties)
{
    // Each part is escaped before joining, because the line breaks put between them must stay
    // markup. "SHIRO J-1, AKA J-2" gives two lines.
    QStringList each = penalties.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (QString &p : each)
        p = p.toHtmlEscaped();
    return each.join(QStringLiteral("<br>"));
}

QString FighterCell(const QString &name, const QString &club, const QString &country)
{
    // Club and country share a smaller second line; when one is empty no stray comma is left, and
    // when both are, the line is omitted.
    QString text = name.toHtmlEscaped();
    QStringList more;
    if (!club.isEmpty())
        more << club.toHtmlEscaped();
    if (!country.isEmpty())
        more << country.toHtmlEscaped();
    if (!more.isEmpty())
        text += QStringLiteral("<br><small>") + more.join(QStringLiteral(", ")) + QStringLiteral("</small>");
    return text;
}

} // namespace

// header and row are two lists matched only by position, so a new column goes at the end of both.
QByteArray ResultsCsv(const QList<BoutResult> &results)
{
    const QStringList header{
        QStringLiteral("tournament"), QStringLiteral("area"), QStringLiteral("category"), QStringLiteral("bout_number"),
        QStringLiteral("shiro_name"), QStringLiteral("shiro_club"), QStringLiteral("shiro_country"),
        QStringLiteral("aka_name"), QStringLiteral("aka_club"), QStringLiteral("aka_country"), QStringLiteral("winner"),
        QStringLiteral("decided_by"), QStringLiteral("shiro_score"), QStringLiteral("aka_score"),
        QStringLiteral("penalties"), QStringLiteral("bout_type"), QStringLiteral("match_time"),
        QStringLiteral("extension"), QStringLiteral("clock_at_end"), QStringLiteral("started_at"),
        QStringLiteral("decided_at"), QStringLiteral("console_id"), QStringLiteral("bout_id"), QStringLiteral("story"),
        // Added last, so columns read by position stay where they were.
        QStringLiteral("shiro_board"), QStringLiteral("aka_board"), QStringLiteral("warning_time"),
        QStringLiteral("extension_time")};
    QString out = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const BoutResult &r : results) {
        // The bout type is written as 3 when the stored value is 1 and as 1 for any other value.
        const QStringList row{r.tournament, r.area, r.category, r.boutNumber, r.shiroName, r.shiroClub, r.shiroCountry,
                              r.akaName, r.akaClub, r.akaCountry, r.winner, r.decidedBy, r.shiroScore, r.akaScore,
                              r.penalties, QString::number(r.boutType == 1 ? 3 : 1), r.matchTime,
                              r.extension ? QStringLiteral("1") : QStringLiteral("0"), r.clockAtEnd,
                              Time(r.startedAt), Time(r.decidedAt), r.consoleId, r.boutId, r.story,
                              r.shiroBoard, r.akaBoard, r.warningTime, r.extensionTime};
        QStringList cells;
        for (const QString &cell : row)
            cells << CsvField(cell);
        out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The three bytes in front are the UTF-8 byte order mark, by which spreadsheet programs
    // recognise the encoding and read accented names correctly.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QString ResultsSheetHtml(const QList<BoutResult> &results, SheetGrouping by, int language, const QDate &date)
{
    using namespace lang::results;
    // Already escaped, so what it returns goes straight into the HTML; escaping it again would
    // show the entities as text.
    const auto say = [language](const lang::Tri &t) { return lang::say(t, language).toHtmlEscaped(); };
    // Groups in name order; the bouts of a group by their numbers.
    QMap<QString, QList<const BoutResult *>> groups;
    // The first tournament name found in the list, used for groups in which no bout has one.
    QString tournament;
    for (const BoutResult &r : results) {
        // The groups hold pointers into results, which is neither copied nor changed here, so they
        // stay valid until the function returns. Bouts with an empty category or area form a group
        // of their own, which sorts first.
        groups[by == SheetGrouping::Category ? r.category : r.area] << &r;
        if (tournament.isEmpty())
            tournament = r.tournament;
    }
    for (QList<const BoutResult *> &bouts : groups)
        std::stable_sort(bouts.begin(), bouts.end(), BoutBefore);

    QString html = QStringLiteral("<html><body>");
    bool first = true;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        // The group's own tournament; a bout typed without one takes the day's.
        QString name;
        for (const BoutResult *r : g.value())
            if (name.isEmpty())
                name = r->tournament;
        if (name.isEmpty())
            name = tournament;
        // The break comes before each group but the first, so the print does not begin with a
        // blank page.
        html += first ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always;\">");
        first = false;
        html += QStringLiteral("<p style=\"font-size: 16pt; font-weight: bold;\">%1</p>")
                    .arg(name.isEmpty() ? say(SheetTitle) : say(SheetTitle) + QStringLiteral(" – ") + name.toHtmlEscaped());
        // All values go in with one arg call, which does not look for places inside inserted text.
        // Chained calls could take a "%3" typed into a category for a place to fill.
        html += QStringLiteral("<p><b>%1:</b> %2 &nbsp; &nbsp; %3</p>")
                    .arg(say(by == SheetGrouping::Category ? SheetCategory : SheetArea), g.key().toHtmlEscaped(),
                         date.toString(QStringLiteral("yyyy.MM.dd.")));
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
        // The column shows whichever of area and category the sheet is not grouped by. The nine
        // widths below add up to 100 percent, so widening one means narrowing another.
        const QString other = say(by == SheetGrouping::Category ? SheetArea : SheetCategory);
        // The names get the room; the rest is short.
        const std::pair<QString, int> heads[] = {{say(SheetBout), 4},        {other, 11},           {QStringLiteral("SHIRO"), 18},
                                                 {QStringLiteral("AKA"), 18}, {say(SheetWinner), 7}, {say(SheetScore), 12},
                                                 {say(SheetDecided), 10},     {say(SheetPenalties), 13}, {say(SheetTime), 7}};
        // A heading is one word or two and is never broken inside: its column is made as wide.
        for (const auto &[head, percent] : heads)
            html += QStringLiteral("<th align=\"left\" width=\"%1%\" style=\"white-space: nowrap;\">%2</th>")
                        .arg(percent)
                        .arg(head);
        html += QStringLiteral("</tr>");
        for (const BoutResult *r : g.value()) {
            // Anything but "shiro" or "aka" is shown as a draw, an empty winner included.
            const QString winner = r->winner == QLatin1String("shiro") ? QStringLiteral("SHIRO")
                                   : r->winner == QLatin1String("aka") ? QStringLiteral("AKA")
                                                                       : say(SheetDraw);
            // Numbers, the winner, the score, the penalties and the time are short and read whole.
            html += QStringLiteral("<tr><td style=\"white-space: nowrap;\">%1</td><td>%2</td><td>%3</td><td>%4</td>"
                                   "<td style=\"white-space: nowrap;\"><b>%5</b></td><td style=\"white-space: nowrap;\">%6</td>"
                                   "<td>%7</td><td style=\"white-space: nowrap;\">%8</td><td style=\"white-space: nowrap;\">%9</td></tr>")
                        .arg(r->boutNumber.toHtmlEscaped(),
                             (by == SheetGrouping::Category ? r->area : r->category).toHtmlEscaped(),
                             FighterCell(r->shiroName, r->shiroClub, r->shiroCountry),
                             FighterCell(r->akaName, r->akaClub, r->akaCountry), winner,
                             ScoreCell(*r),
                             DecidedText(*r, language).toHtmlEscaped(), PenaltiesCell(r->penalties),
                             r->decidedAt.isValid() ? r->decidedAt.toLocalTime().toString(QStringLiteral("HH:mm")) : QString());
        }
        html += QStringLiteral("</table></div>");
    }
    // Without results there are no groups, and the page is an empty body.
    return html + QStringLiteral("</body></html>");
}

// True means that the printer could be started and the sheet was handed to it, not that paper came
// out.
bool PrintResultsSheet(QPrinter &printer, const QList<BoutResult> &results, SheetGrouping by, int language,
                       const QDate &date)
{
    QTextDocument doc;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    doc.setDefaultFont(font);
    doc.setHtml(ResultsSheetHtml(results, by, language, date));
    {
        // A printer that cannot start says so here rather than printing nothing quietly.
        QPainter probe;
        // QTextDocument::print returns nothing, so a failure to start has to be found out
        // beforehand.
        if (!probe.begin(&printer))
            return false;
        // A device takes one painter at a time, so the probe must end before doc.print opens its
        // own.
        probe.end();
    }
    // No page size is set on doc, so print fits the layout to the printer's own page.
    doc.print(&printer);
    return true;
}

} // namespace pelmar
