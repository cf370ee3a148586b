// Exactness of the bout clock on the real console and a real event loop: a 00:20 bout paused
// and resumed 10 times at random moments must reach 00:00 after 20 s of running time within
// +-10 ms, and no single tick may stray more than 5 ms from its ideal moment (k seconds of
// running time). Run twice: once as the machine is, once with a second core kept busy. Each
// run also shows how late the machine woke a bare sleeping thread meanwhile: on a machine
// crowded by other programs no tick can be more punctual than that.
//
// With a page count, the board server runs on the loopback address with that many pages
// connected (in a child process), to show the clock is as exact with them as without.
//
// Usage: bench_clock [seed] [pages]   (run from the build folder, where the horn files are)

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "platform/PreciseTimer.h"

#include "PageClients.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono;
using pelmar::Pelmarform;

namespace {

constexpr int BoutSeconds = 20;
constexpr int Pauses = 10;
constexpr double TotalGoalMs = 10.0;
constexpr double TickGoalMs = 5.0;

struct Result {
    double totalRunningMs = 0;
    std::vector<double> tickErrorsMs; // running time at tick k minus k seconds
    double pausedMs = 0;
};

double ms(steady_clock::duration d)
{
    return duration<double, std::milli>(d).count();
}

// What the machine itself allows: a bare thread that sleeps until every 100 ms mark while a
// bout runs, and notes how late it wakes up. A tick cannot be more punctual than that.
class WakeUpSampler {
public:
    WakeUpSampler()
        : m_thread([this] {
              auto due = steady_clock::now();
              while (!m_stop.load()) {
                  due += milliseconds(100);
                  std::this_thread::sleep_until(due);
                  const double late = ms(steady_clock::now() - due);
                  m_worst = std::max(m_worst, late);
                  m_sum += late;
                  ++m_count;
              }
          })
    {
    }
    // Stops sampling; returns the largest and the mean lateness.
    std::pair<double, double> finish()
    {
        m_stop = true;
        m_thread.join();
        return {m_worst, m_count ? m_sum / m_count : 0.0};
    }

private:
    std::atomic<bool> m_stop{false};
    double m_worst = 0, m_sum = 0;
    int m_count = 0;
    std::thread m_thread;
};

// One bout: confirm 00:20, Start, pause and resume at random moments, measure until 00:00.
Result RunBout(std::mt19937 &random)
{
    pelmar::TPelmarform &f = *Pelmarform;
    f.ResetBout(); // the clock is measured, not Reset's question
    pelmar::FIdo->MEMIdo->setText(QStringLiteral("00:20"));
    pelmar::FIdo->MEF->setText(QStringLiteral("00:05"));
    pelmar::FIdo->BBtnOkClick();

    // Pause moments spread over the running time (not within 150 ms of its ends), each pause
    // lasting 100..900 ms of wall time.
    std::uniform_real_distribution<double> moment(150.0, BoutSeconds * 1000.0 - 150.0);
    std::uniform_int_distribution<int> hold(100, 900);
    std::vector<double> pauseAt(Pauses);
    for (double &m : pauseAt)
        m = moment(random);
    std::sort(pauseAt.begin(), pauseAt.end());

    Result r;
    QEventLoop loop;
    steady_clock::time_point segmentStart;
    double runBefore = 0; // running time of the segments already closed
    bool running = false;
    auto runningNow = [&] { return runBefore + (running ? ms(steady_clock::now() - segmentStart) : 0.0); };

    const QMetaObject::Connection onTick =
        QObject::connect(f.Tmerkozesido, &pelmar::TPreciseTimer::tick, &loop, [&] {
            const double at = runningNow();
            r.tickErrorsMs.push_back(at - 1000.0 * double(r.tickErrorsMs.size() + 1));
            if (f.Edit2->text() == QStringLiteral("00:00")) {
                r.totalRunningMs = at;
                loop.quit();
            }
        });

    std::size_t next = 0;
    std::function<void()> schedulePause = [&] {
        if (next >= pauseAt.size())
            return;
        const double wait = std::max(0.0, pauseAt[next] - runningNow());
        QTimer::singleShot(int(std::lround(wait)), Qt::PreciseTimer, &loop, [&] {
            if (!f.Tmerkozesido->isActive())
                return; // already at 00:00
            runBefore = runningNow();
            running = false;
            const auto pausedAt = steady_clock::now();
            f.BBtnPause->click();
            ++next;
            QTimer::singleShot(hold(random), Qt::PreciseTimer, &loop, [&, pausedAt] {
                r.pausedMs += ms(steady_clock::now() - pausedAt);
                segmentStart = steady_clock::now();
                running = true;
                f.BBtnPause->click();
                schedulePause();
            });
        });
    };

    segmentStart = steady_clock::now();
    running = true;
    f.BBtnStart->click();
    schedulePause();
    loop.exec();
    QObject::disconnect(onTick);
    return r;
}

void Report(const char *name, const Result &r, std::pair<double, double> machine)
{
    double worst = 0, sum = 0;
    int worstTick = 0;
    for (std::size_t k = 0; k < r.tickErrorsMs.size(); ++k) {
        sum += r.tickErrorsMs[k];
        if (std::abs(r.tickErrorsMs[k]) > std::abs(worst)) {
            worst = r.tickErrorsMs[k];
            worstTick = int(k + 1);
        }
    }
    const double totalError = r.totalRunningMs - BoutSeconds * 1000.0;
    const bool ok = r.tickErrorsMs.size() == std::size_t(BoutSeconds) &&
                    std::abs(totalError) <= TotalGoalMs && std::abs(worst) < TickGoalMs;
    std::printf("%s\n", name);
    std::printf("  ticks: %zu (expected %d), %d pauses lasting %.0f ms in all\n", r.tickErrorsMs.size(),
                BoutSeconds, Pauses, r.pausedMs);
    std::printf("  running time to 00:00: %.3f ms (error %+.3f ms, goal +-%.0f ms)\n", r.totalRunningMs,
                totalError, TotalGoalMs);
    std::printf("  tick error: largest %+.3f ms at tick %d, mean %+.3f ms (goal < %.0f ms)\n", worst,
                worstTick, r.tickErrorsMs.empty() ? 0.0 : sum / double(r.tickErrorsMs.size()), TickGoalMs);
    std::printf("  machine meanwhile: a bare sleeping thread woke up to %.3f ms late (mean %.3f ms)\n",
                machine.first, machine.second);
    std::printf("  each tick:");
    for (double e : r.tickErrorsMs)
        std::printf(" %+.1f", e);
    std::printf("\n  %s\n", ok ? "meets the goal" : "MISSES THE GOAL");
}

} // namespace

int main(int argc, char *argv[])
{
    if (int code = 0; pelmar::bench::RunPagesChild(argc, argv, &code))
        return code;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned seed = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : std::random_device{}();
    std::printf("bench_clock: 00:20 bout, %d random pauses, seed %u\n", Pauses, seed);
    std::mt19937 random(seed);

    pelmar::CreateApplicationWindows();
    Pelmarform->TSettingsTimer();
    Pelmarform->show();
    pelmar::Display->show();
    QApplication::processEvents();

    const int pages = argc > 2 ? std::atoi(argv[2]) : 0;
    std::unique_ptr<pelmar::TBoardServer> server;
    std::unique_ptr<QProcess> pageProcess;
    if (pages > 0) {
        std::printf("board server on the loopback address with %d pages\n", pages);
        server = std::make_unique<pelmar::TBoardServer>(*Pelmarform);
        server->setParent(nullptr);
        server->listen(QHostAddress::LocalHost, 0);
        pageProcess = pelmar::bench::StartPages(*server, pages);
    }

    WakeUpSampler quietSampler;
    const Result quiet = RunBout(random);
    Report("as the machine is", quiet, quietSampler.finish());

    std::atomic<bool> stop{false};
    std::thread busy([&stop] {
        volatile unsigned long spin = 0;
        while (!stop.load(std::memory_order_relaxed))
            spin = spin + 1;
    });
    WakeUpSampler loadedSampler;
    const Result loaded = RunBout(random);
    const auto loadedMachine = loadedSampler.finish();
    stop = true;
    busy.join();
    Report("with a second core kept busy", loaded, loadedMachine);
    if (server)
        std::printf("pages still connected: %d\n", server->viewerCount());
    pelmar::bench::StopPages(pageProcess);
    server.reset();

    pelmar::DestroyApplicationWindows();
    return 0;
}
