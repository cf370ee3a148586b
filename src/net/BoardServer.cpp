#include "net/BoardServer.h"

#include "aids/KeyTable.h"
#include "app/Pelmar.h"
#include "lang/NetTexts.h"
#include "match/BoutSnapshot.h"
#include "match/BoutWatch.h"
#include "net/BoardJson.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <functional>

namespace pelmar {

namespace {

constexpr int MaxMessageBytes = 1024;        // every message a page may send is far smaller
constexpr int MaxHeadBytes = 8192;           // an HTTP request head
constexpr int HeadTimeoutMs = 5000;          // to send that head
constexpr int MaxClients = 1000;             // live connections
constexpr int MaxPendingRequests = 256;      // HTTP connections not yet answered (a hall's boards
                                             // all reconnect at once after a restart)
constexpr qint64 MaxQueuedBytes = 1 << 20;   // a client further behind is cut off
constexpr double FloodBurst = 40;            // messages at once
constexpr double FloodRate = 10;             // messages per second, sustained
constexpr int PinTriesPerAddress = 5;        // wrong PINs before an address waits
constexpr int PinTriesOverall = 20;          // wrong PINs from everywhere before all wait
constexpr int PinLockSeconds = 60;
constexpr int PingIntervalMs = 30000;        // a page that does not answer two pings is gone
constexpr quint16 ClosePinEnded = 4001;

QByteArray Compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QByteArray ContentType(const QString &name)
{
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript; charset=utf-8"},
        {QStringLiteral("css"), "text/css; charset=utf-8"},
        {QStringLiteral("json"), "application/json"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("ico"), "image/x-icon"},
    };
    return types.value(name.section(u'.', -1).toLower(), "application/octet-stream");
}

QByteArray PageTextsJson()
{
    QJsonObject texts;
    for (const lang::net::PageText &t : lang::net::PageTexts)
        texts.insert(QLatin1String(t.key), QJsonArray{lang::u(t.text.hu), lang::u(t.text.en), lang::u(t.text.de)});
    return Compact(texts);
}

// The built-in files by the path that asks for them. Only these paths exist: a request is
// looked up, never turned into a file name.
QHash<QByteArray, QString> Routes()
{
    QHash<QByteArray, QString> routes;
    for (const QString &name : QDir(QStringLiteral(":/web")).entryList(QDir::Files))
        routes.insert("/" + name.toUtf8(), QStringLiteral(":/web/") + name);
    for (const char *page : {"index", "board", "overlay", "remote"})
        if (const QString file = QStringLiteral(":/web/%1.html").arg(QLatin1String(page)); QFile::exists(file))
            routes.insert(qstrcmp(page, "index") == 0 ? QByteArray("/") : QByteArray("/") + page, file);
    return routes;
}

} // namespace

// Lives on the server's own thread: every socket, the PIN check and the limits. The console's
// thread only hands it finished messages and takes commands from it.
class TNetCore : public QObject {
public:
    using CommandSink = std::function<void(quint64 client, const QString &id)>;
    using CountSink = std::function<void(int viewers, int remotes)>;

    TNetCore(QByteArray texts, CommandSink commands, CountSink counts)
        : m_texts(std::move(texts)), m_commands(std::move(commands)), m_counts(std::move(counts))
    {
    }

    // Runs on the server's thread, once it has started.
    void Setup()
    {
        m_files = Routes();
        m_tcp = new QTcpServer(this);
        m_ws = new QWebSocketServer(QStringLiteral("Pelmar"), QWebSocketServer::NonSecureMode, this);
        m_ws->setMaxPendingConnections(MaxClients);
        QObject::connect(m_tcp, &QTcpServer::newConnection, this, [this] { accept(); });
        QObject::connect(m_ws, &QWebSocketServer::newConnection, this, [this] { adopt(); });
        m_sweep = new QTimer(this);
        m_sweep->setInterval(1000);
        QObject::connect(m_sweep, &QTimer::timeout, this, [this] { sweep(); });
        m_ping = new QTimer(this);
        m_ping->setInterval(PingIntervalMs);
        QObject::connect(m_ping, &QTimer::timeout, this, [this] { ping(); });
    }

    bool Listen(const QHostAddress &address, quint16 port, QString *error, quint16 *bound)
    {
        Shutdown();
        if (!m_tcp->listen(address, port)) {
            *error = m_tcp->errorString();
            return false;
        }
        *bound = m_tcp->serverPort();
        m_sweep->start();
        m_ping->start();
        return true;
    }

    void Shutdown()
    {
        m_tcp->close();
        m_sweep->stop();
        m_ping->stop();
        for (QTcpSocket *s : m_pending.keys())
            s->abort(), s->deleteLater();
        m_pending.clear();
        const auto clients = m_clients.keys();
        m_clients.clear();
        m_ids.clear();
        for (QWebSocket *s : clients) {
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
        m_lockedUntil.clear();
        m_tries.clear();
        m_overallTries = 0;
        counts();
    }

    void SetPin(const QString &pin)
    {
        m_pin = pin;
        // Whoever had the old PIN has no say any more. (Closing may drop a client at once: the
        // list is walked as it was.)
        for (QWebSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && it->remote) {
                it->remote = false;
                s->close(QWebSocketProtocol::CloseCode(ClosePinEnded), QStringLiteral("PIN ended"));
            }
        counts();
    }

    void SetState(const QByteArray &message, const QByteArray &board)
    {
        m_state = message;
        m_board = board;
        // A client too far behind is cut off while sending: the list is walked as it was.
        for (QWebSocket *s : m_clients.keys())
            if (m_clients.contains(s))
                send(s, message);
    }

    void SetRemote(const QByteArray &message)
    {
        m_remote = message;
        for (QWebSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && it->remote)
                send(s, message);
    }

    void Reply(quint64 client, const QByteArray &message)
    {
        if (QWebSocket *s = m_ids.value(client))
            send(s, message);
    }

private:
    struct Client {
        quint64 id = 0;
        bool remote = false;
        double tokens = FloodBurst;
        QElapsedTimer refill;
        bool answeredPing = true;
    };
    struct Tries {
        int wrong = 0;
        QElapsedTimer since;
    };

    void accept()
    {
        while (QTcpSocket *s = m_tcp->nextPendingConnection()) {
            if (m_pending.size() >= MaxPendingRequests || m_clients.size() >= MaxClients) {
                s->abort();
                s->deleteLater();
                continue;
            }
            QElapsedTimer t;
            t.start();
            m_pending.insert(s, t);
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { request(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                if (m_pending.remove(s))
                    s->deleteLater();
            });
        }
    }

    void request(QTcpSocket *s)
    {
        const QByteArray seen = s->peek(MaxHeadBytes + 1);
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0) {
            if (seen.size() > MaxHeadBytes)
                answer(s, "431 Request Header Fields Too Large", "text/plain", "Too large\n");
            return;
        }
        const QList<QByteArray> lines = seen.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3 || !first[2].startsWith("HTTP/1.")) {
            answer(s, "400 Bad Request", "text/plain", "Bad request\n");
            return;
        }
        const QByteArray method = first[0];
        const QByteArray path = first[1].left(first[1].indexOf('?') < 0 ? first[1].size() : first[1].indexOf('?'));
        bool upgrade = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed().toLower();
            if (line.startsWith("upgrade:") && line.contains("websocket"))
                upgrade = true;
        }
        if (method == "GET" && path == "/ws" && upgrade) {
            // The socket's request is still unread: the WebSocket server takes it from here.
            m_pending.remove(s);
            s->disconnect(this);
            m_ws->handleConnection(s);
            return;
        }
        s->read(end + 4);
        if (method != "GET" && method != "HEAD") {
            answer(s, "405 Method Not Allowed", "text/plain", "Only GET\n");
            return;
        }
        const bool head = method == "HEAD";
        if (path == "/state.json") {
            answer(s, "200 OK", "application/json", m_board, head, true);
        } else if (path == "/texts.json") {
            answer(s, "200 OK", "application/json", m_texts, head);
        } else if (const QString file = m_files.value(path); !file.isEmpty()) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            answer(s, "200 OK", ContentType(file), in.readAll(), head);
        } else {
            answer(s, "404 Not Found", "text/plain", "Not found\n");
        }
    }

    void answer(QTcpSocket *s, const QByteArray &status, const QByteArray &type, const QByteArray &body,
                bool headOnly = false, bool live = false)
    {
        m_pending.remove(s);
        s->disconnect(this);
        QByteArray out = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                         "\r\nContent-Length: " + QByteArray::number(body.size()) +
                         "\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n";
        // The state is read by other programs, from anywhere; it changes all the time.
        if (live)
            out += "Cache-Control: no-store\r\nAccess-Control-Allow-Origin: *\r\n";
        out += "\r\n";
        if (!headOnly)
            out += body;
        s->write(out);
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // A client that never reads its answer is not waited for.
        QTimer::singleShot(HeadTimeoutMs, s, [s] { s->abort(); });
        s->disconnectFromHost();
    }

    void adopt()
    {
        while (QWebSocket *s = m_ws->nextPendingConnection()) {
            if (m_clients.size() >= MaxClients) {
                s->abort();
                s->deleteLater();
                continue;
            }
            s->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
            s->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
            Client c;
            c.id = ++m_lastId;
            c.refill.start();
            m_clients.insert(s, c);
            m_ids.insert(c.id, s);
            QObject::connect(s, &QWebSocket::textMessageReceived, this,
                             [this, s](const QString &text) { message(s, text.toUtf8()); });
            QObject::connect(s, &QWebSocket::binaryMessageReceived, this,
                             [this, s](const QByteArray &bytes) { message(s, bytes, true); });
            QObject::connect(s, &QWebSocket::pong, this, [this, s] {
                if (auto it = m_clients.find(s); it != m_clients.end())
                    it->answeredPing = true;
            });
            QObject::connect(s, &QWebSocket::disconnected, this, [this, s] { drop(s); });
            if (!m_state.isEmpty())
                send(s, m_state);
            counts();
        }
    }

    void drop(QWebSocket *s)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end())
            return;
        m_ids.remove(it->id);
        m_clients.erase(it);
        s->disconnect(this);
        s->deleteLater();
        counts();
    }

    void send(QWebSocket *s, const QByteArray &message)
    {
        // A page that does not read is left behind, never waited for.
        if (s->bytesToWrite() > MaxQueuedBytes) {
            s->abort();
            return;
        }
        s->sendTextMessage(QString::fromUtf8(message));
    }

    void message(QWebSocket *s, const QByteArray &bytes, bool binary = false)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end())
            return;
        Client &c = *it;
        c.tokens = std::min(FloodBurst, c.tokens + c.refill.restart() / 1000.0 * FloodRate);
        if (c.tokens < 1) {
            s->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Too many messages"));
            return;
        }
        c.tokens -= 1;
        auto error = [&](const char *reason) {
            send(s, Compact({{QStringLiteral("type"), QStringLiteral("error")},
                             {QStringLiteral("reason"), QLatin1String(reason)}}));
        };
        if (binary)
            return error("text messages only");
        QJsonParseError parse;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
        if (parse.error != QJsonParseError::NoError || !doc.isObject())
            return error("not a JSON object");
        const QJsonObject o = doc.object();
        const QString type = o.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("pin")) {
            const QJsonValue pin = o.value(QStringLiteral("pin"));
            if (!pin.isString())
                return error("pin must be a string");
            return checkPin(s, c, pin.toString());
        }
        if (type == QLatin1String("command")) {
            const QJsonValue id = o.value(QStringLiteral("id"));
            if (!id.isString())
                return error("id must be a string");
            return command(s, c, id.toString());
        }
        error("unknown type");
    }

    void checkPin(QWebSocket *s, Client &c, const QString &pin)
    {
        const QString address = s->peerAddress().toString();
        auto refuse = [&](const char *reason, int retryAfter = 0) {
            QJsonObject o{{QStringLiteral("type"), QStringLiteral("auth")},
                          {QStringLiteral("ok"), false},
                          {QStringLiteral("reason"), QLatin1String(reason)}};
            if (retryAfter > 0)
                o.insert(QStringLiteral("retryAfter"), retryAfter);
            send(s, Compact(o));
        };
        // Only the console's own remote page may log in: a page from elsewhere in the same
        // browser must not drive the bout.
        if (!sameOrigin(*s))
            return refuse("origin");
        const int wait = secondsLocked(address);
        if (wait > 0)
            return refuse("locked", wait);
        if (m_pin.isEmpty() || pin.size() != m_pin.size() || !equalInTime(pin, m_pin)) {
            const bool was = c.remote;
            c.remote = false;
            Tries &t = m_tries[address];
            if (!t.since.isValid() || t.since.hasExpired(PinLockSeconds * 1000))
                t = Tries{0, {}}, t.since.start();
            ++t.wrong;
            if (!m_overallSince.isValid() || m_overallSince.hasExpired(PinLockSeconds * 1000))
                m_overallTries = 0, m_overallSince.start();
            ++m_overallTries;
            if (t.wrong >= PinTriesPerAddress)
                lock(address);
            if (m_overallTries >= PinTriesOverall)
                lock(QString());
            if (was)
                counts();
            const int now = secondsLocked(address);
            return now > 0 ? refuse("locked", now) : refuse("wrong");
        }
        m_tries.remove(address);
        c.remote = true;
        send(s, Compact({{QStringLiteral("type"), QStringLiteral("auth")}, {QStringLiteral("ok"), true}}));
        if (!m_remote.isEmpty())
            send(s, m_remote);
        counts();
    }

    void command(QWebSocket *s, const Client &c, const QString &id)
    {
        auto no = [&](const char *reason) {
            send(s, Compact({{QStringLiteral("type"), QStringLiteral("done")},
                             {QStringLiteral("id"), id},
                             {QStringLiteral("ok"), false},
                             {QStringLiteral("reason"), QLatin1String(reason)}}));
        };
        if (!c.remote)
            return no("pin");
        const bool known = std::any_of(KeyTable.begin(), KeyTable.end(),
                                       [&](const KeyBinding &k) { return id == QLatin1String(k.objectName); });
        if (!known)
            return no("unknown");
        m_commands(c.id, id);
    }

    bool sameOrigin(const QWebSocket &s) const
    {
        const QString origin = s.origin();
        if (origin.isEmpty())
            return true; // not a browser page: nothing to be tricked
        const QUrl from(origin), to = s.requestUrl();
        return from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && from.port(80) == to.port(80);
    }

    static bool equalInTime(const QString &a, const QString &b)
    {
        int diff = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            diff |= a[i].unicode() ^ b[i].unicode();
        return diff == 0;
    }

    // An empty address is everyone.
    void lock(const QString &address)
    {
        QElapsedTimer t;
        t.start();
        m_lockedUntil.insert(address, t);
        m_tries.remove(address);
        if (address.isEmpty())
            m_overallTries = 0;
    }

    int secondsLocked(const QString &address)
    {
        int wait = 0;
        for (const QString &key : {address, QString()}) {
            const auto it = m_lockedUntil.find(key);
            if (it == m_lockedUntil.end())
                continue;
            const qint64 left = PinLockSeconds * 1000 - it->elapsed();
            if (left <= 0)
                m_lockedUntil.erase(it);
            else
                wait = std::max(wait, int((left + 999) / 1000));
        }
        return wait;
    }

    void sweep()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->hasExpired(HeadTimeoutMs)) {
                QTcpSocket *s = it.key();
                it = m_pending.erase(it);
                s->disconnect(this);
                s->abort();
                s->deleteLater();
            } else {
                ++it;
            }
        }
    }

    void ping()
    {
        for (QWebSocket *s : m_clients.keys()) {
            const auto it = m_clients.find(s);
            if (it == m_clients.end())
                continue;
            if (!it->answeredPing) {
                s->abort();
                continue;
            }
            it->answeredPing = false;
            s->ping();
        }
    }

    void counts()
    {
        int remotes = 0;
        for (const Client &c : std::as_const(m_clients))
            remotes += c.remote;
        m_counts(int(m_clients.size()), remotes);
    }

    const QByteArray m_texts;
    const CommandSink m_commands;
    const CountSink m_counts;
    QHash<QByteArray, QString> m_files;
    QTcpServer *m_tcp = nullptr;
    QWebSocketServer *m_ws = nullptr;
    QTimer *m_sweep = nullptr, *m_ping = nullptr;
    QHash<QTcpSocket *, QElapsedTimer> m_pending;
    QHash<QWebSocket *, Client> m_clients;
    QHash<quint64, QWebSocket *> m_ids;
    quint64 m_lastId = 0;
    QByteArray m_state, m_board, m_remote;
    QString m_pin;
    QHash<QString, Tries> m_tries;
    QHash<QString, QElapsedTimer> m_lockedUntil;
    int m_overallTries = 0;
    QElapsedTimer m_overallSince;
};

struct TBoardServer::Private {
    TPelmarform &console;
    QThread thread;
    TNetCore *core = nullptr;
    bool listening = false;
    QHostAddress address;
    quint16 port = 0;
    QString error;
    QString pin;
    int viewers = 0, remotes = 0;
    qint64 seq = 0;
    QJsonObject board;    // the last board sent, without its seq
    QByteArray remote;    // the last remote commands sent
    explicit Private(TPelmarform &c) : console(c) {}

    template <typename F>
    void onCore(F &&f, Qt::ConnectionType type = Qt::QueuedConnection)
    {
        QMetaObject::invokeMethod(core, std::forward<F>(f), type);
    }
};

TBoardServer::TBoardServer(TPelmarform &console) : QObject(&console), d(new Private(console))
{
    setObjectName(QStringLiteral("BoardServer"));
    d->core = new TNetCore(
        PageTextsJson(),
        [this](quint64 client, const QString &id) {
            QMetaObject::invokeMethod(this, [this, client, id] { runCommand(client, id); }, Qt::QueuedConnection);
        },
        [this](int viewers, int remotes) {
            QMetaObject::invokeMethod(this, [this, viewers, remotes] {
                d->viewers = viewers;
                d->remotes = remotes;
                // A remote that just logged in may have been given buttons from before.
                if (remotes > 0 && d->listening)
                    publish();
                emit clientsChanged();
            }, Qt::QueuedConnection);
        });
    d->thread.setObjectName(QStringLiteral("BoardServer"));
    d->core->moveToThread(&d->thread);
    d->thread.start();
    d->onCore([core = d->core] { core->Setup(); }, Qt::BlockingQueuedConnection);
    NewPin();
    // After the journal, which connected first: a page never shows what the disk has not got.
    connect(&TBoutWatch::Of(console), &TBoutWatch::settled, this, [this] {
        if (d->listening)
            publish();
    });
}

TBoardServer::~TBoardServer()
{
    d->onCore([core = d->core] { core->Shutdown(); }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
    delete d->core;
    delete d;
}

bool TBoardServer::Listen(const QHostAddress &address, quint16 port)
{
    bool ok = false;
    QString error;
    quint16 bound = 0;
    d->onCore([&] { ok = d->core->Listen(address, port, &error, &bound); }, Qt::BlockingQueuedConnection);
    d->listening = ok;
    d->error = error;
    d->address = address;
    d->port = ok ? bound : 0;
    if (ok) {
        // A page that connects at once gets the bout as it stands.
        d->board = QJsonObject();
        d->remote.clear();
        publish();
    }
    return ok;
}

void TBoardServer::Close()
{
    d->listening = false;
    d->port = 0;
    d->onCore([core = d->core] { core->Shutdown(); }, Qt::BlockingQueuedConnection);
}

bool TBoardServer::isListening() const { return d->listening; }
QHostAddress TBoardServer::address() const { return d->address; }
quint16 TBoardServer::port() const { return d->port; }
QString TBoardServer::errorString() const { return d->error; }
QString TBoardServer::pin() const { return d->pin; }
int TBoardServer::viewerCount() const { return d->viewers; }
int TBoardServer::remoteCount() const { return d->remotes; }

QString TBoardServer::url() const
{
    if (!d->listening)
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(d->address.toString());
    url.setPort(d->port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}

void TBoardServer::NewPin()
{
    QString pin;
    do
        pin = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    while (pin == d->pin);
    d->pin = pin;
    d->onCore([core = d->core, pin] { core->SetPin(pin); });
}

void TBoardServer::publish()
{
    QJsonObject board = BoardJson(CaptureBout(d->console, false), d->console.LanguageIndex);
    if (board != d->board) {
        d->board = board;
        board.insert(QStringLiteral("seq"), ++d->seq);
        const QByteArray message =
            Compact({{QStringLiteral("type"), QStringLiteral("state")}, {QStringLiteral("board"), board}});
        d->onCore([core = d->core, message, body = Compact(board)] { core->SetState(message, body); });
    }
    // What the remote may press is only worth working out while a remote is there to see it.
    if (d->remotes > 0 || d->remote.isEmpty()) {
        QJsonObject remote = RemoteJson(d->console);
        remote.insert(QStringLiteral("type"), QStringLiteral("remote"));
        const QByteArray message = Compact(remote);
        if (message != d->remote) {
            d->remote = message;
            d->onCore([core = d->core, message] { core->SetRemote(message); });
        }
    }
}

void TBoardServer::runCommand(quint64 client, const QString &id)
{
    auto done = [&](bool ok, const char *reason) {
        QJsonObject o{{QStringLiteral("type"), QStringLiteral("done")}, {QStringLiteral("id"), id}, {QStringLiteral("ok"), ok}};
        if (reason)
            o.insert(QStringLiteral("reason"), QLatin1String(reason));
        d->onCore([core = d->core, client, message = Compact(o)] { core->Reply(client, message); });
    };
    if (!d->listening)
        return;
    // A question open on the console is answered there, never from a phone.
    if (QApplication::activeModalWidget())
        return done(false, "busy");
    const auto binding = std::find_if(KeyTable.begin(), KeyTable.end(),
                                      [&](const KeyBinding &k) { return id == QLatin1String(k.objectName); });
    QAbstractButton *control = binding == KeyTable.end() ? nullptr : ClickableControl(d->console, *binding);
    if (!control)
        return done(false, binding == KeyTable.end() ? "unknown" : "disabled");
    done(true, nullptr);
    // The remote has had Reset confirmed on the phone; a second question on a console nobody
    // may be at would leave every command "busy".
    if (control == d->console.BBtnReset)
        d->console.ResetBout();
    else
        control->click();
}

} // namespace pelmar
