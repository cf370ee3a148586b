// Several areas on one database: each console takes its area's bouts one at a time. Eight
// consoles on the PostgreSQL server take and decide a whole tournament at once, and no bout is
// taken or decided twice; a bout released at the desk is taken again and its old console can no
// longer record it.
#include "ResultServerFixture.h"
#include "bracket/Draw.h"
#include "tournamentdb/TournamentDb.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

using namespace pelmar;
using namespace pelmar::tournamentdb;
using bracket::Format;
using bracket::Record;
using bracket::RecordKind;

namespace {

// A drawn category of `size` entries on `area`; its id.
int DrawnCategory(QSqlDatabase &db, const QString &name, int size, Format format, int area, std::uint64_t seed)
{
    // Failures are reported with EXPECT, as the ASSERT macros can only be used in functions that
    // return nothing.
    QString error;
    CategoryRow c;
    c.name = name;
    c.matchMs = 90000;
    c.choice.preferred = format;
    c.choice.poolWhenSmall = format == Format::RoundRobin;
    // The row is passed by pointer and its id is read from it afterwards, so the category has to
    // be stored before its area, entries and draw.
    EXPECT_TRUE(StoreCategory(db, &c, &error)) << error.toStdString();
    EXPECT_TRUE(SetCategoryArea(db, c.id, area, &error)) << error.toStdString();
    std::vector<bracket::Entry> entries;
    for (int i = 0; i < size; ++i) {
        EntryRow e;
        e.categoryId = c.id;
        e.name = QStringLiteral("%1 %2").arg(name).arg(i);
        // Three clubs in turn, so that the draw has club mates to deal with.
        e.club = QStringLiteral("Club %1").arg(i % 3);
        EXPECT_TRUE(StoreEntry(db, &e, &error)) << error.toStdString();
        // Taken after the store, so the bracket's entry is made from the row as StoreEntry left
        // it.
        entries.push_back(e.entry());
    }
    EXPECT_TRUE(StoreDraw(db, c.id, bracket::makeDraw(entries, bracket::chooseFormat(size, c.choice), seed), &error))
        << error.toStdString();
    return c.id;
}

// The bout's next record in its category, tried again while another console's record gets there
// first; false when the bracket refuses it for good.
bool AppendRetrying(QSqlDatabase &db, int categoryId, const Record &record)
{
    // Each attempt loads the category again, because a record must carry the next number. With 4
    // records ours is number 5; if another console stores its own 5 first, ours is refused, and
    // the next attempt finds 5 records and tries 6. A category that cannot be loaded ends the
    // attempts at once.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QString error;
        const std::optional<StoredCategory> c = LoadCategory(db, categoryId, &error);
        if (!c)
            return false;
        switch (AppendRecord(db, categoryId, int(c->records.size()) + 1, record, &error)) {
        case Append::Stored:
        // The record is in the category already, which is as good as having stored it now.
        case Append::AlreadyStored:
            return true;
        case Append::Refused:
        // The break leaves only the switch, so both refusal and failure lead to another attempt.
        // One that never succeeds ends after 50.
        case Append::Failed:
            break;
        }
    }
    return false;
}

TEST(BoutTakesTest, EightConsolesTakeEveryBoutOnceAndEveryBracketEnds)
{
    PELMAR_NEED_PG_SERVER();
    const ServerConfig config = test::FreshServerDatabase();
    std::vector<int> categories;
    {
        // The inner block destroys this handle before removeDatabase below. Qt wants no
        // QSqlDatabase object left on a connection when it is removed.
        QSqlDatabase desk = test::OpenServer(config, QStringLiteral("desk"));
        QString error;
        ASSERT_TRUE(MigrateTournament(desk, Side::Server, &error)) << error.toStdString();
        // Three categories on each of the two areas, in all three formats and with sizes that do
        // not always fill a bracket.
        const struct {
            int size;
            Format format;
            int area;
        } made[] = {{16, Format::Repechage, 1}, {9, Format::OneBronze, 1}, {5, Format::RoundRobin, 2},
                    {12, Format::Repechage, 2}, {2, Format::OneBronze, 2}, {7, Format::OneBronze, 1}};
        int n = 0;
        for (const auto &m : made)
            categories.push_back(DrawnCategory(desk, QStringLiteral("C%1").arg(n++), m.size, m.format, m.area, 100 + n));
        desk.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desk"));

    // Guards takenBy and faults, which all console threads write.
    std::mutex lock;
    std::map<std::pair<int, int>, QString> takenBy; // every take, by bout
    std::vector<QString> faults;
    const auto fault = [&](const QString &what) {
        std::lock_guard guard(lock);
        faults.push_back(what);
    };
    std::vector<std::thread> consoles;
    for (int k = 0; k < 8; ++k) {
        // k is copied because the loop changes it while the threads run. The rest is held by
        // reference and outlives the threads, which are joined below.
        consoles.emplace_back([&, k] {
            const QString id = QStringLiteral("console%1").arg(k);
            {
                // Each thread opens its own connection under its own name, since a Qt database
                // connection may only be used in the thread that created it.
                QSqlDatabase db = test::OpenServer(config, id);
                std::mt19937 draw{unsigned(k)};
                // Even consoles work on area 1 and odd ones on area 2, so four compete for each
                // area's bouts.
                const int area = 1 + k % 2;
                std::vector<int> justFought;
                // Counts the empty answers in a row. After 200 of them, with 10 ms between, a
                // console takes its area to be finished, about two seconds after its last bout.
                for (int idle = 0; idle < 200;) {
                    QString error;
                    const std::optional<Take> take =
                        TakeNextBout(db, area, id, justFought, 0, 0, QDateTime::currentMSecsSinceEpoch(), &error);
                    // Looked at before the empty take, because no bout and no error together only
                    // mean that nothing is ready yet.
                    if (!error.isEmpty()) {
                        fault(id + QStringLiteral(": ") + error);
                        break;
                    }
                    if (!take) {
                        // The others still hold bouts whose winners come next.
                        ++idle;
                        QThread::msleep(10);
                        continue;
                    }
                    idle = 0;
                    {
                        std::lock_guard guard(lock);
                        // emplace fails when the bout is already in the map, which is a second
                        // take. The fault is added directly here, as calling fault() would lock
                        // the mutex this thread already holds.
                        if (!takenBy.emplace(std::pair{take->categoryId, take->bout}, id).second)
                            faults.push_back(QStringLiteral("bout %1/%2 taken twice").arg(take->categoryId).arg(take->bout));
                    }
                    if (BoutHolder(db, take->categoryId, take->bout, id, &error) != Holder::This)
                        fault(QStringLiteral("the taker does not hold its bout"));
                    const std::optional<StoredCategory> c = LoadCategory(db, take->categoryId, &error);
                    const bracket::BracketBout *b = c ? c->bracket->bout(take->bout) : nullptr;
                    // A take must hand out a bout that can be fought: present in the bracket and
                    // neither waiting for an entrant nor decided.
                    if (!b || b->state != bracket::BoutState::Ready) {
                        fault(QStringLiteral("a bout taken that is not ready"));
                        break;
                    }
                    AppendRetrying(db, take->categoryId, {RecordKind::Started, b->number, {}, 1, {}});
                    // Up to 3 ms, different each time, so that the consoles' takes and records
                    // fall between one another.
                    QThread::usleep(draw() % 3000); // the bout runs
                    bracket::Result result;
                    result.outcome = bracket::Outcome::Win;
                    result.winner = draw() % 2 ? b->entryA : b->entryB;
                    // Drawn apart from the winner, so the score need not favour the side that won.
                    result.score = {int(draw() % 8), int(draw() % 8)};
                    if (!AppendRetrying(db, take->categoryId, {RecordKind::Decided, b->number, result, 2, {}}))
                        fault(QStringLiteral("a decision not stored"));
                    // Passed to the next take, which is told who has only just left the area.
                    justFought = {b->entryA, b->entryB};
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(id);
        });
    }
    // After the joins no other thread touches the map or the faults, so they are read without the
    // lock.
    for (std::thread &t : consoles)
        t.join();
    // The text after << is only evaluated when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front().toStdString();

    QSqlDatabase check = test::OpenServer(config, QStringLiteral("check"));
    QString error;
    int fought = 0;
    for (int id : categories) {
        const std::optional<StoredCategory> c = LoadCategory(check, id, &error);
        ASSERT_TRUE(c && c->bracket) << error.toStdString();
        SCOPED_TRACE(c->category.name.toStdString());
        EXPECT_TRUE(c->bracket->ended());
        // -1 means that the bracket accepted every stored record when the category was loaded.
        EXPECT_EQ(c->refusedRecord, -1);
        std::set<int> decided;
        for (const Record &r : c->records)
            if (r.kind == RecordKind::Decided)
                EXPECT_TRUE(decided.insert(r.bout).second) << "bout " << r.bout << " decided twice";
        // Only bouts decided by a win count as fought. One decided in another way needs no take.
        for (const bracket::BracketBout &b : c->bracket->bouts())
            if (b.state == bracket::BoutState::Decided && b.result->outcome == bracket::Outcome::Win) {
                ++fought;
                const auto taken = takenBy.find({id, b.number});
                ASSERT_NE(taken, takenBy.end()) << "bout " << b.number << " decided untaken";
                // Each area's consoles take only its categories.
                EXPECT_EQ(taken->second.back().digitValue() % 2 + 1, c->category.area);
            }
    }
    // With each fought bout found in the map, equal counts mean that no bout was taken and then
    // left undecided. The takes stored in the database must agree.
    EXPECT_EQ(int(takenBy.size()), fought);
    EXPECT_EQ(int(LoadTakes(check, &error).size()), fought);
    check.close();
    // An empty handle replaces the open one, so that nothing uses the connection when it is
    // removed.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// On the console's own file and on the server alike.
class BoutReleaseTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The parameter is true for the server and false for an SQLite file in a temporary
        // directory.
        if (GetParam()) {
            PELMAR_NEED_PG_SERVER();
            db = test::OpenServer(test::FreshServerDatabase(), QStringLiteral("release"));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("release"));
            db.setDatabaseName(dir.filePath(QStringLiteral("results.sqlite")));
            ASSERT_TRUE(db.open());
        }
        QString error;
        ASSERT_TRUE(MigrateTournament(db, GetParam() ? Side::Server : Side::Local, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        db.close();
        // The member outlives this method, so its handle has to be let go before the connection is
        // removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("release"));
    }
    // Declared before db and so destroyed after it; the directory is deleted with this object.
    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_P(BoutReleaseTest, AReleasedBoutIsTakenAgainAndItsOldConsoleCannotRecordIt)
{
    // Four entries make two first bouts, and a final that cannot be taken until both are decided.
    // The numbers 1 to 9 passed below stand in for the time and simply rise from call to call.
    const int id = DrawnCategory(db, QStringLiteral("K"), 4, Format::OneBronze, 3, 7);
    QString error;
    // Another area's console finds nothing; area 3's takes the first bout and, after a
    // restart, gets the same one back.
    EXPECT_FALSE(TakeNextBout(db, 1, QStringLiteral("one"), {}, 0, 0, 1, &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const std::optional<Take> a = TakeNextBout(db, 3, QStringLiteral("A"), {}, 0, 0, 1, &error);
    ASSERT_TRUE(a) << error.toStdString();
    // The whole take is compared, not just the bout. A console that asks again at time 2 gets back
    // what it was given at time 1 and does not collect a second bout.
    EXPECT_EQ(TakeNextBout(db, 3, QStringLiteral("A"), {}, 0, 0, 2, &error), a);
    const std::optional<Take> b = TakeNextBout(db, 3, QStringLiteral("B"), {}, 0, 0, 3, &error);
    ASSERT_TRUE(b) << error.toStdString();
    EXPECT_NE(b->bout, a->bout);
    EXPECT_FALSE(TakeNextBout(db, 3, QStringLiteral("C"), {}, 0, 0, 4, &error)) << "the final waits for both";
    ASSERT_TRUE(AppendRetrying(db, id, {RecordKind::Started, a->bout, {}, 5, {}}));

    // A's console broke down mid-bout: the desk releases its bout, C takes it from its start.
    ASSERT_TRUE(ReleaseBout(db, id, a->bout, 6, &error)) << error.toStdString();
    // Released is told apart from Another: nobody holds the bout now, and A has already lost it
    // before anyone else takes it.
    EXPECT_EQ(BoutHolder(db, id, a->bout, QStringLiteral("A"), &error), Holder::Released);
    const std::optional<StoredCategory> c = LoadCategory(db, id, &error);
    ASSERT_TRUE(c);
    // The release also takes back the start that was recorded, so the next console begins the bout
    // afresh.
    EXPECT_FALSE(c->bracket->bout(a->bout)->started);
    const std::optional<Take> again = TakeNextBout(db, 3, QStringLiteral("C"), {}, 0, 0, 7, &error);
    ASSERT_TRUE(again) << error.toStdString();
    // C found nothing while A and B held the two bouts, so it is the release alone that gives it
    // one.
    EXPECT_EQ(again->bout, a->bout);
    EXPECT_EQ(BoutHolder(db, id, a->bout, QStringLiteral("A"), &error), Holder::Another);
    EXPECT_EQ(BoutHolder(db, id, a->bout, QStringLiteral("C"), &error), Holder::This);

    // A decided bout stays with whoever decided it.
    bracket::Result won;
    won.outcome = bracket::Outcome::Win;
    // The category was loaded before this decision, but the entrants of b's bout were already
    // known then.
    won.winner = c->bracket->bout(b->bout)->entryA;
    ASSERT_TRUE(AppendRetrying(db, id, {RecordKind::Decided, b->bout, won, 8, {}}));
    // Releasing is refused once a decision is stored, and the refusal leaves B as the holder.
    EXPECT_FALSE(ReleaseBout(db, id, b->bout, 9, &error));
    EXPECT_EQ(BoutHolder(db, id, b->bout, QStringLiteral("B"), &error), Holder::This);
}

// Runs each test on both databases and gives the runs readable names in place of an index.
INSTANTIATE_TEST_SUITE_P(Drivers, BoutReleaseTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("PostgreSQL") : std::string("SQLite"); });

} // namespace
