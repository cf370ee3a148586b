// What the board server costs while nothing happens: the console's processor time over a
// quiet stretch with the server off, on with no page, and on with 200 pages connected (the
// pages run in a child process, so only the server's side counts). The goal is under 0.2 % of
// one core for the server.
//
// Usage: bench_net_idle [seconds per stretch, default 30] [pages, default 200]

#include "app/Pelmar.h"
#include "IdleStretch.h"
#include "ProgramWindows.h"
#include "display/Kijelzo.h"

#include "PageClients.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using pelmar::bench::Stretch;

int main(int argc, char *argv[])
{
    if (int code = 0; pelmar::bench::RunPagesChild(argc, argv, &code))
        return code;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int pages = argc > 2 ? std::atoi(argv[2]) : 200;
    std::printf("bench_net_idle: %d s per stretch, a console at rest with its board shown\n", seconds);

    pelmar::CreateApplicationWindows();
    pelmar::TPelmarform &f = *pelmar::Pelmarform;
    f.TSettingsTimer();
    f.show();
    pelmar::Display->show();

    // The first seconds after start are not at rest yet.
    QEventLoop warm;
    QTimer::singleShot(3000, &warm, &QEventLoop::quit);
    warm.exec();
    // The hall layout paints the board itself: at rest it must cost no more than the fixed one.
    pelmar::Display->SetHallLayout(true);
    // Its first picture is drawn once, not at rest.
    QEventLoop drawn;
    QTimer::singleShot(1000, &drawn, &QEventLoop::quit);
    drawn.exec();
    const double hall = Stretch("server off, hall layout", seconds);
    pelmar::Display->SetHallLayout(false);
    const double off = Stretch("server off", seconds);
    auto server = std::make_unique<pelmar::TBoardServer>(f);
    server->setParent(nullptr);
    server->listen(QHostAddress::LocalHost, 0);
    const double none = Stretch("server on, no page", seconds);
    auto child = pelmar::bench::StartPages(*server, pages);
    const double many = Stretch(qPrintable(QStringLiteral("server on, %1 pages").arg(server->viewerCount())), seconds);
    pelmar::bench::StopPages(child);
    server.reset();
    std::printf("  the hall layout's own cost: %+.3f %% (goal: the whole console under 0.15 %% with it shown)\n",
                hall - off);
    std::printf("  the server's own cost: %+.3f %% with no page, %+.3f %% with %d pages (goal < 0.2 %%)\n",
                none - off, many - off, pages);
    pelmar::DestroyApplicationWindows();
    return 0;
}
