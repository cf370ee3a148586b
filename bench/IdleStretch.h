#pragma once
// What a program costs at rest: its processor time over a stretch of the event loop, as a
// share of one core. The benchmarks of idle costs print their stretches with it.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace pelmar::bench {

inline double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `seconds`, prints the share of one core it took under `name`, and
// returns it.
inline double Stretch(const char *name, int seconds)
{
    QApplication::processEvents();
    const double cpu = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double share = 100.0 * (CpuSeconds() - cpu) / (double(wall.elapsed()) / 1000.0);
    std::printf("  %-36s %.3f %% of a core\n", name, share);
    return share;
}

} // namespace pelmar::bench
