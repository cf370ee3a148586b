// Results in a database: every decided bout is one result in the console's SQLite file before
// the decision shows, the same store code works on the tournament's PostgreSQL server, results
// reach that server exactly once through outages and refused logins, a broken results file
// never blocks a bout or loses a result, and the export reads back what was stored.

#include "ResultServerFixture.h"
#include "ScoringFixture.h"

#include "match/Ko.h"
#include "results/LocalResults.h"
#include "results/ResultDb.h"
#include "results/ResultExport.h"
#include "results/ResultRecorder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <iostream>
#include <mutex>
#include <thread>

using namespace pelmar;
using namespace pelmar::test;

namespace {

// Reads CSV back as a spreadsheet would: quoted fields, doubled quotes, line breaks inside.
QList<QStringList> ParseCsv(const QString &text)
{
    // A row is added when a CR LF pair is met outside quotes. Text after the last pair is not
    // returned, so the writer has to end its last row with one as well.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Looks one character ahead before a quote may close the field: "a""b" is read as a"b,
            // and the second quote of the pair is skipped.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            // A lone CR or LF outside quotes also lands here and stays part of the field, because
            // just the pair separates rows.
            field += c;
        }
    }
    return rows;
}

// ---- The store, the same on both databases -----------------------------------------------

struct Backend {
    const char *name;
    bool server;
};

void PrintTo(const Backend &b, std::ostream *os) { *os << b.name; }

// Runs each test once on a SQLite file in a temporary folder and once on a fresh PostgreSQL
// database. Tests use db and side without asking which one they got, so a difference between the
// two drivers shows as a failure of one variant.
class ResultStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    QTemporaryDir dir;
    ServerConfig config;
    QSqlDatabase db;
    results::Side side = results::Side::Local;

    void SetUp() override
    {
        if (GetParam().server) {
            PELMAR_NEED_PG_SERVER();
            config = FreshServerDatabase();
            db = OpenServer(config, QStringLiteral("store"));
            side = results::Side::Server;
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store"));
            db.setDatabaseName(dir.filePath(QStringLiteral("results.sqlite")));
            ASSERT_TRUE(db.open());
        }
        QString error;
        // Brings the empty database to the current table layout, which the Upsert and Load calls
        // of the tests rely on.
        ASSERT_TRUE(results::Migrate(db, side, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        // The order matters: Qt wants no QSqlDatabase copy left when a connection is removed, so
        // the member is closed and emptied first. The name "store" is then free for the next test.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("store"));
    }
};

TEST_P(ResultStoreTest, KeepsEveryFieldAndUpdatesTheSameBoutInPlace)
{
    QList<BoutResult> expected;
    for (int i = 0; i < 5; ++i)
        expected << SampleResult(QStringLiteral("console-1"), i);
    // Names in two more scripts, one with a combining Greek breathing mark, show that text passes
    // through the driver and comes back without loss.
    expected[1].shiroName = QStringLiteral("山田 太郎");
    expected[1].akaName = QStringLiteral("Ὀδυσσεύς Παπαδόπουλος");
    // Quotes, a closing bracket and a comment sign inside a name, and placeholders inside the
    // story below, must be stored as plain text. If values were pasted into the statement, they
    // would change its meaning.
    expected[2].akaName = QStringLiteral("O'Brien'); DROP TABLE results; --");
    expected[2].story = QStringLiteral("line with \"quotes\", commas;\nand a ? and :name and $1");
    // A bout without tournament data: an empty card, a draw, never started.
    expected[3] = BoutResult{};
    expected[3].consoleId = QStringLiteral("console-1");
    expected[3].boutId = QStringLiteral("no-card");
    expected[3].decidedBy = QStringLiteral("draw");
    expected[4].consoleId = QStringLiteral("console-2"); // another console, same bout id as nothing else

    QString error;
    for (BoutResult &r : expected) {
        // Upsert is called directly here, so the test gives the revision itself.
        r.revision = 1;
        ASSERT_TRUE(results::Upsert(db, side, r, &error)) << error.toStdString();
    }
    // The same bout stored again (its closing lines arrived): one row, the newest content.
    expected[0].story += QStringLiteral("\nFinal result: 01:00");
    expected[0].akaScore = QStringLiteral("8,0");
    expected[0].akaBoard = QStringLiteral("08");
    // The revision has to go up with the new content, since a stored row does not give way to an
    // older one.
    expected[0].revision = 2;
    ASSERT_TRUE(results::Upsert(db, side, expected[0], &error)) << error.toStdString();

    const QList<BoutResult> stored = results::Load(db, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Six stores were made for five bouts, so five rows prove that the repeated one replaced its
    // row.
    ASSERT_EQ(stored.size(), expected.size());
    for (const BoutResult &want : expected) {
        SCOPED_TRACE(want.boutId.toStdString());
        // Matches on console and bout id together, which is the table's key, and so does not
        // depend on the order Load returns.
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const BoutResult &r) {
            return r.consoleId == want.consoleId && r.boutId == want.boutId;
        });
        ASSERT_NE(found, stored.end());
        // Comparing the JSON forms checks all the fields that toJson writes in one step, including
        // the empty ones of the bout without a card.
        EXPECT_EQ(found->toJson(), want.toJson());
    }
}

// A UTF-16 bout list read byte-wise leaves a NUL between letters; a NUL cuts the PostgreSQL
// driver's statement short. No control character reaches either database.
TEST_P(ResultStoreTest, ControlCharactersNeverReachTheDatabase)
{
    BoutResult r = SampleResult(QStringLiteral("console-1"), 1);
    r.revision = 1;
    // The length of 12 is given because the text holds NULs: six letters, each followed by one.
    // Without it the conversion would stop after the K.
    r.shiroName = QString::fromUtf16(u"K\0o\0v\0\u00e1\0c\0s\0", 12);
    r.akaClub = QStringLiteral("KC\x01Tiger\x1b");
    r.story = QStringLiteral("02:00 -> Start\n\t01:00 -> End\x07");
    QString error;
    ASSERT_TRUE(results::Upsert(db, side, r, &error)) << error.toStdString();
    const QList<BoutResult> stored = results::Load(db, &error);
    ASSERT_EQ(stored.size(), 1) << error.toStdString();
    // NULs vanish, so the letters close up into one word. The other control characters become a
    // space each, as in "KC Tiger ", while the tab and the line break of the story are kept.
    EXPECT_EQ(stored[0].shiroName, QStringLiteral("Kovács"));
    EXPECT_EQ(stored[0].akaClub, QStringLiteral("KC Tiger "));
    EXPECT_EQ(stored[0].story, QStringLiteral("02:00 -> Start\n\t01:00 -> End "));
    EXPECT_EQ(stored[0].akaName, r.akaName);
}

// A file or a server table written before the times and scores took their operator's forms:
// the rows are brought along once, and nothing else in them changes.
TEST_P(ResultStoreTest, OlderRowsTakeTheOperatorsTimesAndOneScoreForm)
{
    // SetUp has already built the current layout, so it is dropped and replaced by a version 1
    // table before Migrate is tried again.
    QSqlQuery q(db);
    for (const char *sql : {"DROP TABLE results", "DROP TABLE schema_version",
                            "CREATE TABLE schema_version (version INTEGER NOT NULL)",
                            "INSERT INTO schema_version (version) VALUES (1)"})
        ASSERT_TRUE(q.exec(QLatin1String(sql))) << q.lastError().text().toStdString();
    // The first layout of the table, as the first version made it.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE results (console_id TEXT NOT NULL, bout_id TEXT NOT NULL, revision %1 NOT NULL, "
        "tournament TEXT, area TEXT, category TEXT, bout_number TEXT, shiro_name TEXT, shiro_club TEXT, "
        "shiro_country TEXT, aka_name TEXT, aka_club TEXT, aka_country TEXT, winner TEXT, decided_by TEXT, "
        "shiro_score TEXT, aka_score TEXT, penalties TEXT, match_time TEXT, warning_time TEXT, extension_time TEXT, "
        "clock_at_end TEXT, story TEXT, bout_type INTEGER, extension %2, started_at %3, decided_at %3, %4, "
        "PRIMARY KEY (console_id, bout_id))")
                           .arg(QLatin1String(GetParam().server ? "BIGINT" : "INTEGER"),
                                QLatin1String(GetParam().server ? "BOOLEAN" : "INTEGER"),
                                QLatin1String(GetParam().server ? "TIMESTAMPTZ" : "TEXT"),
                                QLatin1String(GetParam().server ? "received_at TIMESTAMPTZ NOT NULL DEFAULT now()"
                                                                : "sent INTEGER NOT NULL DEFAULT 0"))))
        << q.lastError().text().toStdString();
    // The first line holds the texts as the old table has them, the second what Load must give
    // after the migration. The warning time has no wanted value of its own because it must not
    // change.
    struct Row {
        const char *bout, *match, *warning, *extension, *shiro, *aka;
        const char *wantMatch, *wantExtension, *wantShiro, *wantShiroBoard, *wantAka, *wantAkaBoard;
    };
    // Old times could carry 60 seconds: "02:60" is 2 minutes and 60 seconds, so "03:00". A
    // negative extension such as "-01:60" means none was set and becomes empty. Scores split into
    // value and board text: "08" gives "8,0" with "08" on the board, while "1,5" is already in the
    // one form and leaves the board empty.
    const Row rows[] = {
        {"shikkaku", "02:60", "00:30", "-01:60", "08", "00", "03:00", "", "8,0", "08", "0,0", "00"},
        {"extension", "01:30", "00:15", "00:60", "1,5", "0,5", "01:30", "01:00", "1,5", "", "0,5", ""},
        {"after reset", "00:60", "00:00", "01:60", "00", "1,0", "01:00", "02:00", "0,0", "00", "1,0", ""},
    };
    for (const Row &row : rows) {
        // The name, the revision 4 and the two-line story are the same in each row and serve as
        // control values that the migration must leave alone.
        q.prepare(QStringLiteral("INSERT INTO results (console_id, bout_id, revision, shiro_name, match_time, "
                                 "warning_time, extension_time, shiro_score, aka_score, story) "
                                 "VALUES ('old', ?, 4, 'Szőke Árpád', ?, ?, ?, ?, ?, 'line 1\nline 2')"));
        // The order has to follow the placeholders of the statement: bout, match, warning,
        // extension, then the two scores.
        for (const char *value : {row.bout, row.match, row.warning, row.extension, row.shiro, row.aka})
            q.addBindValue(QString::fromUtf8(value));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Releases the statement before the migration; one still active could keep a lock on the table
    // that is about to be altered.
    q.finish();
    QString error;
    ASSERT_TRUE(results::Migrate(db, side, &error)) << error.toStdString();
    // Run twice to show that the recorded version stops a second conversion.
    ASSERT_TRUE(results::Migrate(db, side, &error)) << "a second start changes nothing: " << error.toStdString();
    const QList<BoutResult> stored = results::Load(db, &error);
    ASSERT_EQ(stored.size(), 3) << error.toStdString();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bout);
        const auto r = std::find_if(stored.begin(), stored.end(),
                                    [&](const BoutResult &b) { return b.boutId == QLatin1String(row.bout); });
        ASSERT_NE(r, stored.end());
        EXPECT_EQ(r->matchTime, QString::fromUtf8(row.wantMatch));
        EXPECT_EQ(r->warningTime, QString::fromUtf8(row.warning));
        EXPECT_EQ(r->extensionTime, QString::fromUtf8(row.wantExtension));
        EXPECT_EQ(r->shiroScore, QString::fromUtf8(row.wantShiro));
        EXPECT_EQ(r->shiroBoard, QString::fromUtf8(row.wantShiroBoard));
        EXPECT_EQ(r->akaScore, QString::fromUtf8(row.wantAka));
        EXPECT_EQ(r->akaBoard, QString::fromUtf8(row.wantAkaBoard));
        // Still 4: bringing a row into the new form does not count as a new revision of the
        // result.
        EXPECT_EQ(r->revision, 4);
        EXPECT_EQ(r->shiroName, QStringLiteral("Szőke Árpád"));
        EXPECT_EQ(r->story, QStringLiteral("line 1\nline 2"));
    }
    // And the table takes today's results.
    BoutResult now = SampleResult(QStringLiteral("new"), 1);
    now.revision = 1;
    // The table created above has no column for the board's text, so storing this result depends
    // on Migrate having added it.
    now.shiroBoard = QStringLiteral("08");
    ASSERT_TRUE(results::Upsert(db, side, now, &error)) << error.toStdString();
}

// The two names end up in the test names, so a failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Drivers, ResultStoreTest,
                         ::testing::Values(Backend{"SQLite", false}, Backend{"PostgreSQL", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The shared server ---------------------------------------------------------------------

class ResultServerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ServerConfig config;

    void SetUp() override
    {
        PELMAR_NEED_PG_SERVER();
        config = FreshServerDatabase();
    }
    void TearDown() override
    {
        // Needed for tests that open "check" themselves and leave it registered; onServer()
        // removes its own connection.
        if (QSqlDatabase::contains(QStringLiteral("check")))
            QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    // Every result on the server, by console and bout id, with its revision.
    QMap<QString, qint64> onServer()
    {
        // The inner block ends the life of db before removeDatabase is called, as Qt demands. Each
        // call thus opens a new connection under the same name and reads the server's present
        // state.
        QMap<QString, qint64> rows;
        {
            QSqlDatabase db = OpenServer(config, QStringLiteral("check"));
            QString error;
            for (const BoutResult &r : results::Load(db, &error))
                rows.insert(r.consoleId + QLatin1Char('/') + r.boutId, r.revision);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }
};

TEST_F(ResultServerTest, FourConsolesAtOnceEveryResultArrivesOnce)
{
    // Four consoles with 25 bouts give 100 results, each of them stored twice.
    constexpr int Consoles = 4, Bouts = 25;
    std::vector<std::unique_ptr<TServerLink>> links;
    for (int c = 0; c < Consoles; ++c)
        links.push_back(std::make_unique<TServerLink>(config, dir.filePath(QStringLiteral("console%1.sqlite").arg(c))));
    QSet<QString> stored;
    std::mutex mutex;
    std::vector<std::thread> writers;
    for (int c = 0; c < Consoles; ++c)
        writers.emplace_back([&, c] {
            // Made inside the thread, because a Qt database connection may be used only by the
            // thread that opened it. Each writer also gets its own name, so the connections do not
            // replace one another.
            TLocalResults local(dir.filePath(QStringLiteral("console%1.sqlite").arg(c)), QStringLiteral("writer%1").arg(c));
            for (int b = 0; b < Bouts; ++b) {
                const BoutResult r = SampleResult(QStringLiteral("console-%1").arg(c), b);
                QString error;
                // A bout's closing lines store it a second time.
                EXPECT_TRUE(local.store(r, &error) && local.store(r, &error)) << error.toStdString();
                // Called after each store, while the link may still be busy with an earlier one,
                // so sending and writing overlap on the same file.
                links[size_t(c)]->kick();
                // Guards the set that the four writers share; the links and files need no lock
                // here because each thread uses its own.
                const std::lock_guard lock(mutex);
                stored << r.consoleId + QLatin1Char('/') + r.boutId;
            }
        });
    // After the joins no thread writes to stored any more, so it can be read below without the
    // mutex.
    for (std::thread &w : writers)
        w.join();
    // One more kick for each link, so that results stored during its last round are looked for
    // again.
    for (auto &link : links)
        link->kick();
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(links.begin(), links.end(), [](auto &l) { return l->reaching() && l->waiting() == 0; });
    })) << links[0]->lastError().toStdString();
    auto rows = onServer();
    // Equal sets mean that nothing is absent and nothing foreign has come in.
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), stored);
    // The first store gives revision 1 and the second 2, so 2 shows that the later content is what
    // the server ended up with.
    for (qint64 revision : rows)
        EXPECT_EQ(revision, 2);

    // Acknowledgements lost: two consoles send everything again; nothing is doubled.
    for (int c : {0, 3}) {
        // Works on the console's file through a second connection and marks its rows as unsent,
        // which is the state after a server took them but the answer never came back.
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lost"));
        local.setDatabaseName(dir.filePath(QStringLiteral("console%1.sqlite").arg(c)));
        ASSERT_TRUE(local.open());
        QSqlQuery(local).exec(QStringLiteral("UPDATE results SET sent = 0"));
        local.close();
        // The handle has to go before the name is removed, and the name must be free again for the
        // loop's second round.
        local = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lost"));
        links[size_t(c)]->kick();
    }
    ASSERT_TRUE(WaitFor([&] { return links[0]->waiting() == 0 && links[3]->waiting() == 0; }));
    ASSERT_TRUE(WaitFor([&] { return links[3]->reaching(); }));
    rows = onServer();
    // Fifty results were sent again, 25 from each of two consoles, and the table still holds 4 ×
    // 25 = 100 rows.
    EXPECT_EQ(rows.size(), Consoles * Bouts);
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), stored);
}

TEST_F(ResultServerTest, ServerTakenAwayMidTournamentGetsEverythingWhenBack)
{
    const QString file = dir.filePath(QStringLiteral("console.sqlite"));
    // The link and the store below share one file: local writes the results and the link picks
    // them up from there after a kick.
    TServerLink link(config, file);
    // A short interval, so the test does not have to wait long for the link to find the server
    // again.
    link.setRetryInterval(200);
    TLocalResults local(file, QStringLiteral("console"));
    QStringList ids;
    // An ASSERT in here leaves just the lambda, not the test; the failure is recorded all the
    // same.
    auto decide = [&](int n) {
        const BoutResult r = SampleResult(QStringLiteral("console-1"), n);
        QString error;
        ASSERT_TRUE(local.store(r, &error)) << error.toStdString();
        ids << r.consoleId + QLatin1Char('/') + r.boutId;
        link.kick();
    };
    for (int n = 0; n < 3; ++n)
        decide(n);
    ASSERT_TRUE(WaitFor([&] { return link.reaching() && link.waiting() == 0; })) << link.lastError().toStdString();

    ASSERT_EQ(PgServerCommand("pause"), 0);
    // These stores must succeed while the server is away, because they go to the local file alone.
    for (int n = 3; n < 6; ++n)
        decide(n);
    // The outcome is kept in a variable and checked after the resume. An ASSERT at this point
    // would end the test with the server still paused, and later tests would meet it in that
    // state.
    const bool noticed = WaitFor([&] { return !link.reaching() && link.waiting() == 3; });
    ASSERT_EQ(PgServerCommand("resume"), 0);
    ASSERT_TRUE(noticed) << "the link never saw the server gone";
    // A server that does not answer must not be mistaken for one that rejects the password, since
    // the operator would then be asked for the wrong remedy.
    EXPECT_FALSE(link.loginRefused()) << link.lastError().toStdString();

    ASSERT_TRUE(WaitFor([&] { return link.reaching() && link.waiting() == 0; })) << link.lastError().toStdString();
    // Read after the queue has emptied: the three results from before the pause and the three from
    // during it must be there.
    const auto rows = onServer();
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), QSet<QString>(ids.begin(), ids.end()));
}

// A result the server refuses for what it holds (here a rule the tournament's administrator
// added) is set aside with the server's words, once; the results behind it still go, and it
// goes too once the rule is gone and it is offered again.
TEST_F(ResultServerTest, ARefusedResultIsSetAsideAndTheQueueGoesOn)
{
    // The wrapper is needed because a fatal failure inside the helper would only leave the helper,
    // and the test would go on without the rule.
    ASSERT_NO_FATAL_FAILURE(RefuseOnServer(config, QStringLiteral("no_bout_2"), QStringLiteral("bout_number <> '2'")));

    const QString file = dir.filePath(QStringLiteral("console.sqlite"));
    TLocalResults local(file, QStringLiteral("console"));
    QStringList ids;
    for (int n = 1; n <= 3; ++n) {
        const BoutResult r = SampleResult(QStringLiteral("console-1"), n);
        QString error;
        ASSERT_TRUE(local.store(r, &error)) << error.toStdString();
        ids << r.consoleId + QLatin1Char('/') + r.boutId;
    }
    // Created after the three stores, so the link finds a queue with the refused result in the
    // middle: bout 1 goes before it, bout 3 behind it.
    TServerLink link(config, file);
    link.setRetryInterval(100);
    QStringList refusedBouts, reasons;
    QObject::connect(&link, &TServerLink::resultRefused, [&](const BoutResult &r, const QString &reason) {
        refusedBouts << r.boutNumber;
        reasons << reason;
    });
    // A refused result no longer counts as waiting, so the queue is empty while refused() stands
    // at 1.
    ASSERT_TRUE(WaitFor([&] { return link.reaching() && link.waiting() == 0 && link.refused() == 1; }))
        << link.lastError().toStdString();
    auto rows = onServer();
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), QSet<QString>({ids[0], ids[2]}));
    // Two more attempts; each ends with its status, after any refusal it met.
    int attempts = 0;
    // Serves as the receiver of the connection below, so the counting runs in this thread and ends
    // when the object does.
    QObject counter;
    QObject::connect(&link, &TServerLink::statusChanged, &counter, [&attempts] { ++attempts; });
    link.kick();
    link.kick();
    ASSERT_TRUE(WaitFor([&] { return attempts >= 2; }, 5000));
    // The later attempts must not raise the signal again, so the list still holds a single entry.
    EXPECT_EQ(refusedBouts, QStringList{QStringLiteral("2")}) << "told once";
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons[0].contains(QLatin1String("no_bout_2"))) << reasons[0].toStdString();
    QStringList kept;
    QString error;
    // Fetches the results set aside and, through kept, the stored reasons, which must be the same
    // words the signal carried.
    const QList<BoutResult> aside = local.refused(&error, &kept);
    ASSERT_EQ(aside.size(), 1) << error.toStdString();
    EXPECT_EQ(aside[0].boutNumber, QStringLiteral("2"));
    EXPECT_EQ(kept, reasons);

    ASSERT_TRUE(ServerExec(config, QStringLiteral("ALTER TABLE results DROP CONSTRAINT no_bout_2")));
    // Dropping the rule alone does not bring the result back; it has to be put into the queue
    // again by this call.
    link.retryRefused();
    ASSERT_TRUE(WaitFor([&] { return link.reaching() && link.waiting() == 0 && link.refused() == 0; }))
        << link.lastError().toStdString();
    rows = onServer();
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), QSet<QString>(ids.begin(), ids.end()));
}

TEST_F(ResultServerTest, AnOlderRevisionNeverReplacesANewerOne)
{
    QSqlDatabase db = OpenServer(config, QStringLiteral("check"));
    QString error;
    // No link works on this database, so the test has to make the table itself.
    ASSERT_TRUE(results::Migrate(db, results::Side::Server, &error)) << error.toStdString();
    BoutResult newer = SampleResult(QStringLiteral("c"), 1);
    newer.revision = 3;
    newer.story += QStringLiteral("\nFinal result: 01:00");
    // Copied after the newer story was set, then given a lower revision and a shorter story, so
    // the two differ in what the checks look at.
    BoutResult older = newer;
    older.revision = 2;
    older.story = QStringLiteral("Story of the match:");
    ASSERT_TRUE(results::Upsert(db, results::Side::Server, newer, &error)) << error.toStdString();
    // Arrives last but carries revision 2 against the stored 3. The call still reports success: a
    // late copy is ignored and is not an error.
    ASSERT_TRUE(results::Upsert(db, results::Side::Server, older, &error)) << error.toStdString();
    const QList<BoutResult> rows = results::Load(db, &error);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].story, newer.story);
    EXPECT_EQ(rows[0].revision, 3);
    db.close();
}

// ---- The console ---------------------------------------------------------------------------

class ResultsConsoleTest : public ScoringTest {
protected:
    void SetUp() override
    {
        // The base class has to run first because it provides f, whose card is filled next.
        ScoringTest::SetUp();
        loadCard();
    }

    // The next bout's card, as the operator loads it after Reset (which clears the contestants).
    void loadCard()
    {
        f->Card.tournament = QStringLiteral("Budapest Open");
        f->Card.area = QStringLiteral("2");
        f->Card.category = QStringLiteral("Kumite -60 kg");
        f->Card.boutNumber = QStringLiteral("17");
        f->Card.shiro = {QStringLiteral("Kovács Éva"), QStringLiteral("Győri KSE"), QStringLiteral("HUN")};
        f->Card.aka = {QStringLiteral("Schäfer Jürgen"), QStringLiteral("KC Köln"), QStringLiteral("GER")};
    }

    // Reads through the recorder's own local store and so sees the file the console is using at
    // the moment, also after setPath.
    QList<BoutResult> stored()
    {
        QString error;
        const QList<BoutResult> list = f->Results->local().all(&error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return list;
    }
    // The pointer leads into the list passed in, so that list must outlive it; null means no such
    // bout.
    const BoutResult *find(const QList<BoutResult> &list, const QString &boutId)
    {
        for (const BoutResult &r : list)
            if (r.boutId == boutId)
                return &r;
        return nullptr;
    }
    void timeOut()
    {
        // With one second left, a single tick handled by hand brings the clock to its end without
        // any waiting.
        f->Model->setClock(1 * pelmar::SecondMs);
        f->TmerkozesidoTimer();
    }
};

TEST_F(ResultsConsoleTest, EveryKindOfDecisionIsOneResultWithTheWholeStory)
{
    // decide plays the operator's clicks from a started bout up to its decision; the remaining
    // fields are what the stored result must say.
    struct Case {
        const char *name;
        std::function<void()> decide;
        const char *winner, *decidedBy, *penalties;
        // The scores in the results' one form, and the board's texts where they differ.
        const char *shiro, *shiroBoard, *aka, *akaBoard;
    };
    // After a Reset both boards show "00", which is stored beside the score "0,0". A side that
    // scores by points has the normal form on the board, so its board text is empty: AKA's 0,5
    // gives "0,5" and "".
    const Case cases[] = {
        {"points", [this] { f->BBtnAO2Click(); }, "shiro", "points", "", "1,0", "", "0,0", "00"},
        {"third step",
         [this] {
             // Two clicks give three entries in the penalties: going straight to the third step
             // brings K-2 in as well.
             f->BBtnBP21->click();
             f->BBtnBP23->click();
         },
         "shiro", "penalty", "AKA K-1, AKA K-2, AKA K-3", "0,0", "00", "0,0", "00"},
        {"Shikkaku", [this] { f->BBtnSpirosClick(); }, "shiro", "shikkaku", "", "8,0", "08", "0,0", "00"},
        {"Vége",
         [this] {
             // Half a point does not decide a "1 pont" bout, so the lead counts when the time has
             // run out and the operator ends it.
             f->BBtnAKA1Click();
             timeOut();
             f->BBtnVegeClick();
         },
         "aka", "time", "", "0,0", "00", "0,5", ""},
        {"draw after the extension",
         [this] {
             // The penalty alone decides nothing. The time runs out twice, before and after the
             // extension, and the level score then leaves the winner empty.
             f->BBtnB0->click();
             timeOut();
             f->BBtnHClick();
             timeOut();
             f->BBtnVegeClick();
         },
         "", "draw", "SHIRO J-1", "0,0", "00", "0,0", "00"},
        {"referees' choice",
         [this] {
             // The countdown takes ten ticks. The loop does nine of them, and the tenth follows
             // once the handlers for the dialogs are in place.
             f->BBtnPauseClick();
             f->BBtn10mpClick();
             for (int i = 0; i < 9; ++i)
                 f->T10mpTimer();
             // Has to be set up before the last tick, because that call does not return while a
             // dialog is open. The second handler is registered inside the first, so that it meets
             // the KO form and not the question.
             onNextModal([](QWidget *w) {
                 qobject_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
                 onNextModal([](QWidget *) { KOform->BBtnAKA->click(); });
             });
             f->T10mpTimer();
         },
         "aka", "referees", "", "0,0", "00", "0,0", "00"},
    };
    int count = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order counts: Reset clears the contestants, so the card is loaded after it and
        // before the bout starts.
        pelmar::test::resetBout(f);
        loadCard();
        startBout(0);
        c.decide();
        ASSERT_TRUE(f->BoutDecided());
        ++count;
        const QList<BoutResult> list = stored();
        // The file keeps the earlier cases' results, so the number must grow by exactly one with
        // each case.
        ASSERT_EQ(list.size(), count) << "one result per decided bout, however many lines close it";
        const BoutResult *r = find(list, f->Results->boutId());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->winner, QLatin1String(c.winner));
        EXPECT_EQ(r->decidedBy, QLatin1String(c.decidedBy));
        EXPECT_EQ(r->penalties, QLatin1String(c.penalties));
        EXPECT_EQ(r->shiroScore, QLatin1String(c.shiro));
        EXPECT_EQ(r->shiroBoard, QLatin1String(c.shiroBoard));
        EXPECT_EQ(r->akaScore, QLatin1String(c.aka));
        EXPECT_EQ(r->akaBoard, QLatin1String(c.akaBoard));
        // Lines are still added after the decision, so equality with the whole memo shows that the
        // result was stored again with them.
        EXPECT_EQ(r->story, f->Memo1->toPlainText()) << "the closing lines are in the result";
        EXPECT_EQ(r->clockAtEnd, f->Edit2->text());
        EXPECT_EQ(r->shiroName, f->Card.shiro.name);
        EXPECT_EQ(r->akaCountry, QStringLiteral("GER"));
        EXPECT_EQ(r->boutNumber, QStringLiteral("17"));
        EXPECT_EQ(r->startedAt, f->Model->startedAt().toUTC());
        EXPECT_EQ(r->decidedAt, f->Model->decidedAt().toUTC());
    }
}

TEST_F(ResultsConsoleTest, TimesAreStoredAsTheOperatorSetThem)
{
    struct Case {
        const char *match, *warning, *extension;
        bool extensionOn;
        const char *wantExtension;
    };
    // In the second case the extension is switched off, so its time must be stored as empty and
    // not as the "00:00" in the field.
    const Case cases[] = {
        {"03:00", "00:30", "01:00", true, "01:00"},
        {"02:00", "00:15", "00:00", false, ""},
        {"01:30", "00:00", "00:45", true, "00:45"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.match);
        pelmar::test::resetBout(f);
        loadCard();
        // The settings fields are filled before startBout, so the bout starts with these times.
        FIdo->MEMIdo->setText(QLatin1String(c.match));
        FIdo->MEF->setText(QLatin1String(c.warning));
        FIdo->CBH->setChecked(c.extensionOn);
        FIdo->MEH->setText(QLatin1String(c.extension));
        startBout(0);
        f->BBtnAKA2Click();
        ASSERT_TRUE(f->BoutDecided());
        const QList<BoutResult> list = stored();
        const BoutResult *r = find(list, f->Results->boutId());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->matchTime, QLatin1String(c.match));
        EXPECT_EQ(r->warningTime, QLatin1String(c.warning));
        EXPECT_EQ(r->extensionTime, QLatin1String(c.wantExtension));
        // Skips the three bytes of the UTF-8 mark at the start. One result gives two rows, the
        // header and the bout.
        const QList<QStringList> csv = ParseCsv(QString::fromUtf8(ResultsCsv({*r}).mid(3)));
        ASSERT_EQ(csv.size(), 2);
        // The column is found by its heading, so the test does not depend on the order of the
        // columns.
        EXPECT_EQ(csv[1][csv[0].indexOf(QStringLiteral("match_time"))], QLatin1String(c.match));
        EXPECT_EQ(csv[1][csv[0].indexOf(QStringLiteral("extension_time"))], QLatin1String(c.wantExtension));
    }
}

TEST_F(ResultsConsoleTest, ResetBeforeADecisionStoresNothing)
{
    // The first bout is paused before its Reset and the second is reset without a pause; neither
    // may leave a result.
    startBout(1); // 3 points: one point decides nothing
    f->BBtnAO1Click();
    f->BBtnPauseClick();
    pelmar::test::resetBout(f);
    startBout(1);
    f->BBtnAKA1Click();
    pelmar::test::resetBout(f);
    EXPECT_TRUE(stored().isEmpty());
    // Nothing may be queued for a server either.
    EXPECT_EQ(f->Results->local().unsentCount(), 0);
}

TEST_F(ResultsConsoleTest, TheSameBoutDecidedAgainUpdatesItsResult)
{
    startBout(0);
    f->BBtnAO2Click();
    // A decided bout takes no second decision from the console; the recorder still keeps one row
    // when the same bout is stored again with another decision (a journal's, say).
    f->DecideBout(Decision::Referees, Contestant::Aka);
    // Sets the decision in the model directly, past the check in DecideBout; BoutChanged() then
    // makes the recorder store the bout under the same id.
    f->Model->setDecision(true, Decision::Referees, Contestant::Aka, QDateTime::currentDateTime());
    f->BoutChanged();
    const QList<BoutResult> list = stored();
    // One row, because the bout id stayed the same; the winner changes from SHIRO to AKA inside
    // it.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].decidedBy, QStringLiteral("referees"));
    EXPECT_EQ(list[0].winner, QStringLiteral("aka"));
}

TEST_F(ResultsConsoleTest, ABrokenResultsFileNeverBlocksTheBoutNorLosesTheResult)
{
    // breakFile makes the results file unusable, mendFile makes it usable again, and reason is a
    // piece of SQLite's message that the operator must get to see.
    struct Case {
        const char *name;
        std::function<void(const QString &)> breakFile, mendFile;
        const char *reason;
    };
    const Case cases[] = {
        {"corrupt",
         [](const QString &file) {
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             // 8192 bytes without SQLite's header, so the file exists and can be read but is not
             // accepted as a database.
             out.write(QByteArray(8192, 'x'));
         },
         [](const QString &file) { QFile::remove(file); }, "not a database"},
        {"read-only",
         [](const QString &file) {
             // The temporary object is gone at the end of the statement, so the file is closed
             // before its permissions change.
             TLocalResults(file, QStringLiteral("make")).unsentCount(); // a good, empty file
             QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         [](const QString &file) { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); }, "readonly"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("%1.sqlite").arg(QLatin1String(c.name)));
        c.breakFile(file);
        // Set after the file was broken, so the recorder meets it in that state.
        f->Results->setPath(file);
        pelmar::test::resetBout(f);
        startBout(0);
        MessageBoxRecorder boxes;
        f->BBtnAKA2Click();
        ASSERT_TRUE(f->BoutDecided()) << "the bout is decided whatever the file";
        // Kept now, because the next bout gets an id of its own and this one is needed to find the
        // first result again.
        const QString firstId = f->Results->boutId();
        ASSERT_TRUE(WaitFor([&] { return !boxes.texts.isEmpty(); }, 5000)) << "the operator is told";
        const QString folder = f->Results->local().fallbackFolder();
        // The message must name the file in trouble, the folder where the result was put instead,
        // and the cause.
        EXPECT_TRUE(boxes.texts[0].contains(file)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(folder)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << boxes.texts[0].toStdString();
        EXPECT_EQ(boxes.texts.size(), 1) << "told once, not for every closing line";
        // A result that cannot go into the database is written to the fallback folder as a JSON
        // file named after its bout id.
        QFile kept(folder + QLatin1Char('/') + firstId + QStringLiteral(".json"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const BoutResult aside = BoutResult::fromJson(QJsonDocument::fromJson(kept.readAll()).object());
        EXPECT_EQ(aside.story, f->Memo1->toPlainText());
        EXPECT_EQ(aside.winner, QStringLiteral("aka"));
        // Closed before the next bout, whose store takes this file in and clears the folder.
        kept.close();

        // Mended: the next bout's store brings the kept result in with it.
        c.mendFile(file);
        pelmar::test::resetBout(f);
        startBout(0);
        f->BBtnAO2Click();
        const QList<BoutResult> list = stored();
        // The kept result and the new one: each case uses a file of its own, so nothing else can
        // be in it.
        ASSERT_EQ(list.size(), 2);
        ASSERT_NE(find(list, firstId), nullptr);
        EXPECT_EQ(find(list, firstId)->story, aside.story);
        EXPECT_EQ(f->Results->local().fallbackCount(), 0);
        // The recovery is silent, and no further message may come once the file works again.
        EXPECT_EQ(boxes.texts.size(), 1);
    }
}

// A disk that fills up. Where this may mount (root), a tiny tmpfs filled with one file to the
// last byte: SQLite and the fallback folder both meet ENOSPC as on a real full disk. Elsewhere
// the results file turns read-only and a plain file takes the fallback folder's place.
class FullDisk {
public:
    // Tries the mount and takes its exit code as the answer. If the program cannot be started or
    // the right to mount is lacking, m_mounted stays false and the folder is used as a plain one.
    explicit FullDisk(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                              QStringLiteral("-o"), QStringLiteral("size=2m"),
                                                              QStringLiteral("tmpfs"), folder}) == 0;
    }
    ~FullDisk()
    {
        // A lazy unmount detaches the folder even if a file in it is still open, so a test that
        // stopped early leaves no mount behind.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_folder});
    }
    QString results() const { return m_folder + QStringLiteral("/results.sqlite"); }
    // reopen: makes the results file be opened again (a read-only mark is seen at opening).
    void fill(const std::function<void()> &reopen)
    {
        if (!m_mounted) {
            // Without a mount two obstacles stand in for the full disk: the results file loses its
            // write permission, and a plain file takes the name of the fallback folder so that no
            // folder can be made there.
            QFile::setPermissions(results(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile plain(m_folder + QStringLiteral("/results-unsaved"));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            reopen();
            return;
        }
        // Unbuffered, so each write reports at once what the disk took. A buffered file would
        // accept bytes that no longer fit.
        QFile filler(m_folder + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Whole blocks first for speed, until one does not fit completely. The loop after it fills
        // the remainder byte by byte, so not even a tiny file finds room.
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.left(1)) == 1) {
        }
    }
    void free()
    {
        // Undoes both ways of filling without asking which was used; the steps for the other one
        // find nothing to do.
        QFile::remove(m_folder + QStringLiteral("/filler"));
        QFile::remove(m_folder + QStringLiteral("/results-unsaved"));
        QFile::setPermissions(results(), QFile::ReadOwner | QFile::WriteOwner);
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

TEST_F(ResultsConsoleTest, AResultDecidedOnAFullDiskWaitsUntilTheDiskTakesIt)
{
    // Lies in the fixture's temporary folder and is destroyed at the end of the test, before that
    // folder is deleted.
    FullDisk disk(dir.filePath(QStringLiteral("disk")));
    // Tells in the test's output which of the two ways this machine allowed.
    std::cout << (disk.mounted() ? "a full tmpfs\n" : "a read-only results file\n");
    f->Results->setPath(disk.results());
    f->Results->setRetryInterval(3'600'000); // first only the next store tries again
    const auto reopen = [&] { f->Results->setPath(disk.results()); };
    // Plays one whole bout that AKA wins with a single 1,0 award and returns its id, with a bout
    // number that numbers() can recognise.
    auto decide = [&](const char *number) {
        pelmar::test::resetBout(f);
        loadCard();
        f->Card.boutNumber = QLatin1String(number);
        startBout(0);
        f->BBtnAKA2Click();
        EXPECT_TRUE(f->BoutDecided());
        return f->Results->boutId();
    };
    // Sorted, because the order in which waiting results reach the file is not part of what is
    // tested.
    auto numbers = [&] {
        QStringList list;
        for (const BoutResult &r : stored())
            list << r.boutNumber;
        list.sort();
        return list;
    };
    // Stored while there is room, so the file and its table exist before the disk is filled.
    decide("1");
    disk.fill(reopen);
    MessageBoxRecorder boxes;
    const QString second = decide("2");
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.isEmpty(); }, 5000)) << "the operator is told";
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("waits in memory"))) << boxes.texts[0].toStdString();
    // Neither the results file nor the fallback folder could take it, so the result lives in
    // memory and the sign on the form shows the count.
    EXPECT_EQ(f->Results->unsaved(), 1);
    EXPECT_EQ(f->bssspResults->text(), QStringLiteral("Results: 1 not on disk!"));
    EXPECT_TRUE(f->bssspResults->isVisibleTo(f));
    // A closing line comes while the disk is full: still one result waiting, the newest.
    f->AppendStoryLine(f->Edit2->text() + QStringLiteral(" -> closing line"));
    // The bout already waits, so its newer version takes the place of the older one and does not
    // become a second entry.
    EXPECT_EQ(f->Results->unsaved(), 1);

    // No exit without a question, and No keeps the console.
    boxes.timer.stop();
    // The recorder's timer is stopped meanwhile; it would otherwise handle the question before the
    // helper can answer No and keep its text.
    QString question;
    auto asked = answerMessageBox(QMessageBox::No, &question);
    // False means that the form refused to close, which is what No has to bring about.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(question.contains(QStringLiteral("Exit anyway?"))) << question.toStdString();
    EXPECT_EQ(f->Results->unsaved(), 1);
    boxes.timer.start();

    // Room again: the next bout's store takes the waiting one with it.
    disk.free();
    // Read before the next bout, because the Reset in decide() starts a new story.
    const QString storyOfSecond = f->Memo1->toPlainText();
    decide("3");
    EXPECT_EQ(f->Results->unsaved(), 0);
    EXPECT_EQ(numbers(), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    const QList<BoutResult> list = stored();
    ASSERT_NE(find(list, second), nullptr);
    EXPECT_EQ(find(list, second)->story, storyOfSecond) << "with its closing lines";
    EXPECT_TRUE(f->bssspResults->isHidden());

    // Full again, and nothing decided after: the timer brings it in once there is room.
    f->Results->setRetryInterval(50);
    // The interval was an hour up to here and is now 50 ms, so from this point the timer can bring
    // the result in without a further store.
    disk.fill(reopen);
    decide("4");
    EXPECT_EQ(f->Results->unsaved(), 1);
    // The recorder's retry timer (its one timer) tries twice on the full disk: nothing goes.
    QTimer *retry = f->Results->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    // Searches direct children alone, so timers that belong to objects further down are not picked
    // up.
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isActive());
    int tries = 0;
    // Held by a pointer so that the connection can be ended with reset() as soon as two attempts
    // are counted.
    auto counter = std::make_unique<QObject>();
    QObject::connect(retry, &QTimer::timeout, counter.get(), [&tries] { ++tries; });
    ASSERT_TRUE(WaitFor([&] { return tries >= 2; }, 5000));
    counter.reset();
    // Checked after two timeouts: a failed attempt must keep the result in memory and not drop it.
    EXPECT_EQ(f->Results->unsaved(), 1) << "the disk is still full";
    disk.free();
    ASSERT_TRUE(WaitFor([&] { return f->Results->unsaved() == 0; }, 5000));
    // All four results are in one file, though two of them were decided while it could not be
    // written.
    EXPECT_EQ(numbers(), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_TRUE(f->bssspResults->isHidden());
    f->Results->setPath(dir.filePath(QStringLiteral("elsewhere.sqlite"))); // lets the disk go
}

// A server that refuses the login: the operator is told once, the sign says so, the result
// waits, and goes once the password is given (held in memory only).
class ResultServerConsoleTest : public ResultsConsoleTest {};

TEST_F(ResultServerConsoleTest, RefusedLoginIsToldAndTheResultGoesOnceThePasswordIsGiven)
{
    PELMAR_NEED_PG_SERVER();
    // Points the PostgreSQL client at a password file that does not exist. A matching entry in the
    // user's own file would let the login succeed and spoil the test.
    qputenv("PGPASSFILE", dir.filePath(QStringLiteral("no-such-pgpass")).toLocal8Bit());
    EXPECT_TRUE(f->bssspResults->isHidden()) << "no sign without a server";
    // This user needs a password, and none has been given yet, so the first login is bound to
    // fail.
    ServerConfig config = FreshServerDatabase(QStringLiteral("pelmar_pw"));
    f->Results->setServer(config);
    f->Results->link()->setRetryInterval(200);
    startBout(0);
    MessageBoxRecorder boxes;
    f->BBtnAO2Click();
    ASSERT_TRUE(f->BoutDecided());
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.isEmpty(); }, 10000)) << "the operator is told";
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("refused the login"))) << boxes.texts[0].toStdString();
    // The message names the user the login was tried with, so the operator knows whose password is
    // asked for.
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("pelmar_pw@"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(f->bssspResults->isVisibleTo(f)) << "the sign shows while a server is set";
    // The first refusal may come before the bout's result was there to wait.
    EXPECT_TRUE(WaitFor([&] { return f->bssspResults->text() == QStringLiteral("Results: login refused (1 waiting)"); }, 5000))
        << f->bssspResults->text().toStdString();
    // Retries meanwhile (one every 200 ms) tell nothing new.
    int attempts = 0;
    // Lets the attempts be counted and the counting be ended before attempts is used no more.
    auto counter = std::make_unique<QObject>();
    QObject::connect(f->Results->link(), &TServerLink::statusChanged, counter.get(), [&attempts] { ++attempts; });
    ASSERT_TRUE(WaitFor([&] { return attempts >= 3; }, 5000));
    counter.reset();
    // A further message could still be queued as an event; it is delivered first, so the count
    // below would include it.
    pelmar::test::deliverPostedEvents();
    EXPECT_EQ(boxes.texts.size(), 1);

    f->Results->setServerPassword(qEnvironmentVariable("PELMAR_PG_PASSWORD"));
    // The password alone must be enough: no new bout is decided, and the link sends the waiting
    // result at its next login.
    ASSERT_TRUE(WaitFor([&] { return f->Results->link()->reaching() && f->Results->link()->waiting() == 0; }))
        << f->Results->link()->lastError().toStdString();
    EXPECT_EQ(f->bssspResults->text(), QStringLiteral("Results: on the server"));
    QSqlDatabase db = OpenServer(config, QStringLiteral("check"));
    QString error;
    const QList<BoutResult> rows = results::Load(db, &error);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].story, f->Memo1->toPlainText());
    db.close();
    // The export reads the server, where every area's results are.
    QString warning;
    const QList<BoutResult> exported = f->Results->resultsForExport(&warning);
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    ASSERT_EQ(exported.size(), 1);
    // What the export returns must agree with what a separate connection reads from the server.
    EXPECT_EQ(exported[0].toJson(), rows[0].toJson());
    // The handle goes first here too, and rows can still be used because the results were copied
    // out of the query.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    // The password went nowhere on disk.
    QFile settings(f->SettingsPath);
    f->WriteSettings();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray ini = settings.readAll();
    // Proves that the server's settings were really written. Without this the check for the
    // password would pass on an empty file as well.
    EXPECT_TRUE(ini.contains("Database=" + config.database.toUtf8()));
    EXPECT_FALSE(ini.contains(qgetenv("PELMAR_PG_PASSWORD")));
}

// Server and password given together (the server dialog's OK): the first login has it.
TEST_F(ResultServerConsoleTest, APasswordGivenWithTheServerIsThereAtTheFirstLogin)
{
    PELMAR_NEED_PG_SERVER();
    qputenv("PGPASSFILE", dir.filePath(QStringLiteral("no-such-pgpass")).toLocal8Bit());
    // Decided before a server is known, so the result already waits when the link starts.
    startBout(0);
    f->BBtnAO2Click();
    ASSERT_TRUE(f->BoutDecided());
    MessageBoxRecorder boxes;
    // Given before the server, because setting the server starts the link and its first login
    // would otherwise go without a password.
    f->Results->setServerPassword(qEnvironmentVariable("PELMAR_PG_PASSWORD"));
    f->Results->setServer(FreshServerDatabase(QStringLiteral("pelmar_pw")));
    QList<bool> refusals;
    QObject::connect(f->Results->link(), &TServerLink::statusChanged,
                     [&](bool, int, const QString &, bool loginRefused) { refusals << loginRefused; });
    ASSERT_TRUE(WaitFor([&] { return f->Results->link()->reaching() && f->Results->link()->waiting() == 0; }))
        << f->Results->link()->lastError().toStdString();
    pelmar::test::deliverPostedEvents();
    // Compares the list with one of equal length that holds just false. An empty list would pass,
    // so the next check demands at least one report.
    EXPECT_EQ(refusals, QList<bool>(refusals.size(), false)) << "a login without the password was tried";
    EXPECT_FALSE(refusals.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
    EXPECT_EQ(f->bssspResults->text(), QStringLiteral("Results: on the server"));
}

// The server refuses one bout's result for what it holds: the operator is told once what to
// do, the sign says so while the server is reached, the next bouts still arrive, and the
// export from the server says which result it lacks and takes it from this console.
TEST_F(ResultServerConsoleTest, ARefusedResultIsToldOnceAndTheNextBoutsStillArrive)
{
    PELMAR_NEED_PG_SERVER();
    const ServerConfig config = FreshServerDatabase();
    // Bout 17 is the first of the three decided below, so the two results behind it show whether
    // the queue gets past a refusal.
    ASSERT_NO_FATAL_FAILURE(RefuseOnServer(config, QStringLiteral("no_17"), QStringLiteral("bout_number <> '17'")));
    f->Results->setServer(config);
    f->Results->link()->setRetryInterval(100);
    MessageBoxRecorder boxes;
    for (const char *number : {"17", "18", "19"}) {
        pelmar::test::resetBout(f);
        loadCard();
        f->Card.boutNumber = QLatin1String(number);
        startBout(0);
        f->BBtnAO2Click();
        ASSERT_TRUE(f->BoutDecided());
    }
    // Counts through a connection of its own. It returns -1 if the query fails, for instance
    // before the table exists, and the waiting loop then simply asks again.
    const auto serverRows = [&] {
        int n = -1;
        {
            QSqlDatabase db = OpenServer(config, QStringLiteral("count"));
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM results")) && q.next())
                n = q.value(0).toInt();
            // The query is finished and the block left before the connection is removed, since
            // this runs many times under one name.
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return n;
    };
    // Two rows are bouts 18 and 19, and the refusal of 17 has been noted by then.
    ASSERT_TRUE(WaitFor([&] { return serverRows() == 2 && f->Results->link()->refused() == 1; }))
        << f->Results->link()->lastError().toStdString();
    ASSERT_TRUE(WaitFor([&] { return f->Results->link()->waiting() == 0 && f->Results->link()->reaching(); }));
    // Delivers messages that are still queued, so that a second one about the same bout would be
    // counted.
    pelmar::test::deliverPostedEvents();
    ASSERT_EQ(boxes.texts.size(), 1) << "told once";
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("refused the result of bout 17"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("no_17"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("Results server…"))) << "what to do";
    EXPECT_EQ(f->bssspResults->text(), QStringLiteral("Results: 1 refused by the server"));

    QString warning;
    const QList<BoutResult> exported = f->Results->resultsForExport(&warning);
    // Two results come from the server and the refused one from this console's own file, so the
    // export is complete.
    ASSERT_EQ(exported.size(), 3);
    QStringList numbers;
    for (const BoutResult &r : exported)
        numbers << r.boutNumber;
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19")}));
    EXPECT_TRUE(warning.contains(QStringLiteral("not on the results server"))) << warning.toStdString();
    // The warning names the bout, its category and the cause, so the operator can tell which
    // result the server lacks.
    EXPECT_TRUE(warning.contains(QStringLiteral("bout 17 (Kumite -60 kg): refused by the server"))) << warning.toStdString();
    // Ends the link, so it does not go on trying after the test is over.
    f->Results->setServer({});
}

TEST_F(ResultsConsoleTest, ServerSettingsAreWrittenOnlyWhenSetAndReadBack)
{
    // Reads the file anew at each call, because it is rewritten in between.
    auto settings = [this] { return QString::fromUtf8(readBytes(f->SettingsPath)); };
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(settings().contains(QStringLiteral("ResultServer"))) << "nothing new without a server";

    ServerConfig config;
    // The PostgreSQL client takes a host that is an absolute path as the folder of a local socket,
    // so the attempts fail on this machine.
    config.host = dir.filePath(QStringLiteral("no-server-here")); // a socket folder: no network touched
    config.port = 6543;
    config.database = QStringLiteral("open2026");
    config.user = QStringLiteral("area2");
    f->Results->setServer(config);
    f->Results->setServerPassword(QStringLiteral("s3cret-never-on-disk"));
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(settings().contains(QStringLiteral("s3cret"))) << settings().toStdString();
    // Cleared before reading, so the configuration compared below can come from the settings file
    // alone.
    f->Results->setServer({});
    f->ReadSettings();
    EXPECT_EQ(f->Results->server(), config);
    f->Results->setServer({}); // no thread left trying a server that is not there
}

// ---- Export --------------------------------------------------------------------------------

TEST(ResultExportTest, CsvReadsBackFieldForFieldAndNeverAsAFormula)
{
    BoutResult tricky = SampleResult(QStringLiteral("c1"), 1);
    // A cell that begins with an equals sign would be run as a formula by a spreadsheet. The
    // export puts an apostrophe before it, which the check below expects.
    tricky.shiroName = QStringLiteral("=HYPERLINK(\"http://x\";\"y\")");
    // Spaces at both ends, a comma and quotes: the field has to come back with each of them in
    // place.
    tricky.akaClub = QStringLiteral(" KC, \"Tiger\" ");
    // Holds a CR LF pair and a single LF. Inside quotes neither may end the row.
    tricky.story = QStringLiteral("Story of the match:\r\n02:00 -> Start\n01:00 -> End");
    const BoutResult plain = SampleResult(QStringLiteral("c2"), 2);
    const QByteArray bytes = ResultsCsv({tricky, plain});
    // The mark tells a spreadsheet that the text is UTF-8, so accented names are shown correctly.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(bytes.mid(3)));
    // The header and two results; a line break in the story that escaped its quotes would make
    // more.
    ASSERT_EQ(rows.size(), 3);
    const QStringList &header = rows[0];
    for (const QStringList &row : rows)
        ASSERT_EQ(row.size(), header.size());
    // Finds the cell by heading. The name must be one of the header's columns, because an unknown
    // one gives the index -1.
    auto cell = [&](int row, const char *column) { return rows[row][header.indexOf(QLatin1String(column))]; };
    EXPECT_EQ(cell(1, "shiro_name"), QLatin1Char('\'') + tricky.shiroName);
    EXPECT_EQ(cell(1, "aka_club"), tricky.akaClub);
    EXPECT_EQ(cell(1, "story"), tricky.story);
    EXPECT_EQ(cell(2, "aka_name"), plain.akaName);
    EXPECT_EQ(cell(2, "aka_club"), plain.akaClub);
    EXPECT_EQ(cell(2, "bout_id"), plain.boutId);
    // The time is exported in the computer's local time, in a form that also sorts correctly as
    // text.
    EXPECT_EQ(cell(2, "decided_at"), plain.decidedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

TEST(ResultExportTest, SheetHasASectionPerGroupOnPagesOfItsOwn)
{
    QTemporaryDir dir;
    QList<BoutResult> list;
    for (int i = 0; i < 6; ++i)
        list << SampleResult(QStringLiteral("c"), i); // 2 categories, 4 areas
    // A name with tags in it, to see below whether it is printed as text.
    list[0].shiroName = QStringLiteral("Nagy <b>Ödön</b>");
    struct Case {
        SheetGrouping by;
        int pages;
    };
    // The number of pages is the number of groups: two categories or four areas, each beginning on
    // a new page. It also gives the two PDF files different names.
    for (const Case c : {Case{SheetGrouping::Category, 2}, Case{SheetGrouping::Area, 4}}) {
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(c.pages));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(PrintResultsSheet(printer, list, c.by, 1, QDate(2026, 12, 13)));
        // The page count is taken from the finished file with an outside tool, so it shows what
        // the printer really produced.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(10000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(10000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(words.contains(QStringLiteral("Szőke"))) << words.toStdString();
        EXPECT_TRUE(words.contains(c.by == SheetGrouping::Category ? QStringLiteral("Kumite -60 kg") : QStringLiteral("Tatami 4")));
        // Names print as typed, never as markup.
        QTextDocument doc;
        // The HTML is parsed back to plain text. The tags are still readable there only if they
        // were escaped; otherwise the document would have taken them as bold type.
        doc.setHtml(ResultsSheetHtml(list, c.by, 1, QDate(2026, 12, 13)));
        EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Nagy <b>Ödön</b>")));
    }
}

// What a printed sheet reads, through pdftotext.
QString SheetWords(const QList<BoutResult> &list, SheetGrouping by, const QString &pdf, bool layout = false)
{
    // Uses EXPECT because the function returns a value, and GoogleTest's ASSERT macros need a void
    // function.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(PrintResultsSheet(printer, list, by, 1, QDate(2026, 12, 13)));
    QProcess text;
    QStringList args{pdf, QStringLiteral("-")};
    // The option goes before the file name. It keeps the text of one printed line together, which
    // the checks on scores and headings need.
    if (layout)
        args.prepend(QStringLiteral("-layout"));
    text.start(QStringLiteral("pdftotext"), args);
    EXPECT_TRUE(text.waitForFinished(10000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST(ResultExportTest, SheetReadsInTheOrderOfBoutsAndColumns)
{
    QTemporaryDir dir;
    QList<BoutResult> list;
    // Listed backwards, so the sheet has to sort them itself, and with a 10, so sorting as text
    // (1, 10, 2, 9) would show.
    for (const char *number : {"10", "9", "2", "1"}) {
        // The same index for each result keeps them in one group, where the order of bouts can be
        // compared.
        BoutResult r = SampleResult(QStringLiteral("c"), 1); // one category, one area
        r.boutNumber = QLatin1String(number);
        r.tournament.clear(); // typed cards
        r.shiroName = QStringLiteral("Shiro%1").arg(QLatin1String(number));
        list << r;
    }
    // SHIRO wins 3,0 to 1,0; SHIRO's column stands first, so its score does too.
    list[1].winner = QStringLiteral("shiro");
    list[1].shiroScore = QStringLiteral("3,0");
    list[1].akaScore = QStringLiteral("1,0");
    // After Shikkaku the board's "08"/"00" is beside the score; a Reset's "00" is not worth it.
    list[2].decidedBy = QStringLiteral("shikkaku");
    list[2].shiroScore = QStringLiteral("8,0");
    list[2].shiroBoard = QStringLiteral("08");
    list[2].akaScore = QStringLiteral("0,0");
    list[2].akaBoard = QStringLiteral("00");
    // Bout 10 has "00" on the board from a Reset and a score of 0,0. This must not be printed in
    // brackets, as the check for "(00:" shows.
    list[0].shiroScore = QStringLiteral("0,0");
    list[0].shiroBoard = QStringLiteral("00");

    const QString words = SheetWords(list, SheetGrouping::Category, dir.filePath(QStringLiteral("a.pdf")), true);
    QList<qsizetype> at;
    for (const char *name : {"Shiro1", "Shiro2", "Shiro9", "Shiro10"})
        at << words.indexOf(QLatin1String(name));
    // indexOf gives -1 for a name that is not printed. At the front it would still count as
    // sorted, hence the second condition; further back it breaks the order. "Shiro1" also fits the
    // start of "Shiro10", but in the right order bout 1 is found first.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.front() >= 0) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("3,0:1,0"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("8,0:0,0\\s+\\(08:00\\)")))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("(00:"))) << words.toStdString();
    // Every heading whole on one line.
    for (const char *head : {"No.", "SHIRO:AKA", "Penalties", "Decided by", "Winner"})
        EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(QLatin1String(head))),
                                                      QRegularExpression::MultilineOption)))
            << head << "\n" << words.toStdString();
    // No tournament anywhere: the title is the word alone.
    EXPECT_TRUE(words.trimmed().startsWith(QStringLiteral("Results\n"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Results –")));

    // One bout names the tournament: the sheet is that tournament's.
    list[3].tournament = QStringLiteral("Őszi Kupa 2026");
    // The other three bouts have no tournament, so a single named one is enough for the title.
    const QString named = SheetWords(list, SheetGrouping::Area, dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_TRUE(named.contains(QStringLiteral("Results – Őszi Kupa 2026"))) << named.toStdString();
}

} // namespace
