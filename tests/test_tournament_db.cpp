// The tournament kept in the results database: its schema brought up from nothing and from a
// results-only file, a whole tournament stored and every bracket the same after replay, records
// stored once whatever is resent, a started bout closing withdrawals and redraws, and a failed
// transaction leaving nothing behind; the same code on SQLite and on the PostgreSQL server.

#include "ResultServerFixture.h"

#include "bracket/Draw.h"
#include "results/ResultDb.h"
#include "tournamentdb/TournamentDb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace pelmar;
using namespace pelmar::tournamentdb;
using bracket::Bracket;
using bracket::BracketBout;
using bracket::Format;
using bracket::Outcome;
using bracket::Record;
using bracket::Refusal;
using bracket::Result;

namespace {

// One database the fixture runs against. The name also becomes the suffix of the test's name,
// where GoogleTest takes only letters, digits and underscores.
struct Backend {
    const char *name;
    bool server;
};

// GoogleTest finds this by argument-dependent lookup and uses it for failure messages and
// listings; without it a Backend is shown as raw bytes.
void PrintTo(const Backend &b, std::ostream *os) { *os << b.name; }

// Row count of a table, or -1 when the query fails, so that a missing table can never pass for an
// empty one.
int Count(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    // The table names here are the test's own constants.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// What a bracket shows, for comparing two brackets field by field.
void ExpectSameBracket(const Bracket &want, const Bracket &got, const QString &category)
{
    SCOPED_TRACE(category.toStdString());
    // The loop below indexes both lists with one counter, so the sizes have to agree first. A
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(want.bouts().size(), got.bouts().size());
    for (std::size_t i = 0; i < want.bouts().size(); ++i) {
        const BracketBout &a = want.bouts()[i], &b = got.bouts()[i];
        // Adds the bout's number to the category's trace, so a failed line says which bout of
        // which bracket differed.
        SCOPED_TRACE(a.number);
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.stage, b.stage);
        EXPECT_EQ(a.entryA, b.entryA);
        EXPECT_EQ(a.entryB, b.entryB);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.started, b.started);
        EXPECT_EQ(a.result, b.result);
    }
    // Bouts show only the current state; the records hold the way there, so two brackets that
    // reach the same result by different steps still differ here.
    EXPECT_EQ(want.records(), got.records());
    EXPECT_EQ(want.placings(), got.placings());
    EXPECT_EQ(want.ended(), got.ended());
}

// Gives each test a freshly migrated database, once per Backend, and helpers that keep two copies
// of a tournament: rows in the database and a Bracket in memory. The tests compare the two, so a
// helper must never build its Bracket from what was stored.
class TournamentResultStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    // Declared before db, so it is destroyed after it: the SQLite file's directory goes only once
    // the connection is gone. The server backend leaves it empty.
    QTemporaryDir dir;
    QSqlDatabase db;
    Side side = Side::Local;

    void SetUp() override
    {
        if (GetParam().server) {
            PELMAR_NEED_PG_SERVER();
            // The connection name has to be the one TearDown removes, whichever backend opened it.
            db = test::OpenServer(test::FreshServerDatabase(), QStringLiteral("tournament"));
            side = Side::Server;
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tournament"));
            db.setDatabaseName(dir.filePath(QStringLiteral("results.sqlite")));
            ASSERT_TRUE(db.open());
        }
        QString error;
        // A fatal failure in SetUp keeps the test body from running on a half-made schema;
        // TearDown still runs.
        ASSERT_TRUE(MigrateTournament(db, side, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        db.close();
        // Qt wants no live handle on a connection when it is removed, so the member is replaced by
        // an empty one first. This frees the name "tournament" for the next test's SetUp.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tournament"));
    }

    // Stores a category whose values depend on order, so that mixed-up rows or columns show in a
    // comparison. Order 3, for example, gives bout type 1, a match of 120003 ms, an extension of
    // 60003 ms, and both poolWhenSmall and bestOfThree set.
    CategoryRow category(const QString &name, bracket::Format preferred, int order)
    {
        CategoryRow c;
        c.name = name;
        c.boutType = order % 2;
        c.matchMs = 120000 + order;
        c.warningMs = 15000;
        c.extensionMs = 60000 + order;
        c.choice.preferred = preferred;
        c.choice.poolWhenSmall = order != 2;
        c.choice.bestOfThree = order == 3;
        c.order = order;
        QString error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
        // functions. StoreCategory writes the new id into c, which entries, draws and records then
        // refer to.
        EXPECT_TRUE(StoreCategory(db, &c, &error)) << error.toStdString();
        return c;
    }

    // Stores count entries for the category and returns them with the ids StoreEntry filled in.
    // The category must have been stored already, since its id goes into each row.
    QList<EntryRow> enter(const CategoryRow &c, int count)
    {
        QList<EntryRow> rows;
        for (int i = 0; i < count; ++i) {
            EntryRow e;
            e.categoryId = c.id;
            // Quotes and a statement in a name are only text.
            e.name = i == 0 ? QStringLiteral("O'Brien \"Rob\"'); DROP TABLE entries; --")
                            : c.name + QStringLiteral(" Kovács %1").arg(i);
            e.club = QStringLiteral("Club %1").arg(i % 3);
            e.country = i % 2 ? QStringLiteral("HUN") : QStringLiteral("AUT");
            // The first two entries are seeded 1 and 2, the rest carry 0 for unseeded.
            e.seed = i < 2 ? i + 1 : 0;
            QString error;
            EXPECT_TRUE(StoreEntry(db, &e, &error)) << error.toStdString();
            rows << e;
        }
        return rows;
    }

    // Draws, stores the draw, and returns a Bracket built from the same draw in memory. Nothing is
    // read back, which makes the returned bracket an independent yardstick for what the database
    // later gives.
    Bracket draw(const CategoryRow &c, const QList<EntryRow> &entries, std::uint64_t seed)
    {
        std::vector<bracket::Entry> list;
        for (const EntryRow &e : entries)
            list.push_back(e.entry());
        const bracket::Draw d =
            bracket::makeDraw(list, bracket::chooseFormat(int(list.size()), c.choice), seed);
        QString error;
        EXPECT_TRUE(StoreDraw(db, c.id, d, &error)) << error.toStdString();
        return Bracket(d);
    }

    // Stores the bracket's records not stored yet, each under its number.
    void sync(const CategoryRow &c, const Bracket &b, std::size_t *stored)
    {
        // Numbers start at 1 while the vector starts at 0: with *stored at 2 the next record is
        // records()[2], sent as number 3. The counter moves only after a successful append, so it
        // never counts a record that was not taken.
        for (; *stored < b.records().size(); ++*stored) {
            QString error;
            ASSERT_EQ(AppendRecord(db, c.id, int(*stored + 1), b.records()[*stored], &error), Append::Stored)
                << error.toStdString();
        }
    }

    // Fights every ready bout: started, then won by the higher id, every third by walkover,
    // every fifth of a pool drawn; each step stored as it happens.
    void playOut(const CategoryRow &c, Bracket &b, std::int64_t *clock, std::size_t *stored)
    {
        for (int n = 1;; ++n) {
            // Searched afresh each round, because deciding one bout can make later ones ready. The
            // loop ends when none is ready.
            const auto ready = std::find_if(b.bouts().cbegin(), b.bouts().cend(),
                                            [](const BracketBout &x) { return x.state == bracket::BoutState::Ready; });
            if (ready == b.bouts().cend())
                return;
            // A copy, since the iterator points into the bracket that start() is about to change.
            const BracketBout bout = *ready;
            // The caller's clock moves on 1000 with each step and is shared across categories, so
            // no two steps carry the same time.
            ASSERT_EQ(b.start(bout.number, *clock += 1000), Refusal::None);
            const int high = std::max(bout.entryA, bout.entryB);
            Refusal r;
            // The order of the tests matters at common multiples: bout 15 is a walkover, not a
            // draw. Bouts 5 and 10 are drawn, and only in a pool; elsewhere they are won like the
            // others.
            if (n % 3 == 0)
                r = b.walkover(bout.number, high, *clock += 1000);
            else if (n % 5 == 0 && bout.stage == bracket::Stage::Pool)
                r = b.decide(bout.number, Result{Outcome::Draw, 0, {2, 2}, {1, 0}}, *clock += 1000);
            else
                r = b.decide(bout.number, Result{Outcome::Win, high, {n % 4, 1}, {0, n % 2}}, *clock += 1000);
            // Stops the loop at a refusal, before anything of this bout is stored. On success
            // sync() finds two new records, the start and the decision.
            ASSERT_EQ(r, Refusal::None);
            sync(c, b, stored);
        }
    }
};

TEST_P(TournamentResultStoreTest, ATournamentLoadsBackAndEveryBracketReplaysTheSame)
{
    struct Plan {
        const char *name;
        Format preferred;
        int entries;
        // Seeds above the signed range are the hard case: 0xFFFFFFFFFFFFFFF1 read as a signed
        // 64-bit number is -15, yet must come back as the same unsigned value.
        std::uint64_t seed;
        bool correctFinal; // the last decided bout corrected afterwards
    };
    // An elimination with repechage and byes, a pool, one with a single bronze, a best of three,
    // a lone entry, and a category drawn but not fought; the seeds use all 64 bits.
    const Plan plans[] = {
        {"Kata U12", Format::Repechage, 11, 0xFFFFFFFFFFFFFFF1ull, true},
        {"Kumite -60", Format::Repechage, 5, 42, false},
        {"Kumite -67", Format::OneBronze, 7, 0x8000000000000000ull, true},
        {"Kumite +84", Format::Repechage, 2, 7, false},
        {"Veterans", Format::Repechage, 1, 1, false},
        {"Open", Format::RoundRobin, 5, 99, false},
    };
    // Three parallel lists: index i is the same category in each, and is also its sort order. The
    // comparison relies on LoadTournament returning categories in that order.
    std::vector<CategoryRow> categories;
    std::vector<QList<EntryRow>> entries;
    std::vector<Bracket> brackets;
    // Too large for 32 bits, so a time cut short on its way through the database would make the
    // records differ.
    std::int64_t clock = 1'700'000'000'000;
    for (const Plan &p : plans) {
        const int order = int(categories.size());
        categories.push_back(category(QString::fromUtf8(p.name), p.preferred, order));
        entries.push_back(enter(categories.back(), p.entries));
        brackets.push_back(draw(categories.back(), entries.back(), p.seed));
        if (order == int(std::size(plans)) - 1)
            break; // drawn only
        // Record numbers run separately in each category, so the count starts again at 0.
        std::size_t stored = 0;
        playOut(categories.back(), brackets.back(), &clock, &stored);
        if (p.correctFinal) {
            const BracketBout &last = brackets.back().bouts().back();
            // The former loser becomes the winner, so a replay that dropped the correction would
            // give other placings. The reason text carries a semicolon and a non-ASCII letter to
            // check that it is stored as plain text.
            ASSERT_EQ(brackets.back().correct(last.number, Result{Outcome::Win, last.loser(), {0, 0}, {}}, clock += 1000,
                                              "wrong flag raised; ü"),
                      Refusal::None);
            sync(categories.back(), brackets.back(), &stored);
        }
    }
    // A withdrawal after the draw of a category not fought yet.
    QString error;
    ASSERT_TRUE(WithdrawEntry(db, entries.back()[2].id, &error)) << error.toStdString();
    // Only the expected row is changed, not the bracket: withdrawing marks the entry and leaves
    // the draw as it stands, which the bracket comparison below confirms.
    entries.back()[2].withdrawn = true;

    const std::vector<StoredCategory> loaded = LoadTournament(db, &error);
    ASSERT_EQ(loaded.size(), categories.size()) << error.toStdString();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const StoredCategory &got = loaded[i];
        const CategoryRow &c = categories[i];
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(got.category.id, c.id);
        EXPECT_EQ(got.category.name, c.name);
        EXPECT_EQ(got.category.boutType, c.boutType);
        EXPECT_EQ(got.category.matchMs, c.matchMs);
        EXPECT_EQ(got.category.warningMs, c.warningMs);
        EXPECT_EQ(got.category.extensionMs, c.extensionMs);
        EXPECT_EQ(got.category.choice.preferred, c.choice.preferred);
        EXPECT_EQ(got.category.choice.poolWhenSmall, c.choice.poolWhenSmall);
        EXPECT_EQ(got.category.choice.bestOfThree, c.choice.bestOfThree);
        EXPECT_EQ(got.category.order, c.order);
        ASSERT_EQ(got.entries.size(), entries[i].size());
        for (qsizetype e = 0; e < got.entries.size(); ++e) {
            EXPECT_EQ(got.entries[e].id, entries[i][e].id);
            EXPECT_EQ(got.entries[e].name, entries[i][e].name);
            EXPECT_EQ(got.entries[e].club, entries[i][e].club);
            EXPECT_EQ(got.entries[e].country, entries[i][e].country);
            EXPECT_EQ(got.entries[e].seed, entries[i][e].seed);
            EXPECT_EQ(got.entries[e].withdrawn, entries[i][e].withdrawn);
        }
        // Both are optional and are dereferenced below, so they must be present, also for the
        // category that was only drawn.
        ASSERT_TRUE(got.draw && got.bracket);
        EXPECT_EQ(got.draw->seed, brackets[i].draw().seed);
        EXPECT_EQ(got.draw->format, brackets[i].draw().format);
        EXPECT_EQ(got.draw->lines, brackets[i].draw().lines);
        // -1 means that replay met no record the bracket refused.
        EXPECT_EQ(got.refusedRecord, -1);
        ExpectSameBracket(brackets[i], *got.bracket, c.name);
    }
    // The fought categories really were fought to the end, so the comparison above covers them.
    EXPECT_TRUE(loaded[0].bracket->ended());
    EXPECT_FALSE(loaded[0].bracket->placings().empty());
    // 11 + 5 + 7 + 2 + 1 + 5 entries. It also shows that the table outlived the DROP TABLE text in
    // the names.
    EXPECT_EQ(Count(db, QStringLiteral("entries")), 31);
}

TEST_P(TournamentResultStoreTest, ARecordIsStoredOnceWhateverIsSentAgain)
{
    const CategoryRow c = category(QStringLiteral("Kumite -55"), Format::Repechage, 0);
    const QList<EntryRow> entries = enter(c, 8);
    Bracket b = draw(c, entries, 5);
    std::size_t stored = 0;
    ASSERT_EQ(b.start(1, 10), Refusal::None);
    // Copied before the decision, so both contestants' ids stay at hand for the altered record
    // below.
    const BracketBout first = *b.bout(1);
    ASSERT_EQ(b.decide(1, Result{Outcome::Win, first.entryA, {2, 0}, {}}, 20), Refusal::None);
    sync(c, b, &stored);
    ASSERT_EQ(stored, 2u);

    // Same kind, bout and time as stored record 2, but the other contestant wins: the number alone
    // must not make it count as a resend.
    Record other = b.records()[1];
    other.result.winner = first.entryB;
    Record waiting; // a bout whose contestants are still to come
    waiting.kind = bracket::RecordKind::Started;
    waiting.bout = b.bouts().back().number;
    // A valid record, sent under the wrong numbers 4 and 0 first and under 3 at the end. As it is
    // accepted then, the earlier refusals can only come from the number.
    Record next;
    next.kind = bracket::RecordKind::Started;
    next.bout = 2;
    struct Case {
        const char *what;
        int sequence;
        Record record;
        Append want;
    };
    const Case cases[] = {
        {"the same record again", 2, b.records()[1], Append::AlreadyStored},
        {"the first again", 1, b.records()[0], Append::AlreadyStored},
        {"another record under a stored number", 2, other, Append::Refused},
        {"a gap", 4, next, Append::Refused},
        {"a record the bracket refuses", 3, waiting, Append::Refused},
        {"no number", 0, next, Append::Refused},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        QString error;
        EXPECT_EQ(AppendRecord(db, c.id, k.sequence, k.record, &error), k.want);
        // Checked after every case, so that neither a resend nor a refusal adds a row.
        EXPECT_EQ(Count(db, QStringLiteral("bracket_records")), 2);
    }
    QString error;
    EXPECT_EQ(AppendRecord(db, c.id, 3, next, &error), Append::Stored) << error.toStdString();
    const std::optional<StoredCategory> got = LoadCategory(db, c.id, &error);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->records.size(), 3u);
    EXPECT_EQ(got->records[0], b.records()[0]);
    EXPECT_EQ(got->records[1], b.records()[1]);
    EXPECT_EQ(got->records[2], next);
}

TEST_P(TournamentResultStoreTest, AStartedBoutClosesWithdrawalAndRedraw)
{
    const CategoryRow c = category(QStringLiteral("Kumite -75"), Format::Repechage, 0);
    const QList<EntryRow> entries = enter(c, 6);
    std::vector<bracket::Entry> list;
    for (const EntryRow &e : entries)
        list.push_back(e.entry());
    Bracket b = draw(c, entries, 1);
    QString error;
    // Before any bout: a redraw replaces the draw whole.
    const bracket::Draw redrawn = bracket::makeDraw(list, Format::Repechage, 2);
    // Guards the test itself: if seeds 1 and 2 gave the same lines, the checks after the redraw
    // would prove nothing.
    ASSERT_NE(redrawn.lines, b.draw().lines);
    ASSERT_TRUE(StoreDraw(db, c.id, redrawn, &error)) << error.toStdString();
    EXPECT_EQ(Count(db, QStringLiteral("draws")), 1);
    EXPECT_EQ(LoadCategory(db, c.id, &error)->draw->lines, redrawn.lines);
    // A draw naming an entry the category does not have.
    bracket::Draw foreign = redrawn;
    // No stored entry has this id. The draw must be turned down whole, leaving the previous one in
    // place.
    foreign.lines[0] = 9999;
    EXPECT_FALSE(StoreDraw(db, c.id, foreign, &error));
    EXPECT_EQ(LoadCategory(db, c.id, &error)->draw->lines, redrawn.lines);

    // The stored draw is now the redrawn one, so the bracket is rebuilt from it; records made on
    // the old bracket would not fit.
    b = Bracket(redrawn);
    const BracketBout *fought = nullptr;
    for (const BracketBout &x : b.bouts())
        if (x.state == bracket::BoutState::Ready && x.entryA > 0 && x.entryB > 0) {
            fought = &x;
            break;
        }
    ASSERT_TRUE(fought);
    // Kept by value, as fought points into the bracket that start() changes.
    const int inBout = fought->entryA;
    // An entry through to the next round on a bye has begun nothing.
    int elsewhere = 0;
    // Looks for an entry outside the chosen bout that has a bout closed with NoBout, which is a
    // bye. Any such entry will do; the last one found is kept.
    for (const EntryRow &e : entries)
        if (!fought->has(e.id) && std::any_of(b.bouts().cbegin(), b.bouts().cend(), [&](const BracketBout &x) {
                return x.has(e.id) && x.result && x.result->outcome == Outcome::NoBout;
            }))
            elsewhere = e.id;
    ASSERT_GT(elsewhere, 0);
    ASSERT_EQ(b.start(fought->number, 5), Refusal::None);
    std::size_t stored = 0;
    sync(c, b, &stored);

    // The start record stored just above is what closes these: a redraw is refused, as is
    // withdrawing a contestant of that bout, while the entry with the bye may still go.
    EXPECT_FALSE(StoreDraw(db, c.id, bracket::makeDraw(list, Format::Repechage, 3), &error));
    EXPECT_FALSE(WithdrawEntry(db, inBout, &error));
    EXPECT_TRUE(WithdrawEntry(db, elsewhere, &error)) << error.toStdString();
    const std::optional<StoredCategory> got = LoadCategory(db, c.id, &error);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->draw->lines, redrawn.lines);
    // Exactly one entry is withdrawn, so the refused withdrawal left no mark.
    for (const EntryRow &e : got->entries)
        EXPECT_EQ(e.withdrawn, e.id == elsewhere) << e.id;
}

TEST_P(TournamentResultStoreTest, AFailedTransactionLeavesTheDatabaseAsItWas)
{
    const CategoryRow c = category(QStringLiteral("Kata"), Format::Repechage, 0);
    const QList<EntryRow> entries = enter(c, 4);
    Bracket b = draw(c, entries, 3);
    ASSERT_EQ(b.start(1, 1), Refusal::None);
    std::size_t stored = 0;
    sync(c, b, &stored);
    // Decided in memory only, without sync(): record 2 exists in the bracket but not yet in the
    // database.
    ASSERT_EQ(b.decide(1, Result{Outcome::Win, b.bout(1)->entryB, {1, 0}, {}}, 2), Refusal::None);

    // The record goes in with the caller's next statement, which breaks a unique key.
    QString error;
    ASSERT_TRUE(db.transaction());
    // This variant works inside the transaction the caller opened, so its Stored is final only
    // once the caller commits.
    ASSERT_EQ(AppendRecordInTransaction(db, c.id, 2, b.records()[1], &error), Append::Stored) << error.toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO categories (id, name, bout_type, match_ms, warning_ms, extension_ms, "
                                         "preferred_format, pool_when_small, best_of_three, sort_order) "
                                         "VALUES (?, ?, 1, 1, 0, 0, 0, 0, 0, 0)")));
    // The id is already taken by the stored category, while the name is new, so the id is what
    // clashes.
    q.addBindValue(c.id);
    q.addBindValue(QStringLiteral("other"));
    EXPECT_FALSE(q.exec());
    // Releases the statement, so that none is left open on the connection when the rollback runs.
    q.finish();
    // After an error PostgreSQL accepts no further queries in the transaction, so the checks have
    // to wait until it is rolled back.
    ASSERT_TRUE(db.rollback());

    std::optional<StoredCategory> got = LoadCategory(db, c.id, &error);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->records.size(), 1u);
    EXPECT_EQ(got->records[0], b.records()[0]);
    EXPECT_EQ(Count(db, QStringLiteral("categories")), 1);
    // The same record is taken afterwards as if nothing had happened.
    EXPECT_EQ(AppendRecord(db, c.id, 2, b.records()[1], &error), Append::Stored) << error.toStdString();
    got = LoadCategory(db, c.id, &error);
    ASSERT_TRUE(got);
    ExpectSameBracket(b, *got->bracket, c.name);
}

// Runs every TEST_P of the fixture once per backend, with names ending in /SQLite or /PostgreSQL,
// so one backend can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Drivers, TournamentResultStoreTest,
                         ::testing::Values(Backend{"SQLite", false}, Backend{"PostgreSQL", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Two consoles on the server ------------------------------------------------------------

// Two consoles send the same category's next record at once, each its own: the one that comes
// second waits for the first and is refused, whatever the timing, and one record is stored.
TEST(ResultServerTournamentTest, TwoConsolesAtOnceStoreOneRecordUnderANumber)
{
    PELMAR_NEED_PG_SERVER();
    // Kept for the second console: a Qt connection may be used only in the thread that made it, so
    // the thread opens its own from the same settings.
    const ServerConfig config = test::FreshServerDatabase();
    QSqlDatabase a = test::OpenServer(config, QStringLiteral("consoleA"));
    QString error;
    ASSERT_TRUE(MigrateTournament(a, Side::Server, &error)) << error.toStdString();
    CategoryRow c{0, QStringLiteral("Kumite -50"), 0, 90000, 15000, 60000, {}, 0};
    ASSERT_TRUE(StoreCategory(a, &c, &error)) << error.toStdString();
    std::vector<bracket::Entry> list;
    for (int i = 0; i < 4; ++i) {
        EntryRow e;
        e.categoryId = c.id;
        e.name = QStringLiteral("Entry %1").arg(i);
        ASSERT_TRUE(StoreEntry(a, &e, &error)) << error.toStdString();
        list.push_back(e.entry());
    }
    ASSERT_TRUE(StoreDraw(a, c.id, bracket::makeDraw(list, Format::Repechage, 11), &error)) << error.toStdString();
    // The two records start different bouts. Were they equal, the second would count as already
    // stored instead of being refused.
    Record first{bracket::RecordKind::Started, 1, {}, 10, {}};
    Record second{bracket::RecordKind::Started, 2, {}, 11, {}};

    ASSERT_TRUE(a.transaction());
    // Number 1 is taken but not committed, which holds the other console back.
    ASSERT_EQ(AppendRecordInTransaction(a, c.id, 1, first, &error), Append::Stored) << error.toStdString();
    // -1 stands for no answer yet; the thread replaces it with the Append value once its call
    // returns.
    std::atomic<int> other{-1};
    std::thread consoleB([&] {
        {
            // The inner block destroys the handle before removeDatabase() is called, as Qt
            // requires.
            QSqlDatabase b = test::OpenServer(config, QStringLiteral("consoleB"));
            QString e;
            other = int(AppendRecord(b, c.id, 1, second, &e));
            b.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("consoleB"));
    });
    QThread::msleep(300); // console B is waiting for A by now
    // Holds as long as A has not committed, even on a slow machine where B has not yet reached the
    // database.
    EXPECT_EQ(other.load(), -1);
    ASSERT_TRUE(a.commit());
    consoleB.join();
    // Once A has committed, B finds number 1 taken by a different record.
    EXPECT_EQ(Append(other.load()), Append::Refused);
    EXPECT_EQ(Count(a, QStringLiteral("bracket_records")), 1);
    const std::optional<StoredCategory> got = LoadCategory(a, c.id, &error);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->records, std::vector<Record>{first});
    a.close();
    a = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("consoleA"));
}

// ---- The schema, on the console's file -----------------------------------------------------

TEST(TournamentDbSchema, ComesUpFromAnEmptyFileAndFromAResultsOnlyFile)
{
    // Each round has its own directory and so its own file, but both use the same connection name,
    // which is why it is removed at the end of each round.
    for (const bool withResults : {false, true}) {
        SCOPED_TRACE(withResults ? "results only" : "empty");
        QTemporaryDir dir;
        const QString connection = QStringLiteral("schema");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("results.sqlite")));
            ASSERT_TRUE(db.open());
            QString error;
            BoutResult r;
            r.consoleId = QStringLiteral("console");
            r.boutId = QStringLiteral("b1");
            r.shiroName = QStringLiteral("Kiss");
            if (withResults) {
                // As today's console leaves its file: the results and nothing else.
                ASSERT_TRUE(results::Migrate(db, Side::Local, &error)) << error.toStdString();
                ASSERT_TRUE(results::Upsert(db, Side::Local, r, &error)) << error.toStdString();
            }
            for (int run = 0; run < 2; ++run) // a second start changes nothing
                ASSERT_TRUE(MigrateTournament(db, Side::Local, &error)) << error.toStdString();
            QSqlQuery q(db);
            // A count equal to the highest version means one row for each of versions 1 to 3; a
            // second run that applied them again would raise the count.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), MAX(version) FROM tournament_schema_version")) && q.next());
            EXPECT_EQ(q.value(0).toInt(), 3);
            EXPECT_EQ(q.value(1).toInt(), 3);
            // An unfinished SELECT can keep a read lock on the SQLite file, so it is closed before
            // the writes that follow.
            q.finish();
            CategoryRow c{0, QStringLiteral("Kata"), 1, 120000, 15000, 60000, {}, 0};
            ASSERT_TRUE(StoreCategory(db, &c, &error)) << error.toStdString();
            EntryRow e;
            e.categoryId = c.id;
            e.name = QStringLiteral("Nagy");
            ASSERT_TRUE(StoreEntry(db, &e, &error)) << error.toStdString();
            EXPECT_GT(e.id, 0);
            const QList<BoutResult> kept = results::Load(db, &error);
            ASSERT_EQ(kept.size(), withResults ? 1 : 0);
            if (withResults)
                EXPECT_EQ(kept[0].shiroName, r.shiroName);
            // In the empty round results::Migrate was never called, so this succeeds only because
            // MigrateTournament brings up the results tables as well.
            ASSERT_TRUE(results::Upsert(db, Side::Local, r, &error)) << error.toStdString(); // results still work
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

} // namespace
