#pragma once
// A one-second timer for the bout clock that keeps exact time. Ticks are scheduled against a
// monotonic clock in nanoseconds (no drift builds up, however late a single tick is noticed),
// and stopping keeps the part of the second already run, so that starting again waits only
// for the rest of it. The window timer underneath only wakes us up; it never decides when a
// tick is due.

#include <QElapsedTimer>
#include <QTimer>

class QTimer;

namespace pelmar {

class TPreciseTimer : public QTimer {
    Q_OBJECT
public:
    explicit TPreciseTimer(QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const { return int(m_interval / 1'000'000); }
    // Starting a running timer changes nothing.
    void start();
    // Keeps the part of the current interval already run.
    void stop();
    // Forgets a kept part: the next start waits a whole interval (a running timer starts its
    // current interval again from now).
    void reset();
    bool isActive() const { return m_running; }
    qint64 keptMs() const { return m_kept / 1'000'000; }
    // The part of the current interval already run, running or stopped.
    qint64 runMs() const { return (m_running ? qBound(qint64(0), now() - m_origin, m_interval) : m_kept) / 1'000'000; }
    // A stopped timer takes up an interval part way through (a bout brought back after a crash).
    void setKeptMs(qint64 ms);

signals:
    void tick();

private:
    void onTimeout();
    void scheduleNext();
    qint64 now() const { return m_clock.nsecsElapsed(); }

    QElapsedTimer m_clock;
    qint64 m_interval = 1'000'000'000; // ns
    qint64 m_kept = 0;                 // ns of the current interval already run while stopped
    qint64 m_origin = 0;               // clock time (ns) at which the current interval began
    bool m_running = false;
};

// Runs or stops a timer as it should be; a timer already so is left alone (a running timer keeps
// its interval).
void SetTimerRunning(QTimer *timer, bool running);
void SetTimerRunning(TPreciseTimer *timer, bool running);

} // namespace pelmar
