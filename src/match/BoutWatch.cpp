#include "match/BoutWatch.h"

#include "app/Pelmar.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace pelmar {

TBoutWatch &TBoutWatch::Of(TPelmarform &console)
{
    if (auto *watch = console.findChild<TBoutWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return *watch;
    return *new TBoutWatch(console);
}

TBoutWatch::TBoutWatch(TPelmarform &console) : QObject(&console)
{
    // Loops that never sleep or paint (hidden windows, a busy loop) still settle each turn.
    m_turn = new QTimer(this);
    m_turn->setSingleShot(true);
    m_turn->setInterval(0);
    connect(m_turn, &QTimer::timeout, this, [this] {
        if (m_pending)
            settle();
    });
    qApp->installEventFilter(this);
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_pending)
                settle();
        });
}

TBoutWatch::~TBoutWatch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TBoutWatch::settle()
{
    m_pending = false;
    emit settled();
}

bool TBoutWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
        if (m_pending)
            settle();
        break;
    default:
        if (watched == m_turn)
            break;
        // Anything else may have changed the bout: the next paint, sleep or turn tells.
        m_pending = true;
        if (!m_turn->isActive())
            m_turn->start();
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmar
