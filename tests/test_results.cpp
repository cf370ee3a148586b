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

#include <mutex>
#include <thread>

using namespace pelmar;
using namespace pelmar::test;

namespace {

// ---- The store, the same on both databases -----------------------------------------------

struct Backend {
    const char *name;
    bool server;
};

void PrintTo(const Backend &b, std::ostream *os) { *os << b.name; }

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
        ASSERT_TRUE(results::Migrate(db, side, &error)) << error.toStdString();
    }
    void TearDown() override
    {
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
    expected[1].shiroName = QStringLiteral("山田 太郎");
    expected[1].akaName = QStringLiteral("Ὀδυσσεύς Παπαδόπουλος");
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
        r.revision = 1;
        ASSERT_TRUE(results::Upsert(db, side, r, &error)) << error.toStdString();
    }
    // The same bout stored again (its closing lines arrived): one row, the newest content.
    expected[0].story += QStringLiteral("\nFinal result: 01:00");
    expected[0].akaScore = QStringLiteral("08");
    expected[0].revision = 2;
    ASSERT_TRUE(results::Upsert(db, side, expected[0], &error)) << error.toStdString();

    const QList<BoutResult> stored = results::Load(db, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(stored.size(), expected.size());
    for (const BoutResult &want : expected) {
        SCOPED_TRACE(want.boutId.toStdString());
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const BoutResult &r) {
            return r.consoleId == want.consoleId && r.boutId == want.boutId;
        });
        ASSERT_NE(found, stored.end());
        EXPECT_EQ(found->toJson(), want.toJson());
    }
}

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
        if (QSqlDatabase::contains(QStringLiteral("check")))
            QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    // Every result on the server, by console and bout id, with its revision.
    QMap<QString, qint64> onServer()
    {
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
    constexpr int Consoles = 4, Bouts = 25;
    std::vector<std::unique_ptr<TServerLink>> links;
    for (int c = 0; c < Consoles; ++c)
        links.push_back(std::make_unique<TServerLink>(config, dir.filePath(QStringLiteral("console%1.sqlite").arg(c))));
    QSet<QString> stored;
    std::mutex mutex;
    std::vector<std::thread> writers;
    for (int c = 0; c < Consoles; ++c)
        writers.emplace_back([&, c] {
            TLocalResults local(dir.filePath(QStringLiteral("console%1.sqlite").arg(c)), QStringLiteral("writer%1").arg(c));
            for (int b = 0; b < Bouts; ++b) {
                const BoutResult r = SampleResult(QStringLiteral("console-%1").arg(c), b);
                QString error;
                // A bout's closing lines store it a second time.
                EXPECT_TRUE(local.store(r, &error) && local.store(r, &error)) << error.toStdString();
                links[size_t(c)]->kick();
                const std::lock_guard lock(mutex);
                stored << r.consoleId + QLatin1Char('/') + r.boutId;
            }
        });
    for (std::thread &w : writers)
        w.join();
    for (auto &link : links)
        link->kick();
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(links.begin(), links.end(), [](auto &l) { return l->reaching() && l->waiting() == 0; });
    })) << links[0]->lastError().toStdString();
    auto rows = onServer();
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), stored);
    for (qint64 revision : rows)
        EXPECT_EQ(revision, 2);

    // Acknowledgements lost: two consoles send everything again; nothing is doubled.
    for (int c : {0, 3}) {
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lost"));
        local.setDatabaseName(dir.filePath(QStringLiteral("console%1.sqlite").arg(c)));
        ASSERT_TRUE(local.open());
        QSqlQuery(local).exec(QStringLiteral("UPDATE results SET sent = 0"));
        local.close();
        local = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lost"));
        links[size_t(c)]->kick();
    }
    ASSERT_TRUE(WaitFor([&] { return links[0]->waiting() == 0 && links[3]->waiting() == 0; }));
    ASSERT_TRUE(WaitFor([&] { return links[3]->reaching(); }));
    rows = onServer();
    EXPECT_EQ(rows.size(), Consoles * Bouts);
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), stored);
}

TEST_F(ResultServerTest, ServerTakenAwayMidTournamentGetsEverythingWhenBack)
{
    const QString file = dir.filePath(QStringLiteral("console.sqlite"));
    TServerLink link(config, file);
    link.setRetryInterval(200);
    TLocalResults local(file, QStringLiteral("console"));
    QStringList ids;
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
    for (int n = 3; n < 6; ++n)
        decide(n);
    const bool noticed = WaitFor([&] { return !link.reaching() && link.waiting() == 3; });
    ASSERT_EQ(PgServerCommand("resume"), 0);
    ASSERT_TRUE(noticed) << "the link never saw the server gone";
    EXPECT_FALSE(link.loginRefused()) << link.lastError().toStdString();

    ASSERT_TRUE(WaitFor([&] { return link.reaching() && link.waiting() == 0; })) << link.lastError().toStdString();
    const auto rows = onServer();
    EXPECT_EQ(QSet<QString>(rows.keyBegin(), rows.keyEnd()), QSet<QString>(ids.begin(), ids.end()));
}

TEST_F(ResultServerTest, AnOlderRevisionNeverReplacesANewerOne)
{
    QSqlDatabase db = OpenServer(config, QStringLiteral("check"));
    QString error;
    ASSERT_TRUE(results::Migrate(db, results::Side::Server, &error)) << error.toStdString();
    BoutResult newer = SampleResult(QStringLiteral("c"), 1);
    newer.revision = 3;
    newer.story += QStringLiteral("\nFinal result: 01:00");
    BoutResult older = newer;
    older.revision = 2;
    older.story = QStringLiteral("Story of the match:");
    ASSERT_TRUE(results::Upsert(db, results::Side::Server, newer, &error)) << error.toStdString();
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

    QList<BoutResult> stored()
    {
        QString error;
        const QList<BoutResult> list = f->Results->local().all(&error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return list;
    }
    const BoutResult *find(const QList<BoutResult> &list, const QString &boutId)
    {
        for (const BoutResult &r : list)
            if (r.boutId == boutId)
                return &r;
        return nullptr;
    }
    void timeOut()
    {
        f->ClockMinutes = 0;
        f->ClockSeconds = 1;
        f->TmerkozesidoTimer();
    }
};

TEST_F(ResultsConsoleTest, EveryKindOfDecisionIsOneResultWithTheWholeStory)
{
    struct Case {
        const char *name;
        std::function<void()> decide;
        const char *winner, *decidedBy, *penalties;
    };
    const Case cases[] = {
        {"points", [this] { f->BBtnAO2Click(); }, "shiro", "points", ""},
        {"third step",
         [this] {
             f->BBtnBP21->click();
             f->BBtnBP23->click();
         },
         "shiro", "penalty", "AKA K-1, AKA K-2, AKA K-3"},
        {"Shikkaku", [this] { f->BBtnSpirosClick(); }, "shiro", "shikkaku", ""},
        {"Vége",
         [this] {
             f->BBtnAKA1Click();
             timeOut();
             f->BBtnVegeClick();
         },
         "aka", "time", ""},
        {"draw after the extension",
         [this] {
             f->BBtnB0->click();
             timeOut();
             f->BBtnHClick();
             timeOut();
             f->BBtnVegeClick();
         },
         "", "draw", "SHIRO J-1"},
        {"referees' choice",
         [this] {
             f->BBtnPauseClick();
             f->BBtn10mpClick();
             for (int i = 0; i < 9; ++i)
                 f->T10mpTimer();
             onNextModal([](QWidget *w) {
                 qobject_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
                 onNextModal([](QWidget *) { KOform->BBtnAKA->click(); });
             });
             f->T10mpTimer();
         },
         "aka", "referees", ""},
    };
    int count = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pelmar::test::resetBout(f);
        loadCard();
        startBout(0);
        c.decide();
        ASSERT_TRUE(f->BoutDecided);
        ++count;
        const QList<BoutResult> list = stored();
        ASSERT_EQ(list.size(), count) << "one result per decided bout, however many lines close it";
        const BoutResult *r = find(list, f->Results->boutId());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->winner, QLatin1String(c.winner));
        EXPECT_EQ(r->decidedBy, QLatin1String(c.decidedBy));
        EXPECT_EQ(r->penalties, QLatin1String(c.penalties));
        EXPECT_EQ(r->shiroScore, f->EKek->text());
        EXPECT_EQ(r->akaScore, f->EPiros->text());
        EXPECT_EQ(r->story, f->Memo1->toPlainText()) << "the closing lines are in the result";
        EXPECT_EQ(r->clockAtEnd, f->Edit2->text());
        EXPECT_EQ(r->shiroName, f->Card.shiro.name);
        EXPECT_EQ(r->akaCountry, QStringLiteral("GER"));
        EXPECT_EQ(r->boutNumber, QStringLiteral("17"));
        EXPECT_EQ(r->startedAt, f->StartedAt.toUTC());
        EXPECT_EQ(r->decidedAt, f->DecidedAt.toUTC());
    }
}

TEST_F(ResultsConsoleTest, ResetBeforeADecisionStoresNothing)
{
    startBout(1); // 3 points: one point decides nothing
    f->BBtnAO1Click();
    f->BBtnPauseClick();
    pelmar::test::resetBout(f);
    startBout(1);
    f->BBtnAKA1Click();
    pelmar::test::resetBout(f);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(f->Results->local().unsentCount(), 0);
}

TEST_F(ResultsConsoleTest, TheSameBoutDecidedAgainUpdatesItsResult)
{
    startBout(0);
    f->BBtnAO2Click();
    f->DecideBout(Decision::Referees, Contestant::Aka); // as an undo that changed the result would
    const QList<BoutResult> list = stored();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].decidedBy, QStringLiteral("referees"));
    EXPECT_EQ(list[0].winner, QStringLiteral("aka"));
}

TEST_F(ResultsConsoleTest, ABrokenResultsFileNeverBlocksTheBoutNorLosesTheResult)
{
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
             out.write(QByteArray(8192, 'x'));
         },
         [](const QString &file) { QFile::remove(file); }, "not a database"},
        {"read-only",
         [](const QString &file) {
             TLocalResults(file, QStringLiteral("make")).unsentCount(); // a good, empty file
             QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         [](const QString &file) { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); }, "readonly"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("%1.sqlite").arg(QLatin1String(c.name)));
        c.breakFile(file);
        f->Results->setPath(file);
        pelmar::test::resetBout(f);
        startBout(0);
        MessageBoxRecorder boxes;
        f->BBtnAKA2Click();
        ASSERT_TRUE(f->BoutDecided) << "the bout is decided whatever the file";
        const QString firstId = f->Results->boutId();
        ASSERT_TRUE(WaitFor([&] { return !boxes.texts.isEmpty(); }, 5000)) << "the operator is told";
        const QString folder = f->Results->local().fallbackFolder();
        EXPECT_TRUE(boxes.texts[0].contains(file)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(folder)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << boxes.texts[0].toStdString();
        EXPECT_EQ(boxes.texts.size(), 1) << "told once, not for every closing line";
        QFile kept(folder + QLatin1Char('/') + firstId + QStringLiteral(".json"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const BoutResult aside = BoutResult::fromJson(QJsonDocument::fromJson(kept.readAll()).object());
        EXPECT_EQ(aside.story, f->Memo1->toPlainText());
        EXPECT_EQ(aside.winner, QStringLiteral("aka"));
        kept.close();

        // Mended: the next bout's store brings the kept result in with it.
        c.mendFile(file);
        pelmar::test::resetBout(f);
        startBout(0);
        f->BBtnAO2Click();
        const QList<BoutResult> list = stored();
        ASSERT_EQ(list.size(), 2);
        ASSERT_NE(find(list, firstId), nullptr);
        EXPECT_EQ(find(list, firstId)->story, aside.story);
        EXPECT_EQ(f->Results->local().fallbackCount(), 0);
        EXPECT_EQ(boxes.texts.size(), 1);
    }
}

// A server that refuses the login: the operator is told once, the sign says so, the result
// waits, and goes once the password is given (held in memory only).
class ResultServerConsoleTest : public ResultsConsoleTest {};

TEST_F(ResultServerConsoleTest, RefusedLoginIsToldAndTheResultGoesOnceThePasswordIsGiven)
{
    PELMAR_NEED_PG_SERVER();
    qputenv("PGPASSFILE", dir.filePath(QStringLiteral("no-such-pgpass")).toLocal8Bit());
    EXPECT_TRUE(f->bssspResults->isHidden()) << "no sign without a server";
    ServerConfig config = FreshServerDatabase(QStringLiteral("pelmar_pw"));
    f->Results->setServer(config);
    f->Results->link()->setRetryInterval(200);
    startBout(0);
    MessageBoxRecorder boxes;
    f->BBtnAO2Click();
    ASSERT_TRUE(f->BoutDecided);
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.isEmpty(); }, 10000)) << "the operator is told";
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("refused the login"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("pelmar_pw@"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(f->bssspResults->isVisible() || !f->isVisible());
    EXPECT_EQ(f->bssspResults->text(), QStringLiteral("Results: login refused (1 waiting)"));
    WaitFor([] { return false; }, 600); // retries meanwhile tell nothing new
    EXPECT_EQ(boxes.texts.size(), 1);

    f->Results->setServerPassword(qEnvironmentVariable("PELMAR_PG_PASSWORD"));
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
    EXPECT_EQ(exported[0].toJson(), rows[0].toJson());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    // The password went nowhere on disk.
    QFile settings(f->SettingsPath);
    f->WriteSettings();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray ini = settings.readAll();
    EXPECT_TRUE(ini.contains("Database=" + config.database.toUtf8()));
    EXPECT_FALSE(ini.contains(qgetenv("PELMAR_PG_PASSWORD")));
}

TEST_F(ResultsConsoleTest, ServerSettingsAreWrittenOnlyWhenSetAndReadBack)
{
    auto settings = [this] {
        QFile file(f->SettingsPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(settings().contains(QStringLiteral("ResultServer"))) << "nothing new without a server";

    ServerConfig config;
    config.host = dir.filePath(QStringLiteral("no-server-here")); // a socket folder: no network touched
    config.port = 6543;
    config.database = QStringLiteral("open2026");
    config.user = QStringLiteral("area2");
    f->Results->setServer(config);
    f->Results->setServerPassword(QStringLiteral("s3cret-never-on-disk"));
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(settings().contains(QStringLiteral("s3cret"))) << settings().toStdString();
    f->Results->setServer({});
    f->ReadSettings();
    EXPECT_EQ(f->Results->server(), config);
    f->Results->setServer({}); // no thread left trying a server that is not there
}

// ---- Export --------------------------------------------------------------------------------

// Reads CSV back as a spreadsheet would: quoted fields, doubled quotes, line breaks inside.
QList<QStringList> ParseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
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
            field += c;
        }
    }
    return rows;
}

TEST(ResultExportTest, CsvReadsBackFieldForFieldAndNeverAsAFormula)
{
    BoutResult tricky = SampleResult(QStringLiteral("c1"), 1);
    tricky.shiroName = QStringLiteral("=HYPERLINK(\"http://x\";\"y\")");
    tricky.akaClub = QStringLiteral(" KC, \"Tiger\" ");
    tricky.story = QStringLiteral("Story of the match:\r\n02:00 -> Start\n01:00 -> End");
    const BoutResult plain = SampleResult(QStringLiteral("c2"), 2);
    const QByteArray bytes = ResultsCsv({tricky, plain});
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(rows.size(), 3);
    const QStringList &header = rows[0];
    for (const QStringList &row : rows)
        ASSERT_EQ(row.size(), header.size());
    auto cell = [&](int row, const char *column) { return rows[row][header.indexOf(QLatin1String(column))]; };
    EXPECT_EQ(cell(1, "shiro_name"), QLatin1Char('\'') + tricky.shiroName);
    EXPECT_EQ(cell(1, "aka_club"), tricky.akaClub);
    EXPECT_EQ(cell(1, "story"), tricky.story);
    EXPECT_EQ(cell(2, "aka_name"), plain.akaName);
    EXPECT_EQ(cell(2, "aka_club"), plain.akaClub);
    EXPECT_EQ(cell(2, "bout_id"), plain.boutId);
    EXPECT_EQ(cell(2, "decided_at"), plain.decidedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

TEST(ResultExportTest, SheetHasASectionPerGroupOnPagesOfItsOwn)
{
    QTemporaryDir dir;
    QList<BoutResult> list;
    for (int i = 0; i < 6; ++i)
        list << SampleResult(QStringLiteral("c"), i); // 2 categories, 4 areas
    list[0].shiroName = QStringLiteral("Nagy <b>Ödön</b>");
    struct Case {
        SheetGrouping by;
        int pages;
    };
    for (const Case c : {Case{SheetGrouping::Category, 2}, Case{SheetGrouping::Area, 4}}) {
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(c.pages));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(PrintResultsSheet(printer, list, c.by, 1, QDate(2026, 12, 13)));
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
        doc.setHtml(ResultsSheetHtml(list, c.by, 1, QDate(2026, 12, 13)));
        EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Nagy <b>Ödön</b>")));
    }
}

} // namespace
