#pragma once
// Game controllers through SDL's game controller API: any pad SDL knows, plugged in before or
// while the program runs, with its buttons named as SDL names them (platform/PadButtons.h).
//
// SDL has no way to wake a program when a pad moves, so it is asked: once a second to see
// whether one was plugged in, and every few milliseconds while one is, so that a press acts
// well inside a frame of the hall's screen.

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace pelmar {

class TGamepads : public QObject {
    Q_OBJECT
public:
    // The one watcher of the program, made when first asked for; null when SDL cannot watch
    // for controllers at all (then none ever shows).
    static TGamepads *instance();

    // The names of the controllers plugged in now.
    QStringList controllers() const;
    // Reads what SDL has now instead of at the next turn of the timer.
    void poll();

    static constexpr int AttachedPollMs = 4;
    static constexpr int IdlePollMs = 1000;

signals:
    void attached(const QString &name);
    void detached(int pad, const QString &name);
    // `pad` tells controllers apart while they are plugged in.
    void buttonDown(int pad, const QString &button);
    void buttonUp(int pad, const QString &button);

private:
    TGamepads();
    void open(int deviceIndex);
    void setTrigger(int pad, const QString &button, int value);

    struct Pad;
    QList<Pad *> m_pads;
    QTimer *m_timer = nullptr;
};

} // namespace pelmar
