#pragma once
// The moment a change of the bout is about to reach the screen. Everything that keeps the bout
// elsewhere (the crash journal, the pages on the network) must have it before it is shown, and
// none of them should need a call in every handler, timer and dialog. So the application's
// events are watched: after anything happened, the first paint, the event loop going to sleep
// or the next turn of the loop (whichever comes first) emits settled(), before the paint goes on. Listeners are told in the order they
// connected; the journal connects first, so the disk has a change before any page.

#include <QObject>

class QTimer;

namespace pelmar {

class TPelmarform;

class TBoutWatch : public QObject {
    Q_OBJECT
public:
    // The console's one watch, made on first use as the console's child.
    static TBoutWatch &Of(TPelmarform &console);

signals:
    void settled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TBoutWatch(TPelmarform &console);
    ~TBoutWatch() override;
    void settle();

    QTimer *m_turn = nullptr;
    bool m_pending = false;
};

} // namespace pelmar
