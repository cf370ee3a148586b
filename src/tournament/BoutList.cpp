/*
 * Turns the bytes of a CSV draw into bout entries and keeps the decided ones marked through
 * restarts and new imports. ParseBoutList matches the header to columns through MatchBoutColumn
 * and then fills one card per row. SerializeBoutList and DeserializeBoutList convert the whole
 * list, while DoneLine and ApplyDoneMarks handle single decisions by position, so marks must be
 * applied to the list with the same id and the same order. CarryDoneMarks compares cards by key
 * instead, because a new import may reorder the rows. No file is opened here; callers pass and
 * receive bytes.
 */
#include "tournament/BoutList.h"

#include "platform/CsvText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace pelmar {

namespace {

// A header is compared with these words only after FoldHeader, and as a whole, so an entry must be
// spelled exactly in the folded form or it matches nothing.
struct Word {
    const char *folded;
    BoutColumn column;
};
// Names of the columns that belong to no contestant.
constexpr Word BoutWords[] = {
    {"verseny", BoutColumn::Tournament},     {"versenynev", BoutColumn::Tournament},
    {"tournament", BoutColumn::Tournament},  {"turnier", BoutColumn::Tournament},
    {"event", BoutColumn::Tournament},       {"competition", BoutColumn::Tournament},
    {"tatami", BoutColumn::Area},            {"area", BoutColumn::Area},
    {"kuzdoter", BoutColumn::Area},          {"flache", BoutColumn::Area},
    {"flaeche", BoutColumn::Area},           {"matte", BoutColumn::Area},
    {"kategoria", BoutColumn::Category},     {"category", BoutColumn::Category},
    {"kategorie", BoutColumn::Category},     {"class", BoutColumn::Category},
    {"merkozes", BoutColumn::BoutNumber},    {"merkozesszam", BoutColumn::BoutNumber},
    {"sorszam", BoutColumn::BoutNumber},     {"bout", BoutColumn::BoutNumber},
    {"boutnumber", BoutColumn::BoutNumber},  {"boutno", BoutColumn::BoutNumber},
    {"boutnr", BoutColumn::BoutNumber},      {"match", BoutColumn::BoutNumber},
    {"matchnumber", BoutColumn::BoutNumber}, {"matchno", BoutColumn::BoutNumber},
    {"kampf", BoutColumn::BoutNumber},       {"kampfnummer", BoutColumn::BoutNumber},
    {"kampfnr", BoutColumn::BoutNumber},     {"nr", BoutColumn::BoutNumber},
    {"no", BoutColumn::BoutNumber},          {"number", BoutColumn::BoutNumber},
    {"szam", BoutColumn::BoutNumber},
};
// A contestant's column is a side word followed by a field word ("shiro", "shironev",
// "akaclub", "weissverein").
constexpr const char *ShiroWords[] = {"shiro", "ao", "white", "feher", "weiss"};
constexpr const char *AkaWords[] = {"aka", "red", "piros", "rot"};
using Field = ContestantField;
struct FieldWord {
    const char *folded;
    Field field;
};
// The empty word makes a bare side word the name column: "aka" leaves nothing after its prefix and
// becomes AkaName. MatchContestantField turns away an empty header first, so there this entry
// matches nothing.
constexpr FieldWord FieldWords[] = {
    {"", Field::Name},          {"nev", Field::Name},          {"name", Field::Name},
    {"versenyzo", Field::Name}, {"contestant", Field::Name},   {"fighter", Field::Name},
    {"kampfer", Field::Name},   {"kaempfer", Field::Name},     {"teilnehmer", Field::Name},
    {"klub", Field::Club},      {"club", Field::Club},         {"egyesulet", Field::Club},
    {"verein", Field::Club},    {"dojo", Field::Club},         {"team", Field::Club},
    {"orszag", Field::Country}, {"orszagkod", Field::Country}, {"country", Field::Country},
    {"countrycode", Field::Country}, {"land", Field::Country}, {"nation", Field::Country},
    {"nationalitat", Field::Country}, {"nat", Field::Country}, {"ioc", Field::Country},
};

// Gives a pointer into the card itself, so one switch serves both reading and writing by column
// number. The callers loop below BoutColumnCount and dereference without a null check, so a new
// column needs a case here as well as a higher count.
QString *slot(BoutCard &card, BoutColumn column)
{
    switch (column) {
    case BoutColumn::Tournament: return &card.tournament;
    case BoutColumn::Area: return &card.area;
    case BoutColumn::Category: return &card.category;
    case BoutColumn::BoutNumber: return &card.boutNumber;
    case BoutColumn::ShiroName: return &card.shiro.name;
    case BoutColumn::ShiroClub: return &card.shiro.club;
    case BoutColumn::ShiroCountry: return &card.shiro.country;
    case BoutColumn::AkaName: return &card.aka.name;
    case BoutColumn::AkaClub: return &card.aka.club;
    case BoutColumn::AkaCountry: return &card.aka.country;
    }
    return nullptr;
}

} // namespace

// Whole-header words are tried first, then the SHIRO prefixes, then the AKA ones. `column` is
// written only when the result is true.
bool MatchBoutColumn(const QString &header, BoutColumn *column)
{
    const QString f = FoldHeader(header);
    if (f.isEmpty())
        return false;
    for (const Word &w : BoutWords)
        if (f == QLatin1String(w.folded)) {
            *column = w.column;
            return true;
        }
    // Splits the folded header into side and field: "akaclub" starts with "aka", the rest is
    // "club", so the caller's club column is chosen. The column triple comes from the caller,
    // which lets both sides share the loop.
    auto side = [&f, column](const auto &words, BoutColumn name, BoutColumn club, BoutColumn country) {
        for (const char *s : words) {
            const QLatin1String prefix(s);
            if (!f.startsWith(prefix))
                continue;
            // A prefix whose rest is no field word does not end the search; the loop goes on to
            // the next side word.
            const QStringView rest = QStringView(f).mid(prefix.size());
            for (const FieldWord &w : FieldWords)
                if (rest == QLatin1String(w.folded)) {
                    *column = w.field == Field::Name ? name : w.field == Field::Club ? club : country;
                    return true;
                }
        }
        return false;
    };
    return side(ShiroWords, BoutColumn::ShiroName, BoutColumn::ShiroClub, BoutColumn::ShiroCountry) ||
           side(AkaWords, BoutColumn::AkaName, BoutColumn::AkaClub, BoutColumn::AkaCountry);
}

// The whole folded header has to be a field word, with no side in front. `field` stays untouched
// when the result is false.
bool MatchContestantField(const QString &header, ContestantField *field)
{
    const QString f = FoldHeader(header);
    if (f.isEmpty())
        return false;
    for (const FieldWord &w : FieldWords)
        if (f == QLatin1String(w.folded)) {
            *field = w.field;
            return true;
        }
    return false;
}

// Works in stages: file kind, header line, column mapping, then rows. Each early return leaves
// `bouts` empty and sets what usable() looks at, so a caller can tell a refused file from one that
// merely has no good rows.
BoutListParse ParseBoutList(const QByteArray &bytes)
{
    BoutListParse result;
    // A workbook saved under a .csv name: zip (xlsx, ods) or the old binary format (xls).
    if (IsSpreadsheetFile(bytes)) {
        result.spreadsheet = true;
        return result;
    }
    const QString text = DecodeCsvText(bytes, &result.encoding);
    CsvLines lines(text);

    QStringView line;
    QStringList fields;
    // The header: the first line with anything on it.
    bool found = false;
    while (lines.next(&line))
        if (!line.trimmed().isEmpty()) {
            found = true;
            break;
        }
    if (!found) {
        result.noHeader = true;
        return result;
    }
    // The separator is guessed from the header line alone and then holds for every row.
    result.separator = GuessCsvSeparator(line);
    // A header that cannot be split names no columns, so it is reported the same way as a file
    // without one.
    if (!SplitCsvLine(line, result.separator, &fields)) {
        result.noHeader = true;
        return result;
    }
    const int columns = int(fields.size());
    // Maps each BoutColumn to its position in the file, or -1 when the header does not name it. A
    // header "nr;shiro;aka" gives BoutNumber 0, ShiroName 1 and AkaName 2.
    QList<int> columnOf(BoutColumnCount, -1);
    for (int i = 0; i < columns; ++i) {
        BoutColumn c;
        if (MatchBoutColumn(fields[i], &c)) {
            // The first header for a column wins. A second one is not read, and it is not listed
            // as ignored either.
            if (columnOf[int(c)] < 0)
                columnOf[int(c)] = i;
        } else if (!fields[i].isEmpty()) {
            // An unnamed column is not reported, but it still counts in `columns`, so its fields
            // do not make a row too long.
            result.ignored << fields[i];
        }
    }
    for (BoutColumn c : {BoutColumn::ShiroName, BoutColumn::AkaName})
        if (columnOf[int(c)] < 0)
            result.missing << c;
    if (!result.missing.isEmpty())
        return result;

    int ordinal = 0;
    while (lines.next(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        // The row's text is copied here because `line` is a view that the next read replaces.
        auto bad = [&](RowProblem problem) { result.bad.append({lines.number(), problem, line.toString()}); };
        if (!SplitCsvLine(line, result.separator, &fields)) {
            bad(RowProblem::BrokenQuoting);
            continue;
        }
        // Empty fields past the header's end are a spreadsheet's trailing separators.
        while (fields.size() > columns && fields.last().isEmpty())
            fields.removeLast();
        // With three header columns, "1;A;B;;" splits into five fields and loses the two empty
        // ones, so it passes. "1;A;B;;x" keeps all five and is rejected.
        if (fields.size() > columns) {
            bad(RowProblem::TooManyFields);
            continue;
        }
        if (std::any_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.size() > MaxCsvFieldLength; })) {
            bad(RowProblem::TooLong);
            continue;
        }
        BoutEntry entry;
        entry.line = lines.number();
        // A row shorter than the header is accepted: a column past its end leaves the card's field
        // empty.
        for (int c = 0; c < BoutColumnCount; ++c)
            if (columnOf[c] >= 0 && columnOf[c] < fields.size())
                *slot(entry.card, BoutColumn(c)) = fields[columnOf[c]];
        // Cleaning comes before the name check, so a name left empty by it is rejected as NoNames.
        const bool cleaned = StripControls(&entry.card);
        if (entry.card.shiro.name.isEmpty() || entry.card.aka.name.isEmpty()) {
            bad(RowProblem::NoNames);
            continue;
        }
        if (cleaned)
            result.cleaned << lines.number();
        // Counts good rows only, so a rejected row uses up no number: good, bad, good are numbered
        // 1 and 2.
        ++ordinal;
        // Without a number column the bouts are numbered in the order of the file.
        if (columnOf[int(BoutColumn::BoutNumber)] < 0)
            entry.card.boutNumber = QString::number(ordinal);
        result.bouts.append(entry);
    }
    return result;
}

namespace {
// Letter case and spacing aside.
QString plain(const QString &text) { return text.simplified().toCaseFolded(); }
// The unit separator between the parts keeps category "1" with number "23" apart from category
// "12" with number "3".
QString numberKey(const BoutCard &c) { return plain(c.category) + QChar(u'\x1f') + plain(c.boutNumber); }
// Clubs, countries, tournament and area are left out, so correcting one of them does not make it
// another bout. The sides count: the same two names swapped between SHIRO and AKA give a different
// key.
QString boutKey(const BoutCard &c)
{
    return numberKey(c) + QChar(u'\x1f') + plain(c.shiro.name) + QChar(u'\x1f') + plain(c.aka.name);
}
} // namespace

bool SameBout(const BoutCard &a, const BoutCard &b) { return boutKey(a) == boutKey(b); }

// Say bout 5 of a category was decided as A against B. A fresh bout 5 with A and B takes over the
// mark and the result id; a fresh bout 5 with A and C stays undone and its index goes to
// `conflicts`. That list is appended to, not cleared, and may be null.
int CarryDoneMarks(const QList<BoutEntry> &old, QList<BoutEntry> *fresh, QList<int> *conflicts)
{
    // By key, so two lists of thousands of bouts compare in one pass each.
    QHash<QString, int> done;
    QSet<QString> decidedNumbers;
    for (int i = 0; i < old.size(); ++i)
        if (old[i].done) {
            // For repeated keys the later insert replaces the earlier one, so the last decided
            // entry supplies the result id.
            done.insert(boutKey(old[i].card), i);
            decidedNumbers.insert(numberKey(old[i].card));
        }
    int kept = 0;
    for (int i = 0; i < fresh->size(); ++i) {
        BoutEntry &e = (*fresh)[i];
        const auto it = done.constFind(boutKey(e.card));
        if (it != done.constEnd()) {
            e.done = true;
            e.resultId = old[*it].resultId;
            ++kept;
        } else if (conflicts && decidedNumbers.contains(numberKey(e.card))) {
            conflicts->append(i);
        }
    }
    return kept;
}

int NextPendingBout(const QList<BoutEntry> &list)
{
    for (int i = 0; i < list.size(); ++i)
        if (!list[i].done)
            return i;
    return -1;
}

namespace {
// Indexed by BoutColumn, so the order must follow the enumeration. The names are also those in
// stored lists: a renamed key would make the old value read back as empty.
constexpr const char *Keys[BoutColumnCount] = {"tournament", "area",       "category", "bout",    "shiro",
                                               "shiroClub",  "shiroCountry", "aka",    "akaClub", "akaCountry"};
// Compared exactly on reading, so changing it makes every list stored under the present text
// unreadable.
constexpr const char *Format = "pelmar-bout-list-1";
} // namespace

// Rows are written in list order, which matters because DoneLine refers to a bout by its index.
QByteArray SerializeBoutList(const QList<BoutEntry> &list, const QString &id)
{
    QJsonArray rows;
    for (const BoutEntry &e : list) {
        QJsonObject o;
        // A copy, because slot() needs a card it may hand out for writing.
        BoutCard card = e.card;
        for (int c = 0; c < BoutColumnCount; ++c)
            o.insert(QLatin1String(Keys[c]), *slot(card, BoutColumn(c)));
        o.insert(QStringLiteral("line"), e.line);
        o.insert(QStringLiteral("done"), e.done);
        if (!e.resultId.isEmpty())
            o.insert(QStringLiteral("result"), e.resultId);
        rows.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(Format));
    root.insert(QStringLiteral("id"), id);
    root.insert(QStringLiteral("bouts"), rows);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The list is cleared before anything can fail, and `id` is written only once the format is
// accepted.
bool DeserializeBoutList(const QByteArray &bytes, QList<BoutEntry> *list, QString *id)
{
    list->clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value(QStringLiteral("format")).toString() != QLatin1String(Format))
        return false;
    if (id)
        *id = doc.object().value(QStringLiteral("id")).toString();
    // Qt's conversions turn a missing or wrongly typed value into an empty text, 0 or false. An
    // element that is no object still becomes an entry, so the indexes of those behind it do not
    // shift.
    for (const QJsonValue &v : doc.object().value(QStringLiteral("bouts")).toArray()) {
        const QJsonObject o = v.toObject();
        BoutEntry e;
        for (int c = 0; c < BoutColumnCount; ++c)
            *slot(e.card, BoutColumn(c)) = o.value(QLatin1String(Keys[c])).toString();
        e.line = o.value(QStringLiteral("line")).toInt();
        e.done = o.value(QStringLiteral("done")).toBool();
        e.resultId = o.value(QStringLiteral("result")).toString();
        // A list kept by an older version may hold control characters from its file.
        StripControls(&e.card);
        list->append(e);
    }
    return true;
}

// Id "ab", index 4 and result "r7" give "ab 4 r7" and a line break. A result id must hold no
// space, since ApplyDoneMarks drops a line with more than two words after the id.
QByteArray DoneLine(const QString &id, int index, const QString &resultId)
{
    QByteArray line = id.toLatin1() + ' ' + QByteArray::number(index);
    if (!resultId.isEmpty())
        line += ' ' + resultId.toLatin1();
    return line + '\n';
}

void ApplyDoneMarks(const QByteArray &journal, const QString &id, QList<BoutEntry> *list)
{
    // A list without an id has nothing to tell its own lines by, so it takes no marks.
    if (id.isEmpty())
        return;
    const QByteArray prefix = id.toLatin1() + ' ';
    // split() returns at least one element even for an empty journal, so removeLast() below has
    // something to remove. "ab 1", a line break and "ab 2" mark only bout 1.
    QList<QByteArray> lines = journal.split('\n');
    // Only whole lines count: what follows the last line break is empty or cut short.
    lines.removeLast();
    for (const QByteArray &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        const QList<QByteArray> words = line.mid(prefix.size()).split(' ');
        bool ok = false;
        const int index = words[0].toInt(&ok);
        // An index outside the list is skipped, so a line that does not fit the list changes
        // nothing.
        if (!ok || index < 0 || index >= list->size() || words.size() > 2)
            continue;
        (*list)[index].done = true;
        // A replay's line comes later and names the same result; a line without one keeps
        // what the list knew.
        if (words.size() == 2 && !words[1].isEmpty())
            (*list)[index].resultId = QString::fromLatin1(words[1]);
    }
}

// Only builds the path; the folder is not created here. Qt derives it from the application's name,
// so that should be set before the first call.
QString BoutListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/BoutList.json");
}

} // namespace pelmar
