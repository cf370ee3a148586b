#pragma once
// A one-second timer for the bout clock that keeps exact time. Ticks are scheduled against a
// monotonic clock (no drift builds up), and stopping keeps the part of the second already
// run, so that starting again waits only for the rest of it.

#include <QElapsedTimer>
#include <QTimer>

namespace pelmar {

class TPreciseTimer : public QTimer {
    Q_OBJECT
public:
    explicit TPreciseTimer(QObject *parent = nullptr);

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    // Starting a running timer changes nothing.
    void start();
    // Keeps the part of the current interval already run.
    void stop();
    // Forgets a kept part: the next start waits a whole interval.
    void reset();
    bool isActive() const { return m_running; }
    qint64 keptMs() const { return m_kept; }

signals:
    void tick();

private:
    void onTimeout();
    void scheduleNext();

    QElapsedTimer m_clock;
    int m_interval = 1000;
    qint64 m_kept = 0; // ms of the current interval already run while stopped
    qint64 m_origin = 0; // clock time at which the current interval began
    bool m_running = false;
};

} // namespace pelmar
