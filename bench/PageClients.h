#pragma once
// Pages for the benchmarks of the board server: N WebSocket clients that take every board
// the server sends, run in a child process (the bench program started again with
// --pages-child), so their work never counts as the console's.

#include "net/BoardServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QWebSocket>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pelmar::bench {

// In the child: connects the pages and keeps them until the parent closes its input.
// Returns true when this process is the child (main returns at once then).
inline bool RunPagesChild(int argc, char *argv[], int *exitCode)
{
    if (argc < 4 || std::strcmp(argv[1], "--pages-child") != 0)
        return false;
    QCoreApplication app(argc, argv);
    const int n = std::atoi(argv[2]);
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/ws").arg(QString::fromLatin1(argv[3])));
    std::vector<std::unique_ptr<QWebSocket>> pages;
    long received = 0;
    for (int i = 0; i < n; ++i) {
        pages.push_back(std::make_unique<QWebSocket>());
        QObject::connect(pages.back().get(), &QWebSocket::textMessageReceived, &app, [&received] { ++received; });
        pages.back()->open(url);
    }
    QSocketNotifier gone(0, QSocketNotifier::Read);
    QObject::connect(&gone, &QSocketNotifier::activated, &app, [&] { app.quit(); });
    *exitCode = app.exec();
    std::fprintf(stderr, "pages child: %ld messages received\n", received);
    return true;
}

// In the bench: starts n pages on the server and waits until all are connected.
inline std::unique_ptr<QProcess> StartPages(TBoardServer &server, int n)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--pages-child"), QString::number(n), QString::number(server.port())});
    QElapsedTimer t;
    t.start();
    while (server.viewerCount() < n && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::printf("  %d pages connected in %lld ms\n", server.viewerCount(), t.elapsed());
    return child;
}

inline void StopPages(std::unique_ptr<QProcess> &child)
{
    if (!child)
        return;
    child->closeWriteChannel();
    if (!child->waitForFinished(5000))
        child->kill(), child->waitForFinished(2000);
    child.reset();
}

} // namespace pelmar::bench
