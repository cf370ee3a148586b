// Reading the registrations file: header names in three languages, every encoding the bout
// list reads, good rows kept with their fields, bad rows listed with their line numbers, and a
// name entered twice in one category reported.

#include "platform/Codepage1250.h"
#include "tournamentdb/EntryImport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace pelmar;
using namespace pelmar::tournamentdb;

namespace {

// Checks the registrations import from a single header cell up to whole files. Header texts go one
// at a time through MatchEntryColumn; whole files go as raw bytes through ParseEntryList, whose
// result carries the kept entries, the refused rows, the duplicates and the reasons a file is
// unusable. The large test builds its file and its expected lists side by side from one table,
// then parses the same text in three encodings. Line numbers are worked out from a row's place in
// that table, so the order of the rows matters.
TEST(TournamentDbImport, HeaderNamesFindTheirColumns)
{
    struct Case {
        const char *header;
        bool found;
        EntryColumn column;
    };
    const Case cases[] = {
        {"Név", true, EntryColumn::Name},          {"Name", true, EntryColumn::Name},
        {"Versenyző", true, EntryColumn::Name},    {"Teilnehmer", true, EntryColumn::Name},
        {"Egyesület", true, EntryColumn::Club},    {"Verein", true, EntryColumn::Club},
        {"Club", true, EntryColumn::Club},         {"Ország", true, EntryColumn::Country},
        {"Nation", true, EntryColumn::Country},    {"Country code", true, EntryColumn::Country},
        {"Kategória", true, EntryColumn::Category}, {"KATEGORIE", true, EntryColumn::Category},
        {"Seed", true, EntryColumn::Seed},         {"Kiemelés", true, EntryColumn::Seed},
        {"gesetzt", true, EntryColumn::Seed},
        // A bout list's side columns and near misses take nothing.
        {"Shiro név", false, {}},                  {"AKA club", false, {}},
        {"Seedling", false, {}},                   {"Megjegyzés", false, {}},
        {"", false, {}},                           {"Tatami", false, {}},
    };
    for (const Case &c : cases) {
        EntryColumn column = EntryColumn::Seed;
        const bool found = MatchEntryColumn(QString::fromUtf8(c.header), &column);
        EXPECT_EQ(found, c.found) << c.header;
        // The column is compared when a match was both wanted and found, so whatever an unmatched
        // header leaves in the variable is not tested.
        if (c.found && found)
            EXPECT_EQ(column, c.column) << c.header;
    }
}

TEST(TournamentDbImport, GoodRowsAreKeptAndBadRowsListedByLineInEveryEncoding)
{
    struct Row {
        const char *text;
        bool good;
        EntryProblem problem; // bad rows
        ImportedEntry want;   // good rows; the line is filled in below
    };
    // One field of 201 characters, which has to come back as TooLong. It is built at run time, so
    // its row is added after the table instead of standing in it.
    const QString tooLong = QString(201, u'x');
    const std::vector<Row> rows = {
        {"Kovács Éva;Budapest KC;HUN;Kumite -55;1;", true, {}, {0, "Kumite -55", "Kovács Éva", "Budapest KC", "HUN", 1}},
        {"Weiß Jürgen;  Dojo Wien ;AUT;Kumite -55;;x", true, {}, {0, "Kumite -55", "Weiß Jürgen", "Dojo Wien", "AUT", 0}},
        {"\"Szabó; ifj.\";\"Győr \"\"SE\"\"\";HUN;Kata;8", true, {}, {0, "Kata", "Szabó; ifj.", "Győr \"SE\"", "HUN", 8}},
        {"kovács   ÉVA;Pécs;HUN;kumite -55", true, {}, {0, "kumite -55", "kovács ÉVA", "Pécs", "HUN", 0}},
        {"Kovács Éva;Pécs;HUN;Kata", true, {}, {0, "Kata", "Kovács Éva", "Pécs", "HUN", 0}},
        {"Nagy Ádám;;;Kata;0", true, {}, {0, "Kata", "Nagy Ádám", "", "", 0}},
        {"Nagy Ádám;;;Kata;-1", false, EntryProblem::BadSeed, {}},
        {"Nagy Ádám;;;Kata;9", false, EntryProblem::BadSeed, {}},
        {"Nagy Ádám;;;Kata;első", false, EntryProblem::BadSeed, {}},
        {";Budapest KC;HUN;Kata;", false, EntryProblem::NoName, {}},
        {"Tóth Béla;Budapest KC;HUN;;", false, EntryProblem::NoCategory, {}},
        {"\"Tóth Béla;Budapest KC;HUN;Kata;", false, EntryProblem::BrokenQuoting, {}},
        {"Tóth Béla;Budapest KC;HUN;Kata;;;7", false, EntryProblem::TooManyFields, {}},
        {"", true, {}, {}}, // an empty line: skipped, still counted
        {"Tóth Béla;Budapest KC;HUN;Kata;2;;;", true, {}, {0, "Kata", "Tóth Béla", "Budapest KC", "HUN", 2}},
    };
    // Six columns, the last one unknown to the importer. A row may therefore run past six fields
    // if the extra ones are empty, as the last row of the table does, while a 7 in the seventh
    // field is refused.
    QString file = QStringLiteral("Név;Egyesület;Ország;Kategória;Kiemelés;Megjegyzés\r\n");
    QList<ImportedEntry> wantEntries;
    QList<BadEntryRow> wantBad;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = int(i) + 2;
        const QString text = QString::fromUtf8(rows[i].text);
        file += text + QStringLiteral("\r\n");
        if (rows[i].good && !text.isEmpty()) {
            ImportedEntry e = rows[i].want;
            e.line = line;
            wantEntries << e;
        } else if (!rows[i].good) {
            // A refused row is expected back as its whole text, quotes included, without the line
            // break.
            wantBad << BadEntryRow{line, rows[i].problem, text};
        }
    }
    file += QStringLiteral("Hosszú Név;") + tooLong + QStringLiteral(";HUN;Kata;\r\n");
    wantBad << BadEntryRow{int(rows.size()) + 2, EntryProblem::TooLong,
                           QStringLiteral("Hosszú Név;") + tooLong + QStringLiteral(";HUN;Kata;")};

    struct Encoding {
        const char *name;
        QByteArray bytes;
    };
    // The encoder puts the byte order mark in front of the first text it encodes, so it is used
    // for this one file and not again.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The names are compared with the encoding the parser reports, so they must match its
    // spelling. The texts keep to letters Windows-1250 has; others could not come back equal from
    // that encoding.
    const Encoding encodings[] = {
        {"UTF-8", "\xEF\xBB\xBF" + file.toUtf8()},
        {"Windows-1250", EncodeWindows1250(file)},
        {"UTF-16", QByteArray(utf16(file))},
    };
    for (const Encoding &enc : encodings) {
        SCOPED_TRACE(enc.name);
        const EntryListParse got = ParseEntryList(enc.bytes);
        EXPECT_EQ(got.encoding, QLatin1String(enc.name));
        EXPECT_EQ(got.separator, u';');
        // Stops the whole test, so the encodings after a failing one are not tried.
        ASSERT_TRUE(got.usable());
        EXPECT_EQ(got.ignored, QStringList{QStringLiteral("Megjegyzés")});
        EXPECT_EQ(got.entries, wantEntries);
        EXPECT_EQ(got.bad, wantBad);
        // The same name in one category however it is written; the same name elsewhere is
        // someone else.
        const QList<DuplicateEntry> dup{{QStringLiteral("Kumite -55"), QStringLiteral("Kovács Éva"), {2, 5}}};
        EXPECT_EQ(got.duplicates, dup);
    }
}

TEST(TournamentDbImport, AFileThatCannotBeReadSaysWhy)
{
    // Each case sets out all three reasons, so a file refused for the wrong reason fails as well.
    // A file without a header, or a workbook, reports no missing columns.
    struct Case {
        const char *what;
        QByteArray bytes;
        bool noHeader, spreadsheet;
        QList<EntryColumn> missing;
    };
    const Case cases[] = {
        {"empty", "", true, false, {}},
        {"blank lines only", "\r\n  \n", true, false, {}},
        {"a workbook", QByteArray("PK\x03\x04", 4) + "rest", false, true, {}},
        {"no category", "Name,Club\nKiss,KC\n", false, false, {EntryColumn::Category}},
        {"no name", "Club,Category\nKC,Kata\n", false, false, {EntryColumn::Name}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EntryListParse got = ParseEntryList(c.bytes);
        EXPECT_EQ(got.noHeader, c.noHeader);
        EXPECT_EQ(got.spreadsheet, c.spreadsheet);
        EXPECT_EQ(got.missing, c.missing);
        EXPECT_FALSE(got.usable());
        // A row under an incomplete header, such as Kiss,KC without a category, is not kept in
        // part.
        EXPECT_TRUE(got.entries.isEmpty());
    }
    // Comma separated with only the two required columns is enough.
    const EntryListParse plain = ParseEntryList("Category,Name\nKata,Kiss Anna\n");
    ASSERT_TRUE(plain.usable());
    ASSERT_EQ(plain.entries.size(), 1);
    // Category stands before Name here, so the columns must be found by their headers and not by
    // position. The columns left out give empty texts and seed 0.
    EXPECT_EQ(plain.entries[0], (ImportedEntry{2, QStringLiteral("Kata"), QStringLiteral("Kiss Anna"), {}, {}, 0}));
}

} // namespace
