// The board server under a hostile mix while a bout runs: a ping flood from a page that never
// reads, 1,000 connections from one computer kept alive with unsolicited pongs, 300 slow
// request heads reopened as soon as they are cut, and PIN guessing from four computers. The
// loopback addresses 127.0.0.2..8 stand in for the hostile computers; they run in a child
// process, so only the console's own cost is measured. Meanwhile the console is asked, every
// few seconds, for a fresh board page and a remote login with the right PIN from 127.0.0.1, and
// a key is pressed every 200 ms.
//
// The same bout is run once without the mix first, for the clock and the keys to compare with.
//
// Prints: the console's memory at rest and its peak during the run (goal: at most 30 MB above
// rest), how many fresh pages and right PINs got in (goal: all), the bout clock's error when
// it reaches 00:00 with and without the mix (goal: the mix changes it by at most 1 ms), and the
// time from a key to its command with and without the mix.
//
// Usage: bench_hostile [seconds, default 60]   (run from the build folder)

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "match/Ido.h"
#include "net/BoardServer.h"
#include "platform/PreciseTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono;

namespace {

const QByteArray Key = "dGhlIHNhbXBsZSBub25jZQ==";

QByteArray UpgradeHead(quint16 port)
{
    return "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + Key +
           "\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

QByteArray MaskedFrame(int opcode, const QByteArray &payload)
{
    QByteArray out;
    out.append(char(0x80 | opcode));
    out.append(char(0x80 | payload.size())); // < 126 here
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    out.append(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        out.append(char(payload[i] ^ mask[i % 4]));
    return out;
}

// ---- The hostile side, in the child process -------------------------------------------------

struct Hostile : QObject {
    quint16 port;
    QString pin; // a wrong one
    long pings = 0, pongs = 0, heads = 0, guesses = 0, opened = 0, refused = 0;

    Hostile(quint16 p, QString wrong) : port(p), pin(std::move(wrong)) {}

    // A socket from an address that does `work` once connected and is opened again when cut.
    void keep(const char *from, const std::function<void(QTcpSocket *)> &connected, bool readNothing)
    {
        auto *s = new QTcpSocket(this);
        s->bind(QHostAddress(QLatin1String(from)));
        if (readNothing)
            s->setReadBufferSize(1);
        QObject::connect(s, &QTcpSocket::connected, this, [this, s, connected] {
            ++opened;
            connected(s);
        });
        auto again = [this, s, from, connected, readNothing] {
            ++refused;
            s->deleteLater();
            QTimer::singleShot(100, this, [this, from, connected, readNothing] { keep(from, connected, readNothing); });
        };
        QObject::connect(s, &QTcpSocket::disconnected, this, again);
        QObject::connect(s, &QTcpSocket::errorOccurred, this, [s, again](QAbstractSocket::SocketError) {
            if (s->state() == QAbstractSocket::UnconnectedState)
                again();
        });
        s->connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    void start()
    {
        // A ping flood from a page that never reads.
        keep("127.0.0.2", [this](QTcpSocket *s) {
            s->write(UpgradeHead(port));
            auto *t = new QTimer(s);
            QObject::connect(t, &QTimer::timeout, s, [this, s] {
                for (int i = 0; i < 50 && s->state() == QAbstractSocket::ConnectedState; ++i)
                    s->write(MaskedFrame(0x9, QByteArray(125, 'p'))), ++pings;
            });
            t->start(5);
        }, true);
        // 1,000 pages from one computer, kept alive by unsolicited pongs, reading nothing.
        for (int i = 0; i < 1000; ++i)
            keep("127.0.0.3", [this](QTcpSocket *s) {
                s->write(UpgradeHead(port));
                auto *t = new QTimer(s);
                QObject::connect(t, &QTimer::timeout, s, [this, s] {
                    if (s->state() == QAbstractSocket::ConnectedState)
                        s->write(MaskedFrame(0xA, {})), ++pongs;
                });
                t->start(15000);
            }, true);
        // 300 slow heads: a byte every 3 s.
        for (int i = 0; i < 300; ++i)
            keep("127.0.0.4", [this](QTcpSocket *s) {
                auto *t = new QTimer(s);
                QObject::connect(t, &QTimer::timeout, s, [this, s] {
                    if (s->state() == QAbstractSocket::ConnectedState)
                        s->write("G"), ++heads;
                });
                t->start(3000);
                s->write("G");
            }, false);
        // PIN guessing from four computers, a guess every 250 ms each.
        for (const char *from : {"127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.8"})
            keep(from, [this](QTcpSocket *s) {
                s->write(UpgradeHead(port));
                auto *t = new QTimer(s);
                QObject::connect(t, &QTimer::timeout, s, [this, s] {
                    if (s->state() != QAbstractSocket::ConnectedState)
                        return;
                    s->readAll();
                    s->write(MaskedFrame(0x1, "{\"type\":\"pin\",\"pin\":\"" + pin.toUtf8() + "\"}")), ++guesses;
                });
                t->start(250);
            }, false);
    }
};

bool RunHostileChild(int argc, char *argv[], int *code)
{
    if (argc < 4 || std::strcmp(argv[1], "--hostile-child") != 0)
        return false;
    QCoreApplication app(argc, argv);
    Hostile h(quint16(std::atoi(argv[2])), QString::fromLatin1(argv[3]));
    h.start();
    QSocketNotifier gone(0, QSocketNotifier::Read);
    QObject::connect(&gone, &QSocketNotifier::activated, &app, [&] { app.quit(); });
    *code = app.exec();
    std::fprintf(stderr, "  hostile side: %ld connections opened, %ld cut or refused; %ld pings, %ld pongs, "
                         "%ld head bytes, %ld PIN guesses sent\n",
                 h.opened, h.refused, h.pings, h.pongs, h.heads, h.guesses);
    return true;
}

// ---- The console's side -------------------------------------------------------------------

double RssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

struct BoutRun {
    std::vector<double> ticks; // running time at tick k minus k seconds
    std::vector<double> keys;  // ms from a key to its command
    double worstTick() const
    {
        double w = 0;
        for (double e : ticks)
            w = std::abs(e) > std::abs(w) ? e : w;
        return w;
    }
};

// One bout as long as the run, from Start to 00:00, with a key every 200 ms: W gives SHIRO
// J-1 and takes it back, and the time until the console's control shows it is measured.
BoutRun RunBout(pelmar::TPelmarform &f, int seconds)
{
    f.BBtnResetClick();
    pelmar::FIdo->MEMIdo->setText(QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    pelmar::FIdo->MEF->setText(QStringLiteral("00:05"));
    pelmar::FIdo->BBtnOkClick();
    BoutRun r;
    QEventLoop loop;
    steady_clock::time_point started;
    const auto onTick = QObject::connect(f.Tmerkozesido, &pelmar::TPreciseTimer::tick, &loop, [&] {
        const double at = duration<double, std::milli>(steady_clock::now() - started).count();
        r.ticks.push_back(at - 1000.0 * double(r.ticks.size() + 1));
        if (f.Edit2->text() == QStringLiteral("00:00"))
            loop.quit();
    });
    bool waiting = false, state = false;
    steady_clock::time_point keyAt;
    const auto onToggle = QObject::connect(f.BBtnB0, &QAbstractButton::toggled, &loop, [&](bool on) {
        if (waiting && on != state) {
            r.keys.push_back(duration<double, std::milli>(steady_clock::now() - keyAt).count());
            waiting = false;
        }
    });
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, &loop, [&] {
        if (waiting)
            return;
        state = f.BBtnB0->isChecked();
        waiting = true;
        keyAt = steady_clock::now();
        QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
        QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
    });
    keys.start(200);
    started = steady_clock::now();
    f.BBtnStart->click();
    loop.exec();
    keys.stop();
    QObject::disconnect(onTick);
    QObject::disconnect(onToggle);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    if (int code = 0; RunHostileChild(argc, argv, &code))
        return code;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = std::clamp(argc > 1 ? std::atoi(argv[1]) : 60, 10, 3599);
    std::printf("bench_hostile: %d s of a running bout under a hostile mix\n", seconds);

    pelmar::CreateApplicationWindows();
    pelmar::TPelmarform &f = *pelmar::Pelmarform;
    f.TSettingsTimer();
    f.show();
    f.activateWindow();
    pelmar::TBoardServer server(f);
    server.setParent(nullptr);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::printf("  the server cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const QString wrong = server.pin() == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");

    Spin(2000);
    const double idle = RssMb();
    std::printf("  console at rest, server on: %.1f MB\n", idle);

    // The same bout without the mix first: what the clock and the keys do on this machine.
    const BoutRun quiet = RunBout(f, seconds);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--hostile-child"), QString::number(server.port()), wrong});
    Spin(3000); // the mix builds up before the clock starts

    double peak = idle;
    int pagesTried = 0, pagesIn = 0, pinsTried = 0, pinsIn = 0;
    std::vector<double> pageMs, pinMs;
    QTimer memory;
    QObject::connect(&memory, &QTimer::timeout, [&] { peak = std::max(peak, RssMb()); });
    memory.start(50);

    // Every 4 s a fresh board page and a remote with the right PIN, from the console's own side.
    std::vector<std::unique_ptr<QWebSocket>> visitors;
    QTimer visits;
    QObject::connect(&visits, &QTimer::timeout, [&] {
        auto page = std::make_unique<QWebSocket>();
        auto *p = page.get();
        const auto t0 = steady_clock::now();
        ++pagesTried;
        QObject::connect(p, &QWebSocket::textMessageReceived, p, [&, p, t0](const QString &text) {
            if (text.contains(QLatin1String("\"state\"")) && !p->property("in").toBool()) {
                p->setProperty("in", true);
                ++pagesIn;
                pageMs.push_back(duration<double, std::milli>(steady_clock::now() - t0).count());
                p->close();
            }
        });
        p->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
        auto phone = std::make_unique<QWebSocket>();
        auto *r = phone.get();
        ++pinsTried;
        QObject::connect(r, &QWebSocket::disconnected, r, [&, r, n = pinsTried] {
            if (!r->property("answered").toBool())
                std::printf("  remote %d: connection ended without an answer (%s, code %d)\n", n, qPrintable(r->errorString()), int(r->closeCode()));
        });
        QObject::connect(r, &QWebSocket::connected, r, [&, r] {
            r->setProperty("t0", QVariant::fromValue(qint64(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count())));
            r->sendTextMessage(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("pin")},
                                                                           {QStringLiteral("pin"), server.pin()}})
                                                     .toJson(QJsonDocument::Compact)));
        });
        QObject::connect(r, &QWebSocket::textMessageReceived, r, [&, r](const QString &text) {
            const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
            if (o.value(QStringLiteral("type")).toString() == QLatin1String("auth")) {
                r->setProperty("answered", true);
                if (o.value(QStringLiteral("ok")).toBool()) {
                    ++pinsIn;
                    const qint64 now = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
                    pinMs.push_back(double(now - r->property("t0").toLongLong()) / 1000.0);
                } else {
                    std::printf("  a right PIN was refused: %s\n", qPrintable(text));
                }
                r->close();
            }
        });
        r->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
        visitors.push_back(std::move(page));
        visitors.push_back(std::move(phone));
    });
    visits.start(4000);
    const BoutRun hostile = RunBout(f, seconds);
    visits.stop();
    Spin(8000); // the last visitors' answers, a PIN waiting its turn included
    for (const auto &v : visitors)
        if (v->property("t0").isValid() && !v->property("answered").toBool())
            std::printf("  a remote is still waiting for its answer (%s)\n", v->state() == QAbstractSocket::ConnectedState ? "connected" : "not connected");
    memory.stop();
    peak = std::max(peak, RssMb());

    std::printf("  during the run: %d pages connected to the server, %d remotes\n", server.viewerCount(), server.remoteCount());
    child.closeWriteChannel();
    if (!child.waitForFinished(10000))
        child.kill(), child.waitForFinished(2000);
    std::printf("  memory: peak %.1f MB, %+.1f MB above rest (goal <= 30 MB)  %s\n", peak, peak - idle,
                peak - idle <= 30 ? "meets the goal" : "MISSES THE GOAL");
    std::printf("  fresh board pages that got the board: %d of %d (median %.0f ms, worst %.0f ms)\n", pagesIn, pagesTried,
                Percentile(pageMs, 0.5), Percentile(pageMs, 1.0));
    std::printf("  right PINs taken from 127.0.0.1: %d of %d (median %.0f ms, worst %.0f ms)  %s\n", pinsIn, pinsTried,
                Percentile(pinMs, 0.5), Percentile(pinMs, 1.0),
                pinsIn == pinsTried && pagesIn == pagesTried ? "meets the goal" : "MISSES THE GOAL");
    auto clock = [](const char *name, const BoutRun &r) {
        std::printf("  bout clock %s: %zu ticks, at 00:00 after %+.3f ms of its running time, worst tick %+.3f ms\n", name,
                    r.ticks.size(), r.ticks.empty() ? 0.0 : r.ticks.back(), r.worstTick());
    };
    clock("quiet  ", quiet);
    clock("hostile", hostile);
    const double change = (hostile.ticks.empty() ? 0.0 : hostile.ticks.back()) - (quiet.ticks.empty() ? 0.0 : quiet.ticks.back());
    std::printf("  the mix changed the clock's end by %+.3f ms (goal +-1 ms)  %s\n", change,
                std::abs(change) <= 1.0 ? "meets the goal" : "MISSES THE GOAL");
    std::printf("  key -> command, quiet:   %zu keys, median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n", quiet.keys.size(),
                Percentile(quiet.keys, 0.5), Percentile(quiet.keys, 0.99), Percentile(quiet.keys, 1.0));
    std::printf("  key -> command, hostile: %zu keys, median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n", hostile.keys.size(),
                Percentile(hostile.keys, 0.5), Percentile(hostile.keys, 0.99), Percentile(hostile.keys, 1.0));
    visitors.clear();
    server.close();
    pelmar::DestroyApplicationWindows();
    return 0;
}
