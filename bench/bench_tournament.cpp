// A national championship kept in the console's results file (SQLite, every commit forced to
// the disk): 1,000 entries in 60 categories entered and drawn, then bouts decided one after the
// other as the console decides them - the result and its bracket's record in one transaction,
// the category read back, the next bouts called. Prints the time of the entries and the draw,
// the time per decision (goal: <= 50 ms with the bracket pages' message made), and the memory
// with the whole tournament loaded (goal: < 100 MB).
//
// The bracket pages' message is timed both ways the board server makes it: the changed
// category alone with the call list (what a decision sends), and the whole tournament (what a
// full reload sends, and what every decision sent before).
//
// Usage: bench_tournament [folder for the file (default: a temporary one)] [decisions]

#include "competition/Competition.h"
#include "net/TournamentJson.h"
#include "results/LocalResults.h"
#include "results/ResultDb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace pelmar;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int decisions = argc > 2 ? std::atoi(argv[2]) : 400;
    const QString path = folder + QStringLiteral("/bench-tournament.sqlite");
    QFile::remove(path);

    TLocalResults results(path, QStringLiteral("bench-results"));
    TCompetition competition;
    QString error;
    if (!competition.open(path, &error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    std::mt19937 random(1);
    const long before = residentKb();

    // 60 categories of 1 to 40 entries, 1,000 in all, clubs and countries shared.
    auto start = Clock::now();
    competition.beginBatch();
    int entered = 0;
    for (int c = 0; c < 60; ++c) {
        tournamentdb::CategoryRow row;
        row.name = QStringLiteral("Category %1").arg(c + 1);
        row.matchMs = 120000;
        row.warningMs = 15000;
        row.extensionMs = 60000;
        row.order = c;
        row.choice.preferred = c % 2 ? bracket::Format::Repechage : bracket::Format::OneBronze;
        if (!competition.storeCategory(&row, &error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        const int size = c == 59 ? 1000 - entered : std::max(1, std::min(40, int(random() % 33) + 1));
        for (int i = 0; i < size && entered < 1000; ++i, ++entered) {
            tournamentdb::EntryRow entry;
            entry.categoryId = row.id;
            entry.name = QStringLiteral("Contestant %1").arg(entered + 1);
            entry.club = QStringLiteral("Club %1").arg(random() % 80);
            entry.country = QStringLiteral("HUN");
            entry.seed = i < 4 && size > 8 ? i + 1 : 0;
            if (!competition.storeEntry(&entry, &error))
                return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        }
    }
    competition.endBatch();
    const double enterMs = msSince(start);

    start = Clock::now();
    competition.beginBatch();
    for (const tournamentdb::StoredCategory &c : std::vector<tournamentdb::StoredCategory>(competition.categories()))
        if (!competition.drawCategory(c.category.id, random(), &error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    competition.endBatch();
    const double drawMs = msSince(start);
    const long loaded = residentKb();

    // The bouts, one after the other, as a console decides them. The board server's kept text
    // follows the categories read back, as on the console.
    std::vector<double> stored, withCategory, withWhole, callsMade;
    qsizetype wholeBytes = 0, categoryBytes = 0, largestCategory = 0;
    int changed = 0;
    QObject::connect(&competition, &TCompetition::categoryChanged, [&](int id) { changed = id; });
    TournamentText kept;
    kept.set(TournamentJson(competition.categories()));
    for (int n = 0; n < decisions; ++n) {
        const std::vector<TCompetition::Call> calls = competition.callList(competition.lastFought());
        if (calls.empty())
            break;
        const TCompetition::Call call = calls.front();
        const bracket::BracketBout bout = *competition.category(call.categoryId)->bracket->bout(call.bout);
        BoutResult result;
        result.consoleId = QStringLiteral("bench");
        result.boutId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        result.category = competition.category(call.categoryId)->category.name;
        result.boutNumber = QString::number(call.bout);
        result.shiroName = competition.entry(bout.entryA)->name;
        result.akaName = competition.entry(bout.entryB)->name;
        result.winner = QStringLiteral("shiro");
        result.decidedBy = QStringLiteral("points");
        result.decidedAt = QDateTime::currentDateTime();
        bracket::Result r;
        r.winner = random() % 2 ? bout.entryA : bout.entryB;
        r.score = r.winner == bout.entryA ? std::array<int, 2>{4, 2} : std::array<int, 2>{2, 4};

        changed = 0;
        const auto decided = Clock::now();
        competition.expect(result.boutId, {call.categoryId, {bracket::RecordKind::Decided, call.bout, r, n, {}}});
        competition.setLastFought({bout.entryA, bout.entryB});
        if (!results.store(result, [&](QSqlDatabase &db, QString *why) {
                return competition.decisionInTransaction(db, result.boutId, why);
            }, &error))
            return std::fprintf(stderr, "store: %s\n", qPrintable(error)), 1;
        // The category read back once the transaction is over, as on the console.
        QCoreApplication::processEvents();
        competition.callList(competition.lastFought());
        const double storedMs = msSince(decided);
        stored.push_back(storedMs);
        if (competition.waitingCount() != 0 || changed == 0)
            return std::fprintf(stderr, "a decision did not reach its bracket alone\n"), 1;

        // What the bracket pages are sent now: the category alone with the call list, the kept
        // whole put together for the pages that connect later.
        auto made = Clock::now();
        qsizetype index = -1;
        const QJsonObject category = TournamentCategoryJson(*competition.category(changed));
        const auto callsStart = Clock::now();
        const QJsonArray callList = TournamentCallsJson(competition.categories());
        callsMade.push_back(msSince(callsStart));
        if (!kept.replace(category, callList, &index))
            return std::fprintf(stderr, "the kept tournament has no category %d\n", changed), 1;
        const QByteArray message = kept.categoryMessage(index);
        const QByteArray whole = kept.tournamentMessage(1);
        withCategory.push_back(storedMs + msSince(made));
        categoryBytes += message.size();
        largestCategory = std::max(largestCategory, message.size());

        // What they were sent before: the whole tournament made again.
        made = Clock::now();
        TournamentText fresh;
        fresh.set(TournamentJson(competition.categories()));
        wholeBytes = fresh.tournamentMessage(1).size();
        withWhole.push_back(storedMs + msSince(made));
    }
    const long played = residentKb();
    // The text kept piece by piece is the tournament as it now stands.
    if (QJsonDocument::fromJson(kept.whole()).object() != TournamentJson(competition.categories()))
        return std::fprintf(stderr, "the kept tournament is not the tournament\n"), 1;

    std::printf("tournament: %d entries in %zu categories\n", entered, competition.categories().size());
    std::printf("entering: %.0f ms; drawing every category and storing the draws: %.0f ms\n", enterMs, drawMs);
    std::printf("decision -> result and bracket record stored, category read back, next bouts called, the bracket "
                "pages' message made (%zu bouts):\n",
                stored.size());
    const auto figures = [](const char *what, const std::vector<double> &times) {
        std::printf("  %s: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms\n", what, percentile(times, 0.5),
                    percentile(times, 0.95), percentile(times, 1.0));
    };
    figures("with the changed category alone (sent now)", withCategory);
    figures("  of which the call list over all categories", callsMade);
    std::printf("    message %lld bytes on average, %lld at most\n",
                (long long)(stored.empty() ? 0 : categoryBytes / qsizetype(stored.size())), (long long)largestCategory);
    figures("with the whole tournament (a full reload)", withWhole);
    std::printf("    message %lld bytes\n", (long long)wholeBytes);
    figures("of which stored, read back and called", stored);
    std::printf("memory (resident): %.1f MB at start, %.1f MB with the tournament loaded, %.1f MB after the bouts\n",
                double(before) / 1024, double(loaded) / 1024, double(played) / 1024);
    return 0;
}
