#include "platform/PreciseTimer.h"

namespace pelmar {

TPreciseTimer::TPreciseTimer(QObject *parent) : QTimer(parent)
{
    QTimer::setSingleShot(true);
    QTimer::setTimerType(Qt::PreciseTimer);
    m_clock.start();
    connect(this, &QTimer::timeout, this, &TPreciseTimer::onTimeout);
}

void TPreciseTimer::start()
{
    if (m_running)
        return;
    m_running = true;
    m_origin = m_clock.elapsed() - m_kept;
    m_kept = 0;
    scheduleNext();
}

void TPreciseTimer::stop()
{
    if (!m_running)
        return;
    m_running = false;
    QTimer::stop();
    m_kept = qBound(qint64(0), m_clock.elapsed() - m_origin, qint64(m_interval - 1));
}

void TPreciseTimer::reset()
{
    m_kept = 0;
    if (m_running) {
        m_origin = m_clock.elapsed();
        scheduleNext();
    }
}

void TPreciseTimer::scheduleNext()
{
    const qint64 due = m_origin + m_interval;
    QTimer::start(int(qMax<qint64>(0, due - m_clock.elapsed())));
}

void TPreciseTimer::onTimeout()
{
    if (!m_running)
        return;
    // The next interval starts where this one was due, not where it was noticed.
    m_origin += m_interval;
    emit tick();
    if (m_running && !QTimer::isActive())
        scheduleNext();
}

} // namespace pelmar
