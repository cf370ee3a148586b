/*
 * Turns the bytes of a registrations CSV into entries, bad rows and duplicates in one pass. The
 * first non-blank line is the header: it settles the separator and, through MatchEntryColumn,
 * where each known column stands. Each later non-blank row is split and checked, then either kept
 * as an entry or listed as bad with the first problem found. A spreadsheet, an absent header or a
 * missing required column ends the work before a row is read.
 */
#include "tournamentdb/EntryImport.h"

#include "bout/BoutCard.h"
#include "platform/CsvText.h"
#include "tournament/BoutList.h"

#include <QHash>

#include <algorithm>

namespace pelmar::tournamentdb {

namespace {
// Folded, as FoldHeader writes them.
constexpr const char *SeedWords[] = {"seed", "seeding", "seeded", "kiemeles", "kiemelt", "setzung", "gesetzt", "setzplatz"};
} // namespace

bool MatchEntryColumn(const QString &header, EntryColumn *column)
{
    ContestantField field;
    if (MatchContestantField(header, &field)) {
        *column = field == ContestantField::Name   ? EntryColumn::Name
                  : field == ContestantField::Club ? EntryColumn::Club
                                                   : EntryColumn::Country;
        return true;
    }
    BoutColumn bout;
    // Of the bout list's columns only the category counts here; a header matching another one goes
    // on to the seed words.
    if (MatchBoutColumn(header, &bout) && bout == BoutColumn::Category) {
        *column = EntryColumn::Category;
        return true;
    }
    const QString f = FoldHeader(header);
    if (std::any_of(std::begin(SeedWords), std::end(SeedWords), [&f](const char *w) { return f == QLatin1String(w); })) {
        *column = EntryColumn::Seed;
        return true;
    }
    return false;
}

EntryListParse ParseEntryList(const QByteArray &bytes)
{
    EntryListParse result;
    if (IsSpreadsheetFile(bytes)) {
        result.spreadsheet = true;
        return result;
    }
    const QString text = DecodeCsvText(bytes, &result.encoding);
    CsvLines lines(text);
    QStringView line;
    QStringList fields;
    bool found = false;
    while (!found && lines.next(&line))
        found = !line.trimmed().isEmpty();
    // The separator guessed from the header is stored as it is passed on, because the rows below
    // are split with it too. A header that cannot be split counts as none.
    if (!found || !SplitCsvLine(line, result.separator = GuessCsvSeparator(line), &fields)) {
        result.noHeader = true;
        return result;
    }
    const int columns = int(fields.size());
    QList<int> columnOf(EntryColumnCount, -1);
    for (int i = 0; i < columns; ++i) {
        EntryColumn c;
        if (MatchEntryColumn(fields[i], &c)) {
            // When two headers mean the same column, the leftmost one supplies the values.
            if (columnOf[int(c)] < 0)
                columnOf[int(c)] = i;
        } else if (!fields[i].isEmpty()) {
            result.ignored << fields[i];
        }
    }
    for (EntryColumn c : {EntryColumn::Name, EntryColumn::Category})
        if (columnOf[int(c)] < 0)
            result.missing << c;
    if (!result.missing.isEmpty())
        return result;

    QHash<QString, int> firstOf; // category and name, plain -> 1 + index into duplicates
    QHash<QString, int> rowOf;   // the same key -> the first row's index into entries
    auto plain = [](const QString &s) { return s.simplified().toCaseFolded(); };
    while (lines.next(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        auto bad = [&](EntryProblem problem) { result.bad.append({lines.number(), problem, line.toString()}); };
        if (!SplitCsvLine(line, result.separator, &fields)) {
            bad(EntryProblem::BrokenQuoting);
            continue;
        }
        // Cuts empty fields at the end, but only down to the header's width: with 3 columns
        // "a;b;c;;" shrinks from 5 fields to 3, while "a;b;c;;d" keeps 5 and is refused.
        while (fields.size() > columns && fields.last().isEmpty())
            fields.removeLast();
        if (fields.size() > columns) {
            bad(EntryProblem::TooManyFields);
            continue;
        }
        if (std::any_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.size() > MaxCsvFieldLength; })) {
            bad(EntryProblem::TooLong);
            continue;
        }
        // A row may be shorter than the header: a column it does not reach reads as empty, like
        // one the header lacks.
        auto field = [&](EntryColumn c) {
            const int i = columnOf[int(c)];
            return i >= 0 && i < fields.size() ? WithoutControls(fields[i]).simplified() : QString();
        };
        ImportedEntry e{lines.number(), field(EntryColumn::Category), field(EntryColumn::Name),
                        field(EntryColumn::Club), field(EntryColumn::Country), 0};
        if (e.name.isEmpty()) {
            bad(EntryProblem::NoName);
            continue;
        }
        if (e.category.isEmpty()) {
            bad(EntryProblem::NoCategory);
            continue;
        }
        const QString seed = field(EntryColumn::Seed);
        if (!seed.isEmpty()) {
            // toInt() returns 0 for text it cannot read, so without ok such a cell would pass as
            // not seeded.
            bool ok = false;
            e.seed = seed.toInt(&ok);
            if (!ok || e.seed < 0 || e.seed > 8) { // 0, as some sheets write it: not seeded
                bad(EntryProblem::BadSeed);
                continue;
            }
        }
        const QString key = plain(e.category) + QChar(u'\x1f') + plain(e.name);
        const auto first = rowOf.constFind(key);
        if (first == rowOf.constEnd()) {
            rowOf.insert(key, int(result.entries.size()));
        } else {
            int &dup = firstOf[key];
            if (dup == 0) {
                const ImportedEntry &f = result.entries[*first];
                result.duplicates.append({f.category, f.name, {f.line}});
                dup = int(result.duplicates.size());
            }
            result.duplicates[dup - 1].lines << e.line;
        }
        result.entries.append(e);
    }
    return result;
}

} // namespace pelmar::tournamentdb
