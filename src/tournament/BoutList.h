#pragma once
// The draw of bouts for this console: read from a CSV file the organisers export from their
// spreadsheet, kept in the user's data folder with a mark for every bout that was decided, so
// a restart of the console carries on where it stopped.

#include "bout/BoutCard.h"
#include "bout/BoutEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmar {

// Why a row of the file was left out.
enum class RowProblem {
    BrokenQuoting, // a quote left open at the end of the line, or text glued to a quoted field
    TooManyFields, // more non-empty fields than the header names (an unquoted separator in a name?)
    NoNames,       // a contestant's name is empty
    TooLong,       // a field longer than any name or club a board can show
};

struct BadRow {
    int line = 0;
    RowProblem problem = RowProblem::NoNames;
    QString text; // the row as read, for the operator to recognise it
    bool operator==(const BadRow &) const = default;
};

// The columns a bout list can have; only the two names are required.
enum class BoutColumn { Tournament, Area, Category, BoutNumber, ShiroName, ShiroClub, ShiroCountry, AkaName, AkaClub,
                        AkaCountry };
constexpr int BoutColumnCount = 10;

struct BoutListParse {
    QString encoding;         // "UTF-8", "Windows-1250" or "UTF-16", as the bytes were read
    QChar separator = u',';   // ',', ';' or a tab
    QList<BoutEntry> bouts;   // the good rows, in file order
    QList<BadRow> bad;        // the rows left out, in file order
    QList<BoutColumn> missing; // required columns the header does not name: nothing was read
    QStringList ignored;      // header names that map to no column
    bool noHeader = false;    // the file holds no header row at all
    bool spreadsheet = false; // a spreadsheet's own file (xlsx, xls), not text: nothing was read
    QList<int> cleaned;       // lines of good rows whose control characters were taken out
    bool usable() const { return !noHeader && !spreadsheet && missing.isEmpty(); }
};

// Reads a bout list from the bytes of a CSV file: UTF-8 (with or without a byte order mark)
// or Windows-1250 (and UTF-16, as spreadsheets write "Unicode text"), comma or semicolon, a header row whose names are matched to the columns in
// Hungarian, English or German. Every row is judged on its own: a bad row is listed with its
// line number and skipped, the rest are kept. Pure: no files, no settings, no clock.
BoutListParse ParseBoutList(const QByteArray &bytes);

// The column a header name stands for, if any ("SHIRO név", "aka_club", "Kategorie"...).
bool MatchBoutColumn(const QString &header, BoutColumn *column);

// A contestant's field named without a side ("Name", "Verein", "Country"), as lists of
// contestants rather than of bouts name their columns.
enum class ContestantField { Name, Club, Country };
bool MatchContestantField(const QString &header, ContestantField *field);

// The same bout of a draw: the same category and bout number, and the same two contestants
// (letter case and spacing aside).
bool SameBout(const BoutCard &a, const BoutCard &b);
// A new import of the draw keeps what was decided: every bout of `fresh` that is a done bout of
// `old` is marked done with its result. Returns how many; `conflicts` gets the bouts of
// `fresh` whose category and number were decided in `old` with other contestants.
int CarryDoneMarks(const QList<BoutEntry> &old, QList<BoutEntry> *fresh, QList<int> *conflicts = nullptr);

// The first bout not done, or -1.
int NextPendingBout(const QList<BoutEntry> &list);

// The list as kept in the data folder, and back: written whole at an import, with an id of
// its own. Reading returns false (and leaves `list` empty) for bytes that are not a bout list.
QByteArray SerializeBoutList(const QList<BoutEntry> &list, const QString &id = QString());
bool DeserializeBoutList(const QByteArray &bytes, QList<BoutEntry> *list, QString *id = nullptr);
// A decision adds one line to a journal beside the list instead of writing the whole list
// again: the deciding click stays quick with any size of list. Lines of another list's id, and
// a line cut short by a crash, mark nothing.
// The line names the result the decision stored (none in journals of older versions).
QByteArray DoneLine(const QString &id, int index, const QString &resultId = QString());
void ApplyDoneMarks(const QByteArray &journal, const QString &id, QList<BoutEntry> *list);
// Where the list is kept; its journal is the same path with ".done" added.
QString BoutListPath();

} // namespace pelmar
