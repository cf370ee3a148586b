// Time from a console click to the hall board page showing it, in headless Chromium, while
// many other pages watch the same board server. Goal: median at most 50 ms, worst at most
// 100 ms.
//
// The console and its server run on this thread, as in the program. The other viewers are
// plain WebSocket clients on a thread of their own, so they load the server (every change goes
// to each of them) but not the console's event loop with their own work. Each click swaps the
// board's sides (a change of every part of the board); the page stamps the moment it applied
// the state and the moment of the next animation frame after it, on the machine's wall clock
// as the click's stamp is.
//
// Usage: bench_net [clicks] [viewers]   (default 100 clicks, 200 viewers; from the build folder)

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "kit/Chromium.h"
#include "net/BoardServer.h"
#include "journal/StoryJournal.h"
#include "results/ResultRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace pelmar;
using pelmar::browser::Chromium;

namespace {

double wallMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// The other viewers: connected from their own thread, counting what they get.
class Viewers : public QObject {
public:
    std::atomic<int> connected{0};
    std::atomic<long> messages{0};
    void open(const QUrl &url, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(ws, &QWebSocket::connected, this, [this] { ++connected; });
            connect(ws, &QWebSocket::disconnected, this, [this] { --connected; });
            connect(ws, &QWebSocket::textMessageReceived, this, [this] { ++messages; });
            ws->open(url);
        }
    }
    void closeAll()
    {
        for (QWebSocket *ws : findChildren<QWebSocket *>())
            ws->abort();
    }
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

int fail(const QString &what)
{
    std::fprintf(stderr, "bench_net: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int viewers = argc > 2 ? std::max(0, atoi(argv[2])) : 200;
    if (!Chromium::available())
        return fail(QStringLiteral("no chromium"));

    QTemporaryDir dir;
    CreateApplicationWindows();
    TPelmarform *f = Pelmarform;
    f->Journal->setFolder(dir.path());
    f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    f->Results->setPath(dir.filePath(QStringLiteral("results.sqlite")));
    f->TSettingsTimer();
    QTimer boxes; // a notice (no sound device) must not block the console's thread
    QObject::connect(&boxes, &QTimer::timeout, &boxes, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            if (box->isVisible())
                box->buttons().value(0)->click();
    });
    boxes.start(50);
    f->CBdisplay->setChecked(true);

    // The console owns its server and ends it with its windows.
    TBoardServer &server = *new TBoardServer(*f);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return fail(server.errorString());
    const QString http = QStringLiteral("http://127.0.0.1:%1").arg(server.port());

    QThread thread;
    Viewers others;
    others.moveToThread(&thread);
    thread.start();
    auto stopViewers = [&] {
        QMetaObject::invokeMethod(&others, [&] { others.closeAll(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    };
    // In waves, as pages arriving over a while do: the server answers only so many handshakes
    // at once and drops the rest.
    const QUrl ws(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port()));
    constexpr int Wave = 50;
    for (int opened = 0; opened < viewers; opened += Wave) {
        const int n = std::min(Wave, viewers - opened);
        QMetaObject::invokeMethod(&others, [&others, ws, n] { others.open(ws, n); });
        Chromium::spinUntil([&] { return others.connected >= opened + n; }, 10000);
    }
    if (!Chromium::spinUntil([&] { return others.connected == viewers && server.viewerCount() >= viewers; }, 10000)) {
        const int got = others.connected;
        stopViewers();
        return fail(QStringLiteral("only %1 of %2 viewers connected").arg(got).arg(viewers));
    }

    Chromium browser(QSize(1920, 1080));
    if (!browser.start() || !browser.open(http + QStringLiteral("/board")) ||
        !browser.waitFor(QStringLiteral("window.pelmar && pelmar.connected && pelmar.state"))) {
        stopViewers();
        return fail(browser.error());
    }
    // Every state the page applies: its seq, which side it puts left, when it was applied and
    // when the next frame began.
    browser.evaluate(QStringLiteral(R"((() => {
        window.marks = [];
        const draw = pelmar.render;
        pelmar.render = s => {
          draw(s);
          const m = {seq: s.seq, left: s.left.who, applied: performance.timeOrigin + performance.now(), frame: 0};
          marks.push(m);
          requestAnimationFrame(() => { m.frame = performance.timeOrigin + performance.now(); });
        };
      })())"));

    std::vector<double> clickedAt;
    std::vector<QString> leftAfter;
    for (int i = 0; i < clicks; ++i) {
        const bool swapped = !f->CBInvert->isChecked();
        clickedAt.push_back(wallMs());
        f->CBInvert->click();
        leftAfter.push_back(swapped ? QStringLiteral("aka") : QStringLiteral("shiro"));
        // Clicks apart as an operator's are: the server and the page settle in between.
        Chromium::spinUntil([] { return false; }, 150);
    }
    Chromium::spinUntil([] { return false; }, 300);
    const QJsonArray marks = browser.evaluate(QStringLiteral("marks")).toArray();
    const int connectedAtEnd = server.viewerCount();

    std::vector<double> applied, painted;
    int missed = 0;
    for (int i = 0; i < clicks; ++i) {
        // The first state after the click with the sides as the click put them.
        bool found = false;
        for (const QJsonValue &m : marks) {
            const QJsonObject o = m.toObject();
            if (o[QLatin1String("applied")].toDouble() >= clickedAt[size_t(i)] &&
                o[QLatin1String("left")].toString() == leftAfter[size_t(i)]) {
                applied.push_back(o[QLatin1String("applied")].toDouble() - clickedAt[size_t(i)]);
                if (o[QLatin1String("frame")].toDouble() > 0)
                    painted.push_back(o[QLatin1String("frame")].toDouble() - clickedAt[size_t(i)]);
                found = true;
                break;
            }
        }
        missed += !found;
    }

    std::printf("bench_net: %d clicks, %d viewers connected besides the page (server counts %d pages)\n", clicks,
                int(others.connected), connectedAtEnd);
    std::printf("  messages per other viewer: %.1f\n", viewers ? double(others.messages) / viewers : 0.0);
    std::printf("  click -> state applied in the page: median %.1f ms, p95 %.1f ms, worst %.1f ms (%zu seen, %d missed)\n",
                percentile(applied, 0.5), percentile(applied, 0.95), percentile(applied, 1.0), applied.size(), missed);
    std::printf("  click -> next frame after it:       median %.1f ms, p95 %.1f ms, worst %.1f ms\n",
                percentile(painted, 0.5), percentile(painted, 0.95), percentile(painted, 1.0));
    // Where the slowest clicks fell: a first click pays for the page's first layout of a change.
    std::vector<std::pair<double, int>> slowest;
    for (size_t i = 0; i < painted.size(); ++i)
        slowest.push_back({painted[i], int(i) + 1});
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("  slowest clicks (ms at click #):");
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
        std::printf(" %.1f@%d", slowest[i].first, slowest[i].second);
    std::printf("\n");
    const bool met = missed == 0 && percentile(painted, 0.5) <= 50 && percentile(painted, 1.0) <= 100;
    std::printf("  goal (median <= 50 ms, worst <= 100 ms to the frame): %s\n", met ? "met" : "NOT met");

    stopViewers();
    server.close();
    DestroyApplicationWindows();
    return 0;
}
