// A game controller on the console: how long a pad button takes to act, and what watching for
// controllers costs at rest. The pad is SDL's virtual joystick, which goes through SDL's game
// controller layer as a USB pad does; presses come at random moments against the watcher's
// polling, as a thumb's do.
//
// Figures: press → the control's click, median and worst over the presses (goal: median
// <= 5 ms, worst <= 16 ms); the processor time of an idle event loop without the watcher, with
// it and no pad, and with a pad plugged in (goal: <= 0.05 % of a core more than without).
//
// Usage: bench_pad [presses, default 300] [seconds per idle stretch, default 20]

#include "ProgramWindows.h"
#include "app/Pelmar.h"
#include "IdleStretch.h"
#include "platform/Gamepad.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using pelmar::bench::Stretch;

namespace {

void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::atoi(argv[1]) : 300;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;

    std::printf("bench_pad: idle event loop, %d s per stretch\n", seconds);
    const double bare = Stretch("no controller watcher", seconds);
    pelmar::TGamepads *pads = pelmar::TGamepads::instance();
    if (!pads) {
        std::printf("SDL cannot watch for controllers here\n");
        return 1;
    }
    const double watching = Stretch("watcher, no pad plugged in", seconds);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick *joystick = SDL_JoystickOpen(index);
    RunFor(2 * pelmar::TGamepads::IdlePollMs); // seen at the watcher's next look
    const double plugged = Stretch("watcher, a pad plugged in", seconds);
    std::printf("  watching costs %.3f %% of a core more with no pad, %.3f %% with a pad at rest\n",
                watching - bare, plugged - bare);

    pelmar::CreateApplicationWindows();
    pelmar::TPelmarform &f = *pelmar::Pelmarform;
    f.TSettingsTimer();
    // The half point's control counts its clicks instead of scoring, so the bout never fills up.
    QAbstractButton *control = f.BBtnAO1;
    QObject::disconnect(control, nullptr, &f, nullptr);
    control->setEnabled(true);
    for (QWidget *w = control->parentWidget(); w && w != &f; w = w->parentWidget())
        w->setEnabled(true);
    QElapsedTimer clock;
    qint64 pressedAt = 0, clickedAt = 0;
    QObject::connect(control, &QAbstractButton::clicked, [&] { clickedAt = clock.nsecsElapsed(); });
    clock.start();

    std::vector<double> ms;
    for (int i = 0; i < presses; ++i) {
        RunFor(5 + int(QRandomGenerator::global()->bounded(20))); // any moment against the polling
        clickedAt = 0;
        pressedAt = clock.nsecsElapsed();
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
        QElapsedTimer waited;
        waited.start();
        while (!clickedAt && waited.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        if (clickedAt)
            ms.push_back(double(clickedAt - pressedAt) / 1e6);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
        std::printf("no press acted\n");
        return 1;
    }
    std::printf("bench_pad: %d presses, %zu acted; press -> click: median %.2f ms, 95th %.2f ms, worst %.2f ms\n",
                presses, ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    pelmar::DestroyApplicationWindows();
    return ms.size() == size_t(presses) ? 0 : 1;
}
