// The printed tournament sheets, read back from the PDF as text (poppler's pdftotext and
// pdfinfo): categories of every format drawn and played with the real bracket module, each
// name where the bracket puts it, the draw's seed as it is typed back, the placings, the
// medal table, one certificate a placing, the three languages and a device that will not print.

#include "sheets/TournamentSheets.h"

#include "bracket/Draw.h"
#include "lang/SheetTexts.h"
#include "tournamentdb/Medals.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <bit>
#include <random>

#include <gtest/gtest.h>

using namespace pelmar;
using namespace pelmar::sheets;
using namespace pelmar::bracket;
using tournamentdb::EntryRow;
using tournamentdb::StoredCategory;

namespace {

// Shared by every print in these tests. The same date comes back as "2024. április 13.", "13 April
// 2024" or "13. April 2024" depending on the language, so a change here must be followed in those
// expected strings.
const SheetHeading Heading{QStringLiteral("Tavaszi Kupa 2024"), QDate(2024, 4, 13)};

// Text of a PDF, pages first..last (0: all), as laid out on the page.
QString PdfText(const QString &pdf, int first = 0, int last = 0)
{
    // With -layout the columns of a row stay together on one text line; the row patterns given to
    // HasLine rely on that.
    QStringList args{QStringLiteral("-layout")};
    // The page range is passed only when first is above 0; last has no effect without it.
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // waitForFinished is also false when the program could not be started. The marker text
    // returned then puts the cause into the message of the check that fails on it.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count from pdfinfo's "Pages:" line. A timeout or output without that line gives -1, which
// can never equal a number of placings.
int PdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int Occurrences(const QString &text, const QString &word)
{
    // The word is escaped and held between word boundaries, so AkiX01 would not be counted inside
    // a longer name such as AkiX012. The iterator moves on only through it.next() in the loop
    // header; without it the loop would not end.
    int n = 0;
    for (auto it = QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word))).globalMatch(text);
         it.hasNext(); it.next())
        ++n;
    return n;
}

bool HasLine(const QString &text, const QString &pattern)
{
    // MultilineOption lets ^ and $ match at each line of the text instead of only at its ends. The
    // pattern goes in unescaped, which suits entry names made of letters and digits.
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

// Plays every ready bout: some walkovers, pool draws now and then, scores and penalties.
void Play(Bracket &b, std::mt19937 &rng)
{
    // One bout is settled per pass. The limit stops a bracket that keeps offering ready bouts;
    // MakeCategory's check of ended() then reports it as unfinished.
    for (int guard = 0; guard < 1000; ++guard) {
        const BracketBout *ready = nullptr;
        // Searched from the start on each pass, since settling one bout can make another ready.
        for (const BracketBout &x : b.bouts())
            if (x.state == BoutState::Ready) {
                ready = &x;
                break;
            }
        if (!ready)
            return;
        // Copied because ready points into the bracket's own list, and the bracket is changed
        // below while the bout's number and entries are still needed.
        const BracketBout bout = *ready;
        const bool aWins = rng() % 2;
        // About one bout in nine. The generator is called in a fixed order, so the same seed
        // replays the same tournament; adding or moving a call changes the results of each case.
        if (rng() % 9 == 0) {
            ASSERT_EQ(b.walkover(bout.number, aWins ? bout.entryA : bout.entryB), Refusal::None);
            continue;
        }
        Result r;
        // low is 0 to 2 and high 3 to 6, so the winner's score is always the greater one. A draw
        // uses low for both sides.
        const int low = int(rng() % 3), high = 3 + int(rng() % 4);
        r.penalties = {int(rng() % 3), int(rng() % 3)};
        // Only pool bouts may be drawn here. The stage is tested first, so bouts of other stages
        // do not use up a random number.
        if (bout.stage == Stage::Pool && rng() % 5 == 0) {
            r.outcome = Outcome::Draw;
            r.score = {low, low};
        } else {
            r.winner = aWins ? bout.entryA : bout.entryB;
            r.score = aWins ? std::array<int, 2>{high, low} : std::array<int, 2>{low, high};
        }
        ASSERT_EQ(b.decide(bout.number, r), Refusal::None);
    }
}

// One run of SheetsByFormat: how many entries to make, what to ask of chooseFormat, and the seed,
// which drives both the draw and the play.
struct SheetCase {
    const char *name;
    int entries;
    FormatChoice choice;
    std::uint64_t seed;
};

// GoogleTest finds this overload through the type's namespace and shows the case's name in its
// output instead of the raw bytes of the struct.
void PrintTo(const SheetCase &s, std::ostream *os) { *os << s.name; }

// A category as the tournament's store gives it: entries by id, the draw without its clashes,
// the records, the bracket played out.
StoredCategory MakeCategory(int id, const QString &name, const QString &tag, int entries, const FormatChoice &choice,
                            std::uint64_t seed, bool play, std::vector<DrawClash> *clashes = nullptr, int clubCount = 5)
{
    StoredCategory c;
    c.category.id = id;
    c.category.name = name;
    c.category.choice = choice;
    std::vector<Entry> drawn;
    // Picked with i % clubCount, so clubCount must lie between 1 and 5, the length of this list.
    static const char *const clubs[] = {"Budo SE", "Kime Dojo", "Shotokan KK", "Tora Club", "Seiken"};
    static const char *const countries[] = {"HUN", "GER", "aut", "", "SVK", "CRO"};
    for (int i = 1; i <= entries; ++i) {
        EntryRow e;
        // Entry 3 of category 7 gets id 7003. Ids stay distinct between categories as long as a
        // category has fewer than 1000 entries.
        e.id = id * 1000 + i;
        e.categoryId = id;
        // The number is padded to two digits, as in AkiX03, and the tag keeps names of different
        // categories apart, so a search for one name cannot hit another category's entry.
        e.name = QStringLiteral("Aki%1%2").arg(tag).arg(i, 2, 10, QLatin1Char('0'));
        // Each seventh entry has no club, and the country list has an empty string as well, so
        // blank affiliations are drawn and printed too.
        e.club = i % 7 == 0 ? QString() : QString::fromUtf8(clubs[i % clubCount]);
        e.country = QString::fromUtf8(countries[i % 6]);
        // With eight entries or more the first four are seeded 1 to 4; 0 means unseeded.
        e.seed = entries >= 8 && i <= 4 ? i : 0;
        c.entries << e;
        drawn.push_back(Entry{e.id, e.name.toStdString(), e.club.toStdString(), e.country.toStdString(), e.seed});
    }
    Draw draw = makeDraw(drawn, chooseFormat(entries, choice), seed);
    // Has to be copied out before the clear below, or the caller would get an empty list.
    if (clashes)
        *clashes = draw.clashes;
    // A draw sheet that still lists clashes cannot have taken them from the stored draw. The
    // bracket is built from the cleared draw as well.
    draw.clashes.clear();
    c.draw = draw;
    c.bracket.emplace(draw);
    if (play) {
        // Only the low 32 bits of the seed go in: 0xFEDCBA9876543210 plays with 0x76543210, while
        // the draw has used the whole value.
        std::mt19937 rng{std::uint32_t(seed)};
        Play(*c.bracket, rng);
        EXPECT_TRUE(c.bracket->ended()) << name.toStdString();
    }
    // Taken after play, so the stored records agree with the bracket beside them.
    c.records = c.bracket->records();
    return c;
}

// How often the brackets sheet writes an entry's name: where it stands in the draw, again for
// each bout it wins in the tree (and once more on the page joining the parts of a bracket over
// 32 lines), in the repechage ladders or the bronze bout as it comes in and as it wins, in the
// bout tables of pools and finals, and once among the placings.
int ExpectedOnBrackets(const Bracket &b, int id)
{
    const std::vector<int> &lines = b.draw().lines;
    // An undecided bout has no result and a drawn one no winner to count, so both are ruled out
    // before winner() is compared.
    const auto wins = [&](const BracketBout &x) {
        return x.result && x.result->outcome != Outcome::Draw && x.winner() == id;
    };
    // Counts the entry's rows among the placings; 0 when it took no place.
    const auto placed = [&] {
        const auto p = b.placings();
        return int(std::count_if(p.begin(), p.end(), [&](const Placing &x) { return x.entry == id; }));
    };
    int n = 0;
    switch (b.draw().format) {
    case Format::Walkover:
        return 1;
    case Format::RoundRobin:
        n = 2; // the cross table and the standings
        [[fallthrough]];
    case Format::Final:
    case Format::BestOfThree:
        // A row of the bout table names both sides, and the winner once more unless the outcome is
        // NoBout. In a final, a winner with one placing comes to 1 + 1 + 1 = 3.
        for (const BracketBout &x : b.bouts())
            n += x.has(id) + (wins(x) && x.result->outcome != Outcome::NoBout);
        // A round robin's standings are already in the 2 it started with, so placings are added
        // only for the other two formats.
        return n + (b.draw().format == Format::RoundRobin ? 0 : placed());
    case Format::Repechage:
    case Format::OneBronze:
        break;
    }
    // The name on its line of the draw. From here on only the elimination formats are left.
    n = 1;
    // Each entry needs a line, so the cases with 33 and 40 entries are sure to go over 32.
    const bool joined = lines.size() > 32;
    // Remembers the first bout met for each of the two ladders; this relies on bouts() giving a
    // ladder's bouts in order.
    std::array<const BracketBout *, 2> firstOfLadder{};
    for (const BracketBout &x : b.bouts()) {
        switch (x.stage) {
        case Stage::Main:
        case Stage::Final:
            n += wins(x);
            // Thirty-two lines halve five times, 32, 16, 8, 4, 2, 1, so the winner of round 5 is
            // the one who comes out of a part and is written again on the joining page.
            n += joined && x.stage == Stage::Main && x.round == 5 && wins(x);
            break;
        case Stage::Repechage:
            if (!firstOfLadder[std::size_t(x.ladder)]) {
                firstOfLadder[std::size_t(x.ladder)] = &x;
                // entryA counts as coming in only in a ladder's first bout; in later bouts only
                // entryB does. An entryA of the first bout that wins there and in the next bout
                // adds 1 + 1 + 1 = 3.
                n += x.entryA == id;
            }
            n += (x.entryB == id) + wins(x);
            break;
        case Stage::Bronze:
            // The bronze winner adds 2, once coming in and once as the winner; the loser adds 1.
            n += (x.entryA == id) + (x.entryB == id) + wins(x);
            break;
        default:
            break;
        }
    }
    return n + placed();
}

// Prints real PDF files into a temporary folder that goes away with the fixture, so each parameter
// starts with an empty one.
class SheetsByFormat : public ::testing::TestWithParam<SheetCase> {
protected:
    QTemporaryDir dir;

    QString Print(TournamentSheet sheet, const std::vector<StoredCategory> &cats, int language = 1)
    {
        // A new number for each call, so the sheets printed within one test do not overwrite each
        // other.
        const QString file = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++printed_));
        QPdfWriter pdf(file);
        QString error;
        // An EXPECT because ASSERT macros cannot be used in a function that returns a value. The
        // writer is a local, so it is gone before the caller reads the file.
        EXPECT_TRUE(PrintTournamentSheet(pdf, sheet, cats, Heading, language, &error)) << error.toStdString();
        return file;
    }

private:
    int printed_ = 0;
};

TEST_P(SheetsByFormat, NamesSeedPlacingsAndCertificatesWhereTheBracketPutsThem)
{
    const SheetCase &param = GetParam();
    // A single category with id 7, so its entries are 7001 and up, named AkiX01 and up.
    const std::vector<StoredCategory> cats{
        MakeCategory(7, QStringLiteral("Kumite U21"), QStringLiteral("X"), param.entries, param.choice, param.seed, true)};
    const StoredCategory &c = cats.front();
    const Bracket &b = *c.bracket;
    const std::vector<Placing> placings = b.placings();
    // Without placings the results and certificates loops further down would run zero times and
    // prove nothing.
    ASSERT_FALSE(placings.empty());

    {
        SCOPED_TRACE("draw sheet");
        const QString text = PdfText(Print(TournamentSheet::Draw, cats));
        EXPECT_TRUE(text.contains(SeedText(param.seed))) << text.toStdString();
        // toULongLong gives 0 for text it cannot read, and no case has seed 0, so unreadable text
        // fails here. The Repechage16 seed has its top bit set and needs the full unsigned 64-bit
        // range.
        EXPECT_EQ(SeedText(param.seed).toULongLong(nullptr, 16), param.seed); // it reads back as the seed
        // Every line or position with its number, the seed where there is one, then the name.
        for (std::size_t i = 0; i < c.draw->lines.size(); ++i) {
            const int id = c.draw->lines[i];
            const auto e = std::find_if(c.entries.begin(), c.entries.end(), [&](const EntryRow &r) { return r.id == id; });
            // A line whose id belongs to no entry is skipped, but it still counts in the
            // numbering, since i + 1 is the line's own number.
            if (e == c.entries.end())
                continue;
            const QString seed = e->seed ? QStringLiteral("%1\\s+").arg(e->seed) : QString();
            EXPECT_TRUE(HasLine(text, QStringLiteral("^\\s*%1\\s+%2%3\\b").arg(i + 1).arg(seed, e->name)))
                << e->name.toStdString() << " on line " << i + 1 << "\n" << text.toStdString();
        }
    }
    {
        SCOPED_TRACE("brackets");
        const QString text = PdfText(Print(TournamentSheet::Brackets, cats));
        // An exact count, so a name left out and a name written once too often both fail.
        for (const EntryRow &e : c.entries)
            EXPECT_EQ(Occurrences(text, e.name), ExpectedOnBrackets(b, e.id)) << e.name.toStdString() << "\n"
                                                                                 << text.toStdString();
        // A pool's standings: place, name, then points, wins, draws, losses, scored, penalties.
        const std::vector<Standing> standings = b.standings();
        // The order of standings() is the expected order on paper, with i + 1 as the place. Where
        // there are no standings the loop checks nothing.
        for (std::size_t i = 0; i < standings.size(); ++i) {
            const Standing &s = standings[i];
            const auto e = std::find_if(c.entries.begin(), c.entries.end(), [&](const EntryRow &r) { return r.id == s.entry; });
            // The .* passes over whatever stands between name and points, while the $ ties the six
            // figures to the end of the row.
            EXPECT_TRUE(HasLine(text, QStringLiteral("^\\s*%1\\.\\s+%2\\b.*\\s%3\\s+%4\\s+%5\\s+%6\\s+%7\\s+%8\\s*$")
                                          .arg(i + 1)
                                          .arg(e->name)
                                          .arg(s.points)
                                          .arg(s.wins)
                                          .arg(s.draws)
                                          .arg(s.losses)
                                          .arg(QString::fromStdString(pointsText(s.scored)))
                                          .arg(s.penalties)))
                << e->name.toStdString() << "\n" << text.toStdString();
        }
    }
    {
        SCOPED_TRACE("results");
        const QString text = PdfText(Print(TournamentSheet::Results, cats));
        for (const Placing &p : placings) {
            const auto e = std::find_if(c.entries.begin(), c.entries.end(), [&](const EntryRow &r) { return r.id == p.entry; });
            // The number comes from the placing and not from its index, because two bronzes can
            // share a place.
            EXPECT_TRUE(HasLine(text, QStringLiteral("^\\s*%1\\.\\s+%2\\b").arg(p.place).arg(e->name)))
                << p.place << ". " << e->name.toStdString() << "\n" << text.toStdString();
        }
    }
    {
        SCOPED_TRACE("certificates");
        // Language 0 is Hungarian, hence "helyezés" and the Hungarian date below.
        const QString pdf = Print(TournamentSheet::Certificates, cats, 0);
        // One page per placing, asserted first because the loop reads the pages by number.
        ASSERT_EQ(PdfPages(pdf), int(placings.size()));
        for (std::size_t i = 0; i < placings.size(); ++i) {
            // Each page is read alone, so a name on a neighbouring certificate cannot satisfy the
            // check.
            const QString page = PdfText(pdf, int(i) + 1, int(i) + 1);
            const auto e = std::find_if(c.entries.begin(), c.entries.end(),
                                        [&](const EntryRow &r) { return r.id == placings[i].entry; });
            for (const QString &want : {e->name, QStringLiteral("%1. helyezés").arg(placings[i].place),
                                        QStringLiteral("Kumite U21"), Heading.tournament, QStringLiteral("2024. április 13.")})
                EXPECT_TRUE(page.contains(want)) << want.toStdString() << "\n" << page.toStdString();
        }
    }
}

// An empty choice keeps FormatChoice's defaults, and chooseFormat works from those and the entry
// count. The counts run from a lone entry to 33, the first that cannot fit on 32 lines. With no
// name generator the tests are numbered, and the case name shows through PrintTo.
INSTANTIATE_TEST_SUITE_P(Formats, SheetsByFormat,
                         ::testing::Values(SheetCase{"OneEntry", 1, {}, 0x11},
                                           SheetCase{"Final", 2, {}, 0x2222},
                                           SheetCase{"BestOfThree", 2, {Format::Repechage, true, true}, 0x3A3A},
                                           SheetCase{"Pool5", 5, {}, 0xC0FFEE5},
                                           SheetCase{"Repechage16", 16, {}, 0xFEDCBA9876543210ULL},
                                           SheetCase{"Repechage6", 6, {Format::Repechage, false, false}, 0x6},
                                           SheetCase{"OneBronze40", 40, {Format::OneBronze, true, false}, 0x4040},
                                           SheetCase{"Repechage33", 33, {}, 0x3333333333ULL}));

// The medal table over a tournament of several categories, some not ended: each club and
// country in the table's order with its counts, "-" for those without one.
TEST(Sheets, MedalTableListsEachClubAndCountryInOrder)
{
    std::vector<StoredCategory> cats;
    cats.push_back(MakeCategory(1, QStringLiteral("Kata A"), QStringLiteral("A"), 16, {}, 1, true));
    cats.push_back(MakeCategory(2, QStringLiteral("Kata B"), QStringLiteral("B"), 5, {}, 2, true));
    cats.push_back(MakeCategory(3, QStringLiteral("Kata C"), QStringLiteral("C"), 9, {Format::OneBronze, true, false}, 3, true));
    // Drawn but not played, so no result in it can bring a medal.
    cats.push_back(MakeCategory(4, QStringLiteral("Kata D"), QStringLiteral("D"), 12, {}, 4, false));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("medals.pdf"));
    {
        // The inner scope destroys the writer before pdftotext opens the file.
        QPdfWriter pdf(file);
        QString error;
        ASSERT_TRUE(PrintTournamentSheet(pdf, TournamentSheet::Medals, cats, Heading, 1, &error)) << error.toStdString();
    }
    const QString text = PdfText(file);
    for (const auto by : {tournamentdb::MedalsBy::Club, tournamentdb::MedalsBy::Country}) {
        // The expected rows come from MedalTable itself, so this checks how the table is printed,
        // not how medals are counted.
        const auto table = tournamentdb::MedalTable(cats, by);
        ASSERT_FALSE(table.empty());
        // The search starts at the heading of its own table, so rows of the club table cannot
        // stand in for country rows.
        qsizetype at = text.indexOf(by == tournamentdb::MedalsBy::Club ? QStringLiteral("By club") : QStringLiteral("By country"));
        ASSERT_GE(at, 0) << text.toStdString();
        for (const auto &row : table) {
            const QRegularExpression line(
                QStringLiteral("^\\s*\\d+\\.\\s+%1\\s+%2\\s+%3\\s+%4\\s+%5\\s*$")
                    .arg(QRegularExpression::escape(row.name.isEmpty() ? QStringLiteral("-") : row.name))
                    .arg(row.gold)
                    .arg(row.silver)
                    .arg(row.bronze)
                    .arg(row.total()),
                QRegularExpression::MultilineOption);
            const auto found = line.match(text, at);
            ASSERT_TRUE(found.hasMatch()) << row.name.toStdString() << "\n" << text.toStdString();
            // The next row is looked for only after this one, which turns the run of matches into
            // a check of the order.
            at = found.capturedEnd();
        }
    }
    // Category D is still being fought: its entries take nothing.
    for (const EntryRow &e : cats[3].entries)
        EXPECT_FALSE(text.contains(e.name));
}

// The draw sheet names what the draw could not keep apart, as the draw itself found it, and
// only the categories asked for are printed.
TEST(Sheets, DrawSheetListsTheDrawsClashesForTheChosenCategory)
{
    std::vector<DrawClash> clashes;
    std::vector<StoredCategory> cats;
    // The last argument leaves two clubs: even numbers get one, odd ones the other, except entry
    // 7, which has none.
    cats.push_back(MakeCategory(1, QStringLiteral("Open"), QStringLiteral("O"), 12, {}, 99, false, &clashes, 2));
    cats.push_back(MakeCategory(2, QStringLiteral("Juniors"), QStringLiteral("J"), 6, {}, 5, false));
    // The six even-numbered entries share a club, and six in four quarters put at least two into
    // the same one.
    ASSERT_FALSE(clashes.empty()); // two clubs among twelve cannot stand apart
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("draw.pdf"));
    {
        QPdfWriter pdf(file);
        QString error;
        // The final {1} picks by category id. Read as an index it would be Juniors, which the
        // checks at the end rule out.
        ASSERT_TRUE(PrintTournamentSheet(pdf, TournamentSheet::Draw, cats, Heading, 1, &error, {1}));
    }
    const QString text = PdfText(file);
    for (const DrawClash &clash : clashes) {
        QStringList names;
        // Category 1 has ids from 1001, so 1003 turns back into AkiO03.
        for (int id : clash.entries)
            names << QStringLiteral("AkiO%1").arg(id - 1000, 2, 10, QLatin1Char('0'));
        // Gives text of the form "Budo SE (club), in one quarter: AkiO02, AkiO04". The
        // four-argument arg() fills all places at once, so a percent sign in a name would not be
        // taken for another place.
        const QString want = QStringLiteral("%1 (%2), %3: %4")
                                 .arg(QString::fromStdString(clash.name),
                                      clash.what == Shared::Club ? QStringLiteral("club") : QStringLiteral("country"),
                                      clash.where == Apart::FirstBout ? QStringLiteral("in one first-round bout")
                                                                      : QStringLiteral("in one quarter"),
                                      names.join(QStringLiteral(", ")));
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    }
    // Just one heading, although the Juniors category is in the list handed over too.
    EXPECT_EQ(Occurrences(text, QStringLiteral("Could not be kept apart")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Juniors")));
    EXPECT_FALSE(text.contains(QStringLiteral("AkiJ01")));
}

// What the brackets sheet must contain in one language; the texts are UTF-8 and are converted with
// fromUtf8 before comparing.
struct LanguageCase {
    int language;
    const char *title, *format, *round, *date;
};

// Every sheet's words come in the chosen language.
TEST(Sheets, SheetsSpeakTheChosenLanguage)
{
    // Eight entries with the default choice give an elimination with repechage, the format that
    // all three rows below name.
    const std::vector<StoredCategory> cats{MakeCategory(1, QStringLiteral("Open"), QStringLiteral("L"), 8, {}, 8, true)};
    const LanguageCase cases[] = {
        {0, "Ágrajz", "kieséses, vigaszággal (két bronz)", "1. forduló", "2024. április 13."},
        {1, "Brackets", "elimination with repechage (two bronzes)", "Round 1", "13 April 2024"},
        {2, "Kampfbaum", "K.-o.-System mit Hoffnungsrunde (zwei Bronze)", "Runde 1", "13. April 2024"},
    };
    QTemporaryDir dir;
    for (const LanguageCase &l : cases) {
        SCOPED_TRACE(l.language);
        const QString file = dir.filePath(QStringLiteral("lang%1.pdf").arg(l.language));
        {
            QPdfWriter pdf(file);
            QString error;
            ASSERT_TRUE(PrintTournamentSheet(pdf, TournamentSheet::Brackets, cats, Heading, l.language, &error));
        }
        const QString text = PdfText(file);
        for (const char *want : {l.title, l.format, l.round, l.date})
            EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    }
}

TEST(Sheets, ADeviceThatWillNotOpenIsReported)
{
    // The folder does not exist, so the writer cannot open its file.
    QPdfWriter pdf(QStringLiteral("/nonexistent-folder/for/sheets.pdf"));
    QString error;
    EXPECT_FALSE(PrintTournamentSheet(pdf, TournamentSheet::Results, {}, Heading, 1, &error));
    // The message has to come in the language passed to the call, here 1.
    EXPECT_EQ(error, lang::say(lang::sheets::PrinterFailed, 1));
}

} // namespace
