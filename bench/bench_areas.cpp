// Eight areas on one PostgreSQL server: a tournament of 1,000 entries in 60 categories spread
// over the areas, and one console per area, each on its own thread and connection, taking its
// area's next bout (the operator's F2) and deciding it every few seconds, as long as asked.
// Prints the time of a take (goal: median <= 20 ms, worst <= 100 ms), the time to store a
// decision, and the count of bouts taken or decided twice (goal: none).
//
// Usage: eval "$(tools/pg-server.sh start)"; bench_areas [seconds (600)] [ms between bouts (2000)] [areas (8)]

#include "bracket/Draw.h"
#include "tournamentdb/TournamentDb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace pelmar;
using namespace pelmar::tournamentdb;
using Clock = std::chrono::steady_clock;

namespace {

// Main makes a fresh database, fills it over one connection, lets the console threads work on it
// together, and joins them before it reads their figures. Each console loops through take, load,
// start record, wait and decision, and meets the others in the database and in a few shared
// tallies. Doubles are counted two ways: takes as the consoles see them, decisions from the
// records read back over a new connection. Every connection is opened, used and closed inside a
// block of its own, so that its handles are gone before its name is removed.
double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The connection is registered with Qt under `name`, which must differ between connections open at
// once. A failed open is printed and the closed handle still returned, so the failure shows up in
// the caller's first query.
QSqlDatabase Open(const QString &database, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(qEnvironmentVariable("PELMAR_PG_HOST"));
    db.setPort(qEnvironmentVariableIntValue("PELMAR_PG_PORT"));
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(database);
    if (!db.open())
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(database), qPrintable(db.lastError().text()));
    return db;
}

// Takes its own copy of the times because it sorts them. The median is the element at n/2, the
// upper of the middle two when n is even; p95 of 200 times is element 190, counted from 0.
void Report(const char *what, std::vector<double> v)
{
    if (v.empty()) {
        std::printf("%-34s none\n", what);
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("%-34s n=%zu  median %.1f ms  p95 %.1f ms  worst %.1f ms\n", what, v.size(), v[v.size() / 2],
                v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back());
}

// The next record of the category, tried again while another console's gets there first.
bool AppendNext(QSqlDatabase &db, int categoryId, const bracket::Record &record)
{
    // The number is worked out anew on each attempt: with 3 records stored it tries 4, and if
    // another console has stored its own 4 meanwhile, the reload finds 4 records and it tries 5.
    // Any answer but the two below leads to another attempt, up to 100, with no pause between
    // them.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString error;
        const std::optional<StoredCategory> c = LoadCategory(db, categoryId, &error);
        if (!c)
            return false;
        const Append a = AppendRecord(db, categoryId, int(c->records.size()) + 1, record, &error);
        if (a == Append::Stored || a == Append::AlreadyStored)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 2000;
    // At least one area, since the count divides below; atoi gives 0 for text that is no number.
    const int areas = argc > 3 ? std::max(1, std::atoi(argv[3])) : 8;
    if (qEnvironmentVariableIsEmpty("PELMAR_PG_HOST")) {
        std::fprintf(stderr, "no server: eval \"$(tools/pg-server.sh start)\" first\n");
        return 2;
    }
    // Id128 gives 32 lower-case hex digits without braces or hyphens, so the name can stand
    // unquoted in the SQL, where PostgreSQL would fold capitals; the prefix keeps it from starting
    // with a digit.
    const QString database = QStringLiteral("bench") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase admin = Open(QStringLiteral("postgres"), QStringLiteral("admin"));
        QSqlQuery q(admin);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + database)) // a name made here of letters and digits
            return 1;
        admin.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
    // block above.
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));

    // The tournament, made at the desk: 60 categories of 5-30 entries, dealt to the areas in turn.
    std::vector<int> categories;
    {
        QSqlDatabase desk = Open(database, QStringLiteral("desk"));
        QString error;
        if (!MigrateTournament(desk, Side::Server, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // A fixed seed, so that each run with the same number of areas enters the same tournament.
        std::mt19937 random(5);
        const auto start = Clock::now();
        int entries = 0;
        for (int k = 0; k < 60; ++k) {
            CategoryRow c;
            c.name = QStringLiteral("Category %1").arg(k);
            c.matchMs = 120000;
            c.order = k;
            StoreCategory(desk, &c, &error);
            // Areas count from 1, as the consoles' k + 1 does. With 8 areas category 7 goes to
            // area 8 and category 8 to area 1 again; areas 1-4 get eight categories, areas 5-8
            // seven.
            SetCategoryArea(desk, c.id, 1 + k % areas, &error);
            const int size = k == 59 ? 1000 - entries : 5 + int(random() % 26);
            std::vector<bracket::Entry> list;
            for (int i = 0; i < size; ++i) {
                EntryRow e;
                e.categoryId = c.id;
                e.name = QStringLiteral("Entry %1-%2").arg(k).arg(i);
                e.club = QStringLiteral("Club %1").arg(random() % 40);
                StoreEntry(desk, &e, &error);
                list.push_back(e.entry());
            }
            entries += size;
            StoreDraw(desk, c.id, bracket::makeDraw(list, bracket::chooseFormat(size, c.choice), random()), &error);
            categories.push_back(c.id);
        }
        std::printf("%d entries in 60 categories over %d areas entered and drawn on the server in %.0f ms\n", entries,
                    areas, msSince(start));
        desk.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desk"));

    // Guards the two lists of times and `takenBy`, which maps category and bout to the console
    // that took it first. The counters are atomic and need no lock.
    std::mutex lock;
    std::vector<double> takes, decisions;
    std::map<std::pair<int, int>, int> takenBy;
    std::atomic<int> takenTwice{0}, notStored{0}, failures{0};
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> consoles;
    for (int k = 0; k < areas; ++k) {
        // k is copied because the loop changes it while the thread runs; the rest is shared by
        // reference and outlives the threads, which are joined below.
        consoles.emplace_back([&, k] {
            const QString id = QStringLiteral("area%1").arg(k + 1);
            {
                // Opened in the thread that uses it, since a Qt SQL connection belongs to the
                // thread that made it.
                QSqlDatabase db = Open(database, id);
                std::mt19937 random{unsigned(k)};
                std::vector<int> justFought;
                // The areas start a little apart, as operators do.
                QThread::msleep(unsigned(k * interval / areas));
                while (Clock::now() < until) {
                    // `bout` times the whole turn for the wait below, `start` the take alone.
                    const auto bout = Clock::now();
                    const auto start = Clock::now();
                    QString error;
                    const std::optional<Take> take =
                        TakeNextBout(db, k + 1, id, justFought, 0, 0, QDateTime::currentMSecsSinceEpoch(), &error);
                    const double took = msSince(start);
                    if (!error.isEmpty())
                        ++failures;
                    // Nothing to take, or a failed take: ask again after an interval instead of
                    // pressing the server without pause.
                    if (!take) {
                        QThread::msleep(unsigned(interval));
                        continue;
                    }
                    {
                        std::lock_guard guard(lock);
                        takes.push_back(took);
                        // emplace leaves an existing key alone and reports false, so the first
                        // taker stays and each further take of the bout adds one.
                        if (!takenBy.emplace(std::pair{take->categoryId, take->bout}, k).second)
                            ++takenTwice;
                    }
                    const std::optional<StoredCategory> c = LoadCategory(db, take->categoryId, &error);
                    // b points into the bracket that c holds, so c has to live until the end of
                    // the turn.
                    const bracket::BracketBout *b = c ? c->bracket->bout(take->bout) : nullptr;
                    if (!b)
                        continue;
                    AppendNext(db, take->categoryId, {bracket::RecordKind::Started, b->number, {}, 1, {}});
                    // What the take, the load and the start record used up comes off the wait:
                    // after 40 ms of 2000, the bout runs 1960 ms.
                    const int rest = interval - int(msSince(bout));
                    if (rest > 0)
                        QThread::msleep(unsigned(rest)); // the bout runs
                    bracket::Result result;
                    result.outcome = bracket::Outcome::Win;
                    result.winner = random() % 2 ? b->entryA : b->entryB;
                    result.score = {int(random() % 8), int(random() % 8)};
                    // The time covers the load of the category and any repeated attempts, and a
                    // decision that was not stored is timed too.
                    const auto decided = Clock::now();
                    if (!AppendNext(db, take->categoryId, {bracket::RecordKind::Decided, b->number, result, 2, {}}))
                        ++notStored;
                    {
                        std::lock_guard guard(lock);
                        decisions.push_back(msSince(decided));
                    }
                    justFought = {b->entryA, b->entryB};
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(id);
        });
    }
    for (std::thread &t : consoles)
        t.join();

    // Counted again from what the server holds.
    int decidedTwice = 0, decided = 0;
    {
        QSqlDatabase check = Open(database, QStringLiteral("check"));
        QString error;
        for (int id : categories) {
            const std::optional<StoredCategory> c = LoadCategory(check, id, &error);
            if (!c)
                continue;
            // A new set for each category, as a bout is told apart by category and number
            // together. Decisions for bouts 1, 2 and 2 give two decided and one decided twice.
            std::set<int> seen;
            for (const bracket::Record &r : c->records)
                if (r.kind == bracket::RecordKind::Decided && !seen.insert(r.bout).second)
                    ++decidedTwice;
            decided += int(seen.size());
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    std::printf("%d areas, one bout every %d ms each, for %d s\n", areas, interval, seconds);
    Report("take the next bout (F2)", takes);
    Report("store a decision", decisions);
    std::printf("bouts decided %d; taken twice %d; decided twice %d; decisions not stored %d; failed takes %d\n",
                decided, takenTwice.load(), decidedTwice, notStored.load(), failures.load());
    // Failed takes and slow times are printed but leave the exit code at 0.
    return takenTwice || decidedTwice || notStored ? 1 : 0;
}
