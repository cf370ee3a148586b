/*
 * Runs a headless Chromium as a child process and drives one page of it over a DevTools WebSocket.
 * start() launches the program, reads the port it picked from the profile folder, asks that port
 * over HTTP for the page target and opens the target's socket; the page commands need that
 * connection. They go through call(), which sends a numbered message and spins the event loop
 * until onMessage() has filed the answer of that number in m_replies. Failures are handed on in
 * m_error, which call() sets but does not clear, so a method that judges by it has to clear it
 * first.
 */
#include "kit/Chromium.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QWebSocket>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace pelmar::browser {

QString Chromium::executable()
{
    // A value naming an existing file is taken as it stands, otherwise it is looked up on the
    // PATH. A set variable that leads nowhere gives an empty result; the usual names below are not
    // tried then.
    const QString chosen = qEnvironmentVariable("PELMAR_CHROMIUM");
    if (!chosen.isEmpty())
        return QFile::exists(chosen) ? chosen : QStandardPaths::findExecutable(chosen);
    for (const char *name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

Chromium::Chromium(QSize window) : m_window(window) {}

// The process group must be ended before the members go: m_process knows only its own child, and
// m_profile removes the folder the browser writes to.
Chromium::~Chromium() { stop(); }

// `done` is tested before the clock, so a condition that already holds succeeds even with a
// timeout of 0. Other handlers of this thread run inside the wait, so members may change during
// it.
bool Chromium::spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The tick only wakes the wait below, so a timeout is noticed without any event coming.
    QTimer tick;
    // It also sets the polling pace: a condition no event announces, such as the port file in
    // start(), is looked at about every 5 ms.
    tick.start(5);
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The timeout holds for each wait, not for the whole start: with 20000 the port, the target list
// and the socket may take up to 20 s each. Failures once the process runs go through stop(), so no
// browser is left behind.
bool Chromium::start(int timeoutMs)
{
    const QString program = executable();
    if (program.isEmpty()) {
        m_error = QStringLiteral("no chromium on this machine");
        return false;
    }
    if (!m_profile.isValid()) {
        m_error = QStringLiteral("no temporary folder for the profile");
        return false;
    }
    // Port 0 lets the browser take a free port, so several can run at once; which one it took is
    // read back from the profile folder.
    QStringList args{
        QStringLiteral("--headless=new"),
        // The tests run as root, where Chromium refuses its sandbox.
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--remote-debugging-address=127.0.0.1"),
        QStringLiteral("--remote-debugging-port=0"),
        QStringLiteral("--remote-allow-origins=*"),
        QStringLiteral("--user-data-dir=") + m_profile.path(),
        QStringLiteral("--window-size=%1,%2").arg(m_window.width()).arg(m_window.height()),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--mute-audio"),
        QStringLiteral("--hide-scrollbars"),
        // A page nobody looks at must still run its timers and frames at full speed.
        QStringLiteral("--disable-background-timer-throttling"),
        QStringLiteral("--disable-renderer-backgrounding"),
        QStringLiteral("--disable-backgrounding-occluded-windows"),
        QStringLiteral("about:blank"),
    };
    m_process.setProgram(program);
    m_process.setArguments(args);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_profile.filePath(QStringLiteral("stderr.log")));
    // A group of its own, so its helpers (zygote, renderers) end with it.
    m_process.setChildProcessModifier([] { ::setsid(); });
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("chromium did not start: ") + m_process.errorString();
        return false;
    }

    // The port it chose, written once it listens.
    QFile portFile(m_profile.filePath(QStringLiteral("DevToolsActivePort")));
    int port = 0;
    // The wait also ends when the browser dies, with the port still 0, so an early exit does not
    // use up the timeout. A file that is still empty reads as port 0 too and is tried again.
    spinUntil(
        [&] {
            if (m_process.state() != QProcess::Running)
                return true;
            if (portFile.open(QIODevice::ReadOnly)) {
                port = portFile.readLine().trimmed().toInt();
                portFile.close();
            }
            return port > 0;
        },
        timeoutMs);
    if (port <= 0) {
        m_error = QStringLiteral("chromium gave no DevTools port");
        stop();
        return false;
    }

    // The page target's own socket.
    QNetworkAccessManager http;
    QNetworkReply *reply =
        http.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port))));
    // The outcome is not checked here: an incomplete or failed answer parses to an empty array and
    // ends below as a missing page target.
    spinUntil([reply] { return reply->isFinished(); }, timeoutMs);
    const QJsonArray targets = QJsonDocument::fromJson(reply->readAll()).array();
    reply->deleteLater();
    QString pageUrl;
    for (const QJsonValue &t : targets)
        if (t[QLatin1String("type")].toString() == QLatin1String("page")) {
            pageUrl = t[QLatin1String("webSocketDebuggerUrl")].toString();
            break;
        }
    if (pageUrl.isEmpty()) {
        m_error = QStringLiteral("chromium has no page target");
        stop();
        return false;
    }

    m_socket = std::make_unique<QWebSocket>();
    // Screenshots come as one large message.
    m_socket->setMaxAllowedIncomingMessageSize(512 * 1024 * 1024);
    QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived, m_socket.get(),
                     [this](const QString &text) { onMessage(text); });
    m_socket->open(QUrl(pageUrl));
    if (!spinUntil([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }, timeoutMs)) {
        m_error = QStringLiteral("cannot reach the page target: ") + m_socket->errorString();
        stop();
        return false;
    }
    // Chromium sends page events only once the Page domain is enabled, and open() depends on
    // Page.loadEventFired.
    call(QStringLiteral("Page.enable"));
    call(QStringLiteral("Runtime.enable"));
    return setViewport(m_window);
}

bool Chromium::isRunning() const
{
    return m_process.state() == QProcess::Running && m_socket &&
           m_socket->state() == QAbstractSocket::ConnectedState;
}

// Can be called at any stage of start() and more than once, since each half is skipped when there
// is nothing to end.
void Chromium::stop()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    if (m_process.state() != QProcess::NotRunning) {
        // The id is read before waiting, because QProcess forgets it once the process has ended.
        // setsid() made it the group's id as well, so the negative value signals the whole group.
        const qint64 pid = m_process.processId();
        if (pid > 0)
            ::kill(-pid_t(pid), SIGTERM);
        // The browser gets 3 s to end on SIGTERM before SIGKILL, so stop() can block for about 6
        // s.
        if (!m_process.waitForFinished(3000)) {
            if (pid > 0)
                ::kill(-pid_t(pid), SIGKILL);
            m_process.waitForFinished(3000);
        }
    }
}

// A message with an id answers a call; one without is an event, of which only the load is counted.
// An answer that comes after its call gave up cannot be taken for another's, because ids are not
// reused.
void Chromium::onMessage(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(QLatin1String("id")))
        m_replies.insert(message[QLatin1String("id")].toInt(), message);
    else if (message[QLatin1String("method")].toString() == QLatin1String("Page.loadEventFired"))
        ++m_loads;
}

QJsonObject Chromium::call(const QString &method, const QJsonObject &params, int timeoutMs)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        m_error = QStringLiteral("not connected to chromium");
        return {};
    }
    // A call made by a handler while another call is waiting gets its own id, so the two answers
    // cannot be mixed up whatever their order.
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}};
    if (!params.isEmpty())
        message.insert(QStringLiteral("params"), params);
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    // The reply is filed by onMessage() during this spin. The wait also ends if stop() drops the
    // socket meanwhile; take() below then yields an empty object.
    if (!spinUntil([&] { return m_replies.contains(id) || !m_socket; }, timeoutMs)) {
        m_error = method + QStringLiteral(": no answer in %1 ms").arg(timeoutMs);
        return {};
    }
    const QJsonObject reply = m_replies.take(id);
    if (reply.contains(QLatin1String("error"))) {
        m_error = method + QStringLiteral(": ") + reply[QLatin1String("error")][QLatin1String("message")].toString();
        return {};
    }
    return reply[QLatin1String("result")].toObject();
}

bool Chromium::setViewport(QSize size, bool mobile)
{
    // The command returns an empty object on success too, so only m_error tells the two apart, and
    // an older error must not linger in it.
    m_error.clear();
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                               {{QStringLiteral("width"), size.width()},
                                {QStringLiteral("height"), size.height()},
                                {QStringLiteral("deviceScaleFactor"), 1},
                                {QStringLiteral("mobile"), mobile}});
    return m_error.isEmpty();
}

bool Chromium::open(const QString &url, int timeoutMs)
{
    m_error.clear();
    // Taken before navigating, because the load event may arrive while call() still waits for its
    // answer. With 2 loads seen so far, the wait below ends at the third.
    const int loadsBefore = m_loads;
    const QJsonObject r = call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, timeoutMs);
    if (!m_error.isEmpty())
        return false;
    // A navigation that fails, for instance on a refused connection, is still a valid protocol
    // answer; the reason stands in its result.
    if (r.contains(QLatin1String("errorText"))) {
        m_error = url + QStringLiteral(": ") + r[QLatin1String("errorText")].toString();
        return false;
    }
    if (!spinUntil([&] { return m_loads > loadsBefore; }, timeoutMs)) {
        m_error = url + QStringLiteral(": not loaded in %1 ms").arg(timeoutMs);
        return false;
    }
    return true;
}

QJsonValue Chromium::evaluate(const QString &expression, int timeoutMs)
{
    m_error.clear();
    // The value comes back as JSON, so an expression should give plain data rather than a page
    // object such as an element. A promise has to settle within the timeout.
    const QJsonObject r = call(QStringLiteral("Runtime.evaluate"),
                               {{QStringLiteral("expression"), expression},
                                {QStringLiteral("awaitPromise"), true},
                                {QStringLiteral("returnByValue"), true}},
                               timeoutMs);
    if (!m_error.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // A script that throws is a successful command to the protocol. An Error object brings a
    // description, while a thrown string has none and leaves the general text.
    if (r.contains(QLatin1String("exceptionDetails"))) {
        const QJsonObject details = r[QLatin1String("exceptionDetails")].toObject();
        const QString description = details[QLatin1String("exception")][QLatin1String("description")].toString();
        m_error = description.isEmpty() ? details[QLatin1String("text")].toString() : description;
        return QJsonValue(QJsonValue::Undefined);
    }
    // An expression that yields undefined has no value in the answer: the caller gets Undefined
    // with an empty error().
    const QJsonObject result = r[QLatin1String("result")].toObject();
    return result.contains(QLatin1String("value")) ? result[QLatin1String("value")] : QJsonValue(QJsonValue::Undefined);
}

bool Chromium::waitFor(const QString &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // A condition that throws, say on an element not there yet, counts as not yet true. The !!
    // makes a real boolean, since toBool() would turn a number such as 5 into false. A promise
    // would count as true at once, so the condition must be synchronous.
    const QString test = QStringLiteral("(() => { try { return !!(%1); } catch (e) { return false; } })()").arg(condition);
    while (clock.elapsed() < timeoutMs) {
        // Each try gets the time left but at least 1 s, so an unresponsive page can overrun the
        // limit: with 200 ms left it may end about 800 ms late.
        if (evaluate(test, std::max<int>(1000, int(timeoutMs - clock.elapsed()))).toBool())
            return true;
        // Pauses 10 ms between tries while the event loop runs on, so a server on this thread can
        // go on answering the page.
        spinUntil([] { return false; }, 10);
    }
    m_error = QStringLiteral("not true within %1 ms: %2").arg(timeoutMs).arg(condition);
    return false;
}

QRectF Chromium::rect(const QString &selector)
{
    // Writing the selector as a one-element JSON array and cutting off the brackets gives a
    // quoted, escaped JavaScript string: a[href="x"] becomes "a[href=\"x\"]".
    const QString js = QStringLiteral("(() => { const e = document.querySelector(%1); if (!e) return null;"
                                      " const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
                           .arg(QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    const QJsonArray a = evaluate(js).toArray();
    if (a.size() != 4)
        return {};
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

bool Chromium::click(const QString &selector)
{
    const QString quoted =
        QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    // The box is measured after the scroll, since the mouse events take viewport coordinates and
    // scrolling moves the element.
    const QJsonArray at = evaluate(QStringLiteral("(() => { const e = document.querySelector(%1); if (!e) return null;"
                                                  " e.scrollIntoView({block: 'center', inline: 'center'});"
                                                  " const r = e.getBoundingClientRect();"
                                                  " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                                       .arg(quoted))
                              .toArray();
    if (at.size() != 2) {
        m_error = QStringLiteral("no element ") + selector;
        return false;
    }
    const double x = at[0].toDouble(), y = at[1].toDouble();
    // `buttons` is the mask of buttons held down: 1 while the left one is pressed, 0 before and
    // after. Each event is answered before the next is sent, which keeps their order.
    auto mouse = [&](const char *type, int buttons) {
        QJsonObject p{{QStringLiteral("type"), QLatin1String(type)},
                      {QStringLiteral("x"), x},
                      {QStringLiteral("y"), y},
                      {QStringLiteral("button"), QStringLiteral("left")},
                      {QStringLiteral("buttons"), buttons},
                      {QStringLiteral("clickCount"), 1}};
        call(QStringLiteral("Input.dispatchMouseEvent"), p);
    };
    m_error.clear();
    mouse("mouseMoved", 0);
    mouse("mousePressed", 1);
    mouse("mouseReleased", 0);
    return m_error.isEmpty();
}

QImage Chromium::screenshot(bool transparent)
{
    // The override stays on the page until lifted, hence the second call after the capture, which
    // has no colour and so resets it.
    if (transparent)
        call(QStringLiteral("Emulation.setDefaultBackgroundColorOverride"),
             {{QStringLiteral("color"), QJsonObject{{QStringLiteral("r"), 0},
                                                    {QStringLiteral("g"), 0},
                                                    {QStringLiteral("b"), 0},
                                                    {QStringLiteral("a"), 0}}}});
    const QJsonObject r = call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}}, 20000);
    if (transparent)
        call(QStringLiteral("Emulation.setDefaultBackgroundColorOverride")); // back to the default white
    // A failed capture has no data, and the caller gets a null image.
    const QByteArray png = QByteArray::fromBase64(r[QLatin1String("data")].toString().toLatin1());
    QImage image = QImage::fromData(png, "PNG");
    // ARGB32 is not premultiplied, so a pixel's colour can be read as it is, whatever its alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace pelmar::browser
