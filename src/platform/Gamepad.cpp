#include "platform/Gamepad.h"

#include <QTimer>

#include <SDL.h>

namespace pelmar {

namespace {
// A trigger counts as pressed past half its travel and as released below a quarter, so a
// finger resting on it does not flicker.
constexpr int TriggerDown = 16384, TriggerUp = 8192;

const QString LeftTrigger = QStringLiteral("lefttrigger");
const QString RightTrigger = QStringLiteral("righttrigger");
} // namespace

struct TGamepads::Pad {
    SDL_GameController *controller = nullptr;
    SDL_JoystickID id = -1;
    QString name;
    bool leftTrigger = false, rightTrigger = false;
};

TGamepads *TGamepads::instance()
{
    static TGamepads *watcher = [] () -> TGamepads * {
        // The program's own signal handling stays as it is (see the horns).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // There is no SDL window to have the focus: a pad works whichever window is in front.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The kernel's drivers serve every common pad; SDL's own USB drivers on top of them
        // would double the watcher's cost at rest for rumble and lights the console never uses.
        // SDL_JOYSTICK_HIDAPI=1 in the environment still brings them back.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            qWarning("Pelmar: game controllers cannot be watched: %s", SDL_GetError());
            return nullptr;
        }
        return new TGamepads;
    }();
    return watcher;
}

TGamepads::TGamepads()
{
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(IdlePollMs);
    connect(m_timer, &QTimer::timeout, this, &TGamepads::poll);
    m_timer->start();
}

QStringList TGamepads::controllers() const
{
    QStringList names;
    for (const Pad *p : m_pads)
        names << p->name;
    return names;
}

void TGamepads::open(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const Pad *p : m_pads)
        if (p->id == id) {
            SDL_GameControllerClose(controller); // opened twice: SDL counts the opens
            return;
        }
    auto *pad = new Pad;
    pad->controller = controller;
    pad->id = id;
    const char *name = SDL_GameControllerName(controller);
    pad->name = name ? QString::fromUtf8(name) : QStringLiteral("?");
    m_pads << pad;
    m_timer->setInterval(AttachedPollMs);
    emit attached(pad->name);
}

void TGamepads::setTrigger(int pad, const QString &button, int value)
{
    for (Pad *p : m_pads) {
        if (p->id != pad)
            continue;
        bool &down = button == LeftTrigger ? p->leftTrigger : p->rightTrigger;
        if (!down && value >= TriggerDown) {
            down = true;
            emit buttonDown(pad, button);
        } else if (down && value < TriggerUp) {
            down = false;
            emit buttonUp(pad, button);
        }
    }
}

void TGamepads::poll()
{
    SDL_PumpEvents();
    SDL_Event events[32];
    for (;;) {
        const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED);
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i) {
            const SDL_Event &e = events[i];
            switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (int k = 0; k < m_pads.size(); ++k) {
                    Pad *p = m_pads[k];
                    if (p->id != e.cdevice.which)
                        continue;
                    m_pads.removeAt(k);
                    // A trigger held when the pad went is let go, so nothing stays pressed.
                    if (p->leftTrigger)
                        emit buttonUp(p->id, LeftTrigger);
                    if (p->rightTrigger)
                        emit buttonUp(p->id, RightTrigger);
                    SDL_GameControllerClose(p->controller);
                    const QString name = p->name;
                    const int id = p->id;
                    delete p;
                    emit detached(id, name);
                    break;
                }
                if (m_pads.isEmpty())
                    m_timer->setInterval(IdlePollMs);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char *name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
                if (!name)
                    break;
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    emit buttonDown(e.cbutton.which, QString::fromLatin1(name));
                else
                    emit buttonUp(e.cbutton.which, QString::fromLatin1(name));
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                    setTrigger(e.caxis.which, LeftTrigger, e.caxis.value);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                    setTrigger(e.caxis.which, RightTrigger, e.caxis.value);
                break;
            default: break;
            }
        }
    }
    // The joystick-level twins of these events, and anything else nobody here reads, would
    // only pile up in SDL's queue.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

} // namespace pelmar
