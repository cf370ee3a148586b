#pragma once
// The registrations file: who enters which category, read from the CSV the organisers export,
// with the bout list's reading (encodings, separators, quoting, header names in three
// languages). Every row is judged on its own; a bad row is listed with its line number.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmar::tournamentdb {

enum class EntryColumn { Name, Club, Country, Category, Seed };
constexpr int EntryColumnCount = 5;

enum class EntryProblem {
    BrokenQuoting, // a quote left open, or text glued to a quoted field
    TooManyFields, // more non-empty fields than the header names
    NoName,
    NoCategory,
    BadSeed, // not a whole number from 0 (not seeded) to 8
    TooLong,
};

struct BadEntryRow {
    int line = 0;
    EntryProblem problem = EntryProblem::NoName;
    QString text; // the row as read
    bool operator==(const BadEntryRow &) const = default;
};

struct ImportedEntry {
    int line = 0;
    QString category, name, club, country;
    int seed = 0; // 0: not seeded
    bool operator==(const ImportedEntry &) const = default;
};

// One name entered more than once in one category (letter case and spacing aside): every
// row is kept, for the operator to decide.
struct DuplicateEntry {
    QString category, name; // as the first of the rows writes them
    QList<int> lines;
    bool operator==(const DuplicateEntry &) const = default;
};

struct EntryListParse {
    QString encoding;
    QChar separator = u',';
    QList<ImportedEntry> entries; // the good rows, in file order
    QList<BadEntryRow> bad;       // in file order
    QList<DuplicateEntry> duplicates; // in order of their first row
    QList<EntryColumn> missing;   // required columns the header does not name: nothing was read
    QStringList ignored;          // header names that map to no column
    bool noHeader = false;
    bool spreadsheet = false;
    bool usable() const { return !noHeader && !spreadsheet && missing.isEmpty(); }
};

// Pure: no files, no database.
EntryListParse ParseEntryList(const QByteArray &bytes);

// The column a header name stands for, if any ("Név", "Verein", "Kategorie", "Seed").
bool MatchEntryColumn(const QString &header, EntryColumn *column);

} // namespace pelmar::tournamentdb
