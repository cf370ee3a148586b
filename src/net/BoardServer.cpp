#include "net/BoardServer.h"

#include "aids/KeyTable.h"
#include "app/Pelmar.h"
#include "lang/NetTexts.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "bout/BoutFeed.h"
#include "net/BoardJson.h"
#include "net/HttpHead.h"
#include "net/TournamentJson.h"
#include "net/WebSocketFrame.h"
#include "platform/FileLimit.h"
#include "platform/Flags.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocketProtocol>

#include <sys/socket.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pelmar {

namespace {

constexpr int MaxMessageBytes = 1024;        // every message a page may send is far smaller
constexpr int HeadTimeoutMs = 5000;          // to send the request head
constexpr int MaxClients = 1000;             // live connections
constexpr int MaxPendingRequests = 512;      // HTTP connections not yet answered (a hall's boards
                                             // all reconnect at once after a restart)
// One computer shows a few pages, not hundreds: what one address may hold of every socket.
// Once three quarters of a limit are taken, an address that already holds SharedPerAddress
// gets no more: the rest is kept for the others.
constexpr int MaxPerAddress = 256;
constexpr int SharedPerAddress = 16;
// A head that has not come whole within a second is slow; one address may have only so many
// slow ones (a burst of pages opened at once is not slow).
constexpr int SlowHeadMs = 1000;
constexpr int MaxSlowPerAddress = 64;
// Descriptors kept free of the server's for the journal, the results, the sound and the
// toolkit's own.
constexpr int DescriptorMargin = 64;
constexpr qint64 MaxQueuedBytes = 64 * 1024; // a page further behind is cut off
constexpr int StalledMs = 10000;             // so is one that reads nothing for this long
constexpr qint64 ReadChunk = 16 * 1024;      // taken from a socket at a time
constexpr int ChunksPerTurn = 16;            // then the other sockets have their turn
constexpr qint64 MaxDrainBytes = 4 << 20;    // read and dropped after an answer
constexpr int CloseWaitMs = 2000;            // for a page to answer our close
constexpr double FloodBurst = 40;            // frames at once, pings and pongs included
constexpr double FloodRate = 10;             // frames per second, sustained
constexpr int PinTriesPerAddress = 5;        // wrong PINs before an address waits
constexpr int PinLockSeconds = 60;
// PINs checked from everywhere together: a few at once, then one every three seconds (about
// twenty a minute). Addresses that have not guessed wrong are checked first; one that has is
// checked at most once a second.
constexpr double PinBurst = 5;
constexpr int PinIntervalMs = 3000;
constexpr int PinSpacingMs = 1000;
constexpr int MaxQueuedPinsPerAddress = 4;
constexpr int GuesserMemoryMs = 15 * 60 * 1000; // an address that guessed wrong waits its turn behind
                                                // the others for this long
constexpr int PingIntervalMs = 30000;        // a page that does not answer two pings is gone
constexpr quint16 ClosePinEnded = 4001;
constexpr qint64 MaxFlagBytes = 256 * 1024;  // the largest flag picture is a few tens of KiB
constexpr int MaxFlagCode = 3;               // the longest country code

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
    for (const char *page : {"index", "board", "overlay", "remote", "brackets"})
        if (const QString file = QStringLiteral(":/web/%1.html").arg(QLatin1String(page)); QFile::exists(file))
            routes.insert(qstrcmp(page, "index") == 0 ? QByteArray("/") : QByteArray("/") + page, file);
    return routes;
}

// The country code in "/flags/<code>.svg": two or three letters, else empty. The code is only
// ever looked up in the flag table; nothing of the request becomes part of a file name.
QString FlagCode(const QByteArray &path)
{
    const QByteArray prefix = "/flags/", suffix = ".svg";
    if (!path.startsWith(prefix) || !path.endsWith(suffix))
        return {};
    const QByteArray code = path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (code.size() < 2 || code.size() > MaxFlagCode)
        return {};
    for (char ch : code)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
            return {};
    return QString::fromLatin1(code);
}

// One key per computer: an IPv4 address reached over IPv6 is the same computer.
QString AddressKey(const QHostAddress &address)
{
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

} // namespace

// Lives on the server's own thread: every socket, the PIN check and the limits. The console's
// thread only hands it finished messages and takes commands from it.
class TNetCore : public QObject {
public:
    using CommandSink = std::function<void(quint64 client, const QString &id)>;
    using CountSink = std::function<void(int viewers, int remotes)>;

    TNetCore(QByteArray texts, QByteArray layout, CommandSink commands, CountSink counts)
        : m_texts(std::move(texts)), m_layout(std::move(layout)), m_commands(std::move(commands)),
          m_counts(std::move(counts))
    {
    }

    // The sockets go with their server, after this object's own members: they must not be
    // counted any more by then.
    ~TNetCore() override { delete m_tally; }

    // Runs on the server's thread, once it has started.
    void Setup()
    {
        m_files = Routes();
        m_tcp = new QTcpServer(this);
        // Room in the system's queue for a burst of connections: a connection that finds it
        // full waits a second before it tries again.
        m_tcp->setListenBacklogSize(1024);
        m_tally = new QObject(this);
        QObject::connect(m_tcp, &QTcpServer::newConnection, this, [this] { accept(); });
        m_sweep = new QTimer(this);
        m_sweep->setInterval(1000);
        QObject::connect(m_sweep, &QTimer::timeout, this, [this] { sweep(); });
        m_ping = new QTimer(this);
        m_ping->setInterval(PingIntervalMs);
        QObject::connect(m_ping, &QTimer::timeout, this, [this] { ping(); });
        m_pinTimer = new QTimer(this);
        m_pinTimer->setSingleShot(true);
        QObject::connect(m_pinTimer, &QTimer::timeout, this, [this] { judgePins(); });
    }

    bool Listen(const QHostAddress &address, quint16 port, QString *error, quint16 *bound)
    {
        Shutdown();
        if (!m_tcp->listen(address, port)) {
            *error = m_tcp->errorString();
            return false;
        }
        *bound = m_port = m_tcp->serverPort();
        // Below the descriptors the process may open, with room for everything else it does.
        m_capacity = std::clamp(OpenFileLimit() - OpenFileCount() - DescriptorMargin, 8, MaxClients + MaxPendingRequests);
        m_ownAddresses = QNetworkInterface::allAddresses();
        m_ownAddresses << address;
        m_ownNames = {"localhost"};
        if (const QByteArray name = QHostInfo::localHostName().toLower().toUtf8(); !name.isEmpty())
            m_ownNames << name << name + ".local";
        m_sweep->start();
        m_ping->start();
        return true;
    }

    void Shutdown()
    {
        m_tcp->close();
        m_sweep->stop();
        m_ping->stop();
        m_pinTimer->stop();
        for (QTcpSocket *s : m_pending.keys())
            s->disconnect(this), s->abort(), s->deleteLater();
        m_pending.clear();
        const auto clients = m_clients.keys();
        m_clients.clear();
        m_ids.clear();
        for (QTcpSocket *s : clients) {
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
        m_pins.clear();
        m_lockedUntil.clear();
        m_tries.clear();
        m_guessers.clear();
        m_pinTokens = PinBurst;
        counts();
    }

    void SetPin(const QString &pin)
    {
        m_pin = pin;
        // Whoever had the old PIN has no say any more.
        for (QTcpSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && it->remote) {
                it->remote = false;
                closeClient(s, ClosePinEnded, "PIN ended");
            }
        counts();
    }

    void SetState(const QByteArray &message, const QByteArray &board)
    {
        m_state = message;
        m_board = board;
        // A client too far behind is cut off while sending: the list is walked as it was.
        for (QTcpSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && !it->brackets)
                send(s, message);
    }

    // The tournament for the bracket pages: sent to each at once, or as soon as it has taken
    // what it was sent before, so a page never holds more than one tournament waiting.
    void SetTournament(const QByteArray &message)
    {
        m_tournament = message;
        for (QTcpSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && it->brackets) {
                it->tournamentDue = true;
                sendTournament(s);
            }
    }

    // One category again: to each bracket page in step, a small message merged into what it
    // has; `whole` is the tournament with it, for the pages that connect later. A page still
    // waiting for a whole tournament gets that instead, and so does one too far behind to take
    // another message: the whole one brings it up to date however much it missed.
    void SetCategory(const QByteArray &message, const QByteArray &whole)
    {
        m_tournament = whole;
        const QByteArray frame = ServerFrame(WsText, message);
        for (QTcpSocket *s : m_clients.keys()) {
            const auto it = m_clients.find(s);
            if (it == m_clients.end() || !it->brackets || it->closing)
                continue;
            if (!it->tournamentDue && s->bytesToWrite() + frame.size() <= queueLimit(*it)) {
                write(s, frame);
            } else {
                it->tournamentDue = true;
                sendTournament(s);
            }
        }
    }

    void SetRemote(const QByteArray &message)
    {
        m_remote = message;
        for (QTcpSocket *s : m_clients.keys())
            if (auto it = m_clients.find(s); it != m_clients.end() && it->remote)
                send(s, message);
    }

    void Reply(quint64 client, const QByteArray &message)
    {
        if (QTcpSocket *s = m_ids.value(client))
            send(s, message);
    }

private:
    // One page on a WebSocket.
    struct Client {
        quint64 id = 0;
        QString address;
        bool ownOrigin = true;
        bool remote = false;
        bool closing = false;     // our close frame is sent: only the answer is awaited
        QByteArray in;            // received, not yet a whole frame
        QByteArray message;       // a message sent in pieces, so far
        int messageOpcode = 0;
        double tokens = FloodBurst;
        QElapsedTimer refill;
        QElapsedTimer progress;   // since the page last took what was sent
        bool answeredPing = true;
        bool brackets = false;      // a bracket page: the tournament only, nothing it may send
        bool tournamentDue = false; // a newer tournament than the page was sent waits
    };
    struct Pending {
        QElapsedTimer since;
        QString address;
    };
    struct Tries {
        int wrong = 0;
        QElapsedTimer since, last;
    };
    struct PinTry {
        quint64 client;
        QString pin;
        QString address;
    };

    int pendingFrom(const QString &address) const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.address == address; }));
    }
    int slowFrom(const QString &address) const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) {
            return p.address == address && p.since.hasExpired(SlowHeadMs);
        }));
    }
    int clientsFrom(const QString &address) const
    {
        return int(std::count_if(m_clients.begin(), m_clients.end(), [&](const Client &c) { return c.address == address; }));
    }
    // Whether an address may have one more of something it holds `mine` of, `used` of `limit`
    // being taken by everyone.
    static bool room(int mine, int used, int limit, int perAddress)
    {
        return used < limit && mine < perAddress && (used < limit * 3 / 4 || mine < SharedPerAddress);
    }

    void accept()
    {
        while (QTcpSocket *s = m_tcp->nextPendingConnection()) {
            const QString address = AddressKey(s->peerAddress());
            const int sockets = m_perAddress.value(address);
            if (!room(sockets, m_sockets, m_capacity, MaxPerAddress) ||
                !room(pendingFrom(address), int(m_pending.size()), MaxPendingRequests, MaxPerAddress) ||
                slowFrom(address) >= MaxSlowPerAddress) {
                s->abort();
                s->deleteLater();
                continue;
            }
            // Every socket counts, answered or not, until it is gone.
            ++m_perAddress[address];
            ++m_sockets;
            QObject::connect(s, &QObject::destroyed, m_tally, [this, address] {
                --m_sockets;
                if (--m_perAddress[address] <= 0)
                    m_perAddress.remove(address);
            });
            s->setReadBufferSize(MaxHttpHeadBytes + 1);
            QElapsedTimer t;
            t.start();
            m_pending.insert(s, Pending{t, address});
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { request(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                if (m_pending.remove(s))
                    s->deleteLater();
            });
        }
    }

    bool ownHost(const QByteArray &host) const
    {
        if (m_ownNames.contains(host))
            return true;
        const QHostAddress a(QString::fromLatin1(host));
        if (a.isNull())
            return false;
        if (a.isLoopback())
            return true;
        return std::any_of(m_ownAddresses.begin(), m_ownAddresses.end(), [&](const QHostAddress &own) {
            return own.isEqual(a, QHostAddress::ConvertV4MappedToIPv4);
        });
    }

    // "host:port" names this server: one of its own names and its port.
    bool ownHostPort(const QByteArray &value) const
    {
        QByteArray host;
        int port = -1;
        return SplitHostPort(value, &host, &port) && (port < 0 ? 80 : port) == m_port && ownHost(host);
    }

    // A page of this server, over plain HTTP. No Origin is a program, not a page.
    bool ownOrigin(const QByteArray &origin) const
    {
        if (origin.isEmpty())
            return true;
        const QByteArray scheme = "http://";
        if (!origin.toLower().startsWith(scheme))
            return false;
        return ownHostPort(origin.mid(scheme.size()));
    }

    void request(QTcpSocket *s)
    {
        if (!m_pending.contains(s))
            return;
        const HttpHead h = ParseHttpHead(s->peek(MaxHttpHeadBytes + 1));
        switch (h.verdict) {
        case HttpHead::Verdict::Incomplete: return;
        case HttpHead::Verdict::Bad: return answer(s, "400 Bad Request", "text/plain", "Bad request\n");
        case HttpHead::Verdict::TooLarge:
            return answer(s, "431 Request Header Fields Too Large", "text/plain", "Too large\n");
        case HttpHead::Verdict::BadVersion:
            return answer(s, "505 HTTP Version Not Supported", "text/plain", "HTTP/1.1 only\n");
        case HttpHead::Verdict::Complete: break;
        }
        s->read(h.length);
        // A name that is not this server's is another site's page (a rebound name): no answer
        // for it.
        if (h.has("host") && !ownHostPort(h.field("host")))
            return answer(s, "421 Misdirected Request", "text/plain", "Not this server\n");
        if ((h.path == "/ws" || h.path == "/ws/brackets") && h.fieldHasToken("upgrade", "websocket"))
            return upgrade(s, h);
        if (h.method != "GET" && h.method != "HEAD")
            return answer(s, "405 Method Not Allowed", "text/plain", "Only GET\n");
        const bool head = h.method == "HEAD";
        if (h.path == "/state.json") {
            answer(s, "200 OK", "application/json", m_board, head, "Cache-Control: no-store\r\nAccess-Control-Allow-Origin: *\r\n");
        } else if (h.path == "/texts.json") {
            answer(s, "200 OK", "application/json", m_texts, head);
        } else if (h.path.startsWith("/flags/")) {
            flag(s, h.path, head);
        } else if (const QString file = m_files.value(h.path); !file.isEmpty()) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            answer(s, "200 OK", ContentType(file), in.readAll(), head);
        } else {
            answer(s, "404 Not Found", "text/plain", "Not found\n");
        }
    }

    void flag(QTcpSocket *s, const QByteArray &path, bool head)
    {
        const QString code = FlagCode(path);
        const QString file = code.isEmpty() ? QString() : FlagFile(code);
        QFile in(file);
        if (file.isEmpty() || !in.open(QIODevice::ReadOnly) || in.size() > MaxFlagBytes)
            return answer(s, "404 Not Found", "text/plain", "Not found\n", head);
        // A picture from the system's flag set: shown as an image, never run as a document.
        answer(s, "200 OK", "image/svg+xml", in.readAll(), head,
               "Cache-Control: max-age=86400\r\nContent-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n");
    }

    // The answer, then the socket is let go: its writing side closed once the answer is out,
    // whatever else the client sends read and dropped (so the answer is not lost to a reset),
    // and all of it within the head's time.
    void answer(QTcpSocket *s, const QByteArray &status, const QByteArray &type, const QByteArray &body,
                bool headOnly = false, const QByteArray &extra = {})
    {
        m_pending.remove(s);
        s->disconnect(this);
        QByteArray out = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                         "\r\nContent-Length: " + QByteArray::number(body.size()) +
                         "\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n" +
                         extra + "\r\n";
        if (!headOnly)
            out += body;
        s->setReadBufferSize(ReadChunk);
        s->write(out);
        auto dropped = std::make_shared<qint64>(0);
        auto drain = [s, dropped] {
            while (s->bytesAvailable() > 0) {
                *dropped += s->read(ReadChunk).size();
                if (*dropped > MaxDrainBytes)
                    return s->abort();
            }
        };
        auto finished = [s] {
            if (s->bytesToWrite() == 0 && s->state() == QAbstractSocket::ConnectedState)
                ::shutdown(int(s->socketDescriptor()), SHUT_WR);
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, drain);
        QObject::connect(s, &QTcpSocket::bytesWritten, s, finished);
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // A client that never reads its answer, or never closes, is not waited for.
        QTimer::singleShot(HeadTimeoutMs, s, [s] {
            s->abort();
            s->deleteLater();
        });
        drain();
        s->flush();
        finished();
    }

    void upgrade(QTcpSocket *s, const HttpHead &h)
    {
        const QByteArray key = h.field("sec-websocket-key");
        if (h.method != "GET" || !h.fieldHasToken("connection", "upgrade") ||
            QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors).decoded.size() != 16)
            return answer(s, "400 Bad Request", "text/plain", "Bad request\n");
        if (h.field("sec-websocket-version") != "13")
            return answer(s, "426 Upgrade Required", "text/plain", "WebSocket 13 only\n", false,
                          "Sec-WebSocket-Version: 13\r\n");
        const QString address = m_pending.value(s).address;
        if (!room(clientsFrom(address), int(m_clients.size()), MaxClients, MaxPerAddress))
            return answer(s, "503 Service Unavailable", "text/plain", "Too many pages\n");
        m_pending.remove(s);
        s->disconnect(this);
        s->setReadBufferSize(ReadChunk);
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
                 accept + "\r\n\r\n");
        Client c;
        c.id = ++m_lastId;
        c.address = address;
        c.ownOrigin = ownOrigin(h.field("origin"));
        c.brackets = h.path == "/ws/brackets";
        c.tournamentDue = c.brackets;
        c.refill.start();
        c.progress.start();
        m_clients.insert(s, c);
        m_ids.insert(c.id, s);
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { frames(s); });
        QObject::connect(s, &QTcpSocket::bytesWritten, this, [this, s] {
            if (auto it = m_clients.find(s); it != m_clients.end()) {
                it->progress.restart();
                if (it->tournamentDue)
                    sendTournament(s);
            }
        });
        QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] { drop(s); });
        if (c.brackets) {
            sendTournament(s);
        } else {
            // How the board is laid out first, so the first state is drawn in the console's bands.
            send(s, m_layout);
            if (!m_state.isEmpty())
                send(s, m_state);
        }
        counts();
        // What came with the head is not announced again.
        if (s->bytesAvailable() > 0)
            QMetaObject::invokeMethod(this, [this, s = QPointer<QTcpSocket>(s)] { if (s) frames(s); }, Qt::QueuedConnection);
    }

    // Reads the frames a page sent, a bounded amount at a time.
    void frames(QTcpSocket *s)
    {
        for (int chunk = 0; chunk < ChunksPerTurn; ++chunk) {
            for (;;) {
                const auto it = m_clients.find(s);
                if (it == m_clients.end())
                    return;
                Client &c = *it;
                const WsFrame f = ReadClientFrame(c.in, MaxMessageBytes);
                if (f.status == WsFrame::Status::Incomplete)
                    break;
                if (f.status == WsFrame::Status::Bad)
                    return fail(s, QWebSocketProtocol::CloseCodeProtocolError, "Protocol error");
                if (f.status == WsFrame::Status::TooBig)
                    return fail(s, QWebSocketProtocol::CloseCodeTooMuchData, "Too big");
                c.in.remove(0, f.length);
                frame(s, c, f);
            }
            const auto it = m_clients.find(s);
            if (it == m_clients.end() || s->bytesAvailable() <= 0)
                return;
            it->in += s->read(ReadChunk);
        }
        // More is waiting: after the others have had their turn.
        QMetaObject::invokeMethod(this, [this, s = QPointer<QTcpSocket>(s)] { if (s) frames(s); }, Qt::QueuedConnection);
    }

    // One whole frame. May end the client: the caller looks it up again.
    void frame(QTcpSocket *s, Client &c, const WsFrame &f)
    {
        if (f.opcode == WsClose) {
            if (!c.closing) {
                quint16 code = QWebSocketProtocol::CloseCodeNormal;
                if (f.payload.size() >= 2)
                    code = quint16((quint8(f.payload[0]) << 8) | quint8(f.payload[1]));
                write(s, ServerFrame(WsClose, ClosePayload(code, {})));
            }
            // Both sides have said it: the connection ends.
            if (m_clients.contains(s))
                s->disconnectFromHost();
            return;
        }
        if (c.closing)
            return;
        // Every frame costs, a ping as much as a message.
        c.tokens = std::min(FloodBurst, c.tokens + c.refill.restart() / 1000.0 * FloodRate);
        if (c.tokens < 1)
            return fail(s, QWebSocketProtocol::CloseCodePolicyViolated, "Too many messages");
        c.tokens -= 1;
        switch (f.opcode) {
        case WsPing: write(s, ServerFrame(WsPong, f.payload)); return;
        case WsPong: c.answeredPing = true; return;
        default: break;
        }
        if ((f.opcode == WsContinuation) != (c.messageOpcode != 0))
            return fail(s, QWebSocketProtocol::CloseCodeProtocolError, "Protocol error");
        if (f.opcode != WsContinuation)
            c.messageOpcode = f.opcode;
        c.message += f.payload;
        if (c.message.size() > MaxMessageBytes)
            return fail(s, QWebSocketProtocol::CloseCodeTooMuchData, "Too big");
        if (!f.fin)
            return;
        const QByteArray bytes = std::exchange(c.message, {});
        const bool binary = std::exchange(c.messageOpcode, 0) == WsBinary;
        if (!binary && !bytes.isValidUtf8())
            return fail(s, QWebSocketProtocol::CloseCodeWrongDatatype, "Not UTF-8");
        message(s, c, bytes, binary);
    }

    void drop(QTcpSocket *s)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end())
            return;
        const quint64 id = it->id;
        m_ids.remove(id);
        m_clients.erase(it);
        m_pins.removeIf([id](const PinTry &t) { return t.client == id; });
        s->disconnect(this);
        s->deleteLater();
        counts();
    }

    void cut(QTcpSocket *s)
    {
        drop(s);
        s->abort();
    }

    // Everything written to a page goes through here: what one page may have waiting is bounded.
    bool write(QTcpSocket *s, const QByteArray &bytes)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end())
            return false;
        if (s->bytesToWrite() + bytes.size() > queueLimit(*it)) {
            cut(s);
            return false;
        }
        if (s->bytesToWrite() == 0)
            it->progress.restart();
        s->write(bytes);
        return true;
    }

    void send(QTcpSocket *s, const QByteArray &message) { write(s, ServerFrame(WsText, message)); }

    // What one page may have waiting. A bracket page may hold one whole tournament besides:
    // SetTournament never queues two.
    qint64 queueLimit(const Client &c) const { return MaxQueuedBytes + (c.brackets ? m_tournament.size() + 16 : 0); }

    // The newest tournament to a bracket page that has taken everything sent before.
    void sendTournament(QTcpSocket *s)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end() || !it->tournamentDue || it->closing || s->bytesToWrite() > 0 || m_tournament.isEmpty())
            return;
        it->tournamentDue = false;
        send(s, m_tournament);
    }

    void closeClient(QTcpSocket *s, quint16 code, const QByteArray &reason)
    {
        const auto it = m_clients.find(s);
        if (it == m_clients.end() || it->closing)
            return;
        it->closing = true;
        if (!write(s, ServerFrame(WsClose, ClosePayload(code, reason))))
            return;
        // A page that does not answer the close is not waited for.
        QTimer::singleShot(CloseWaitMs, s, [this, s] {
            if (m_clients.contains(s))
                cut(s);
        });
    }

    void fail(QTcpSocket *s, quint16 code, const QByteArray &reason)
    {
        closeClient(s, code, reason);
        // Nothing more is read from a page that broke the rules.
        if (m_clients.contains(s))
            QObject::disconnect(s, &QTcpSocket::readyRead, this, nullptr);
    }

    void message(QTcpSocket *s, Client &c, const QByteArray &bytes, bool binary)
    {
        auto error = [&](const char *reason) {
            send(s, Compact({{QStringLiteral("type"), QStringLiteral("error")},
                             {QStringLiteral("reason"), QLatin1String(reason)}}));
        };
        if (binary)
            return error("text messages only");
        // The bracket page only reads.
        if (c.brackets)
            return error("read only");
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

    void refuse(QTcpSocket *s, const char *reason, int retryAfter = 0)
    {
        QJsonObject o{{QStringLiteral("type"), QStringLiteral("auth")},
                      {QStringLiteral("ok"), false},
                      {QStringLiteral("reason"), QLatin1String(reason)}};
        if (retryAfter > 0)
            o.insert(QStringLiteral("retryAfter"), retryAfter);
        send(s, Compact(o));
    }

    // A PIN is never refused for others' guessing: it waits its turn. Whoever guessed wrong
    // waits longer, and an address that guessed wrong too often is refused for a while.
    void checkPin(QTcpSocket *s, Client &c, const QString &pin)
    {
        // Only the console's own remote page may log in: a page from elsewhere in the same
        // browser must not drive the bout.
        if (!c.ownOrigin)
            return refuse(s, "origin");
        if (const int wait = secondsLocked(c.address); wait > 0)
            return refuse(s, "locked", wait);
        // A page's newer PIN takes the place of its older one still waiting.
        for (PinTry &t : m_pins)
            if (t.client == c.id) {
                t.pin = pin;
                return;
            }
        const auto waiting = std::count_if(m_pins.begin(), m_pins.end(), [&](const PinTry &t) { return t.address == c.address; });
        if (waiting >= MaxQueuedPinsPerAddress)
            return refuse(s, "locked", PinIntervalMs / 1000);
        m_pins.append(PinTry{c.id, pin, c.address});
        judgePins();
    }

    const Tries *triesOf(const QString &address)
    {
        const auto it = m_tries.find(address);
        if (it == m_tries.end())
            return nullptr;
        if (it->since.hasExpired(PinLockSeconds * 1000)) {
            m_tries.erase(it);
            return nullptr;
        }
        return &*it;
    }

    void judgePins()
    {
        m_pinTokens = std::min(PinBurst, m_pinTokens + double(m_pinRefill.isValid() ? m_pinRefill.restart() : 0) / PinIntervalMs);
        if (!m_pinRefill.isValid())
            m_pinRefill.start();
        qint64 soonest = -1;
        while (!m_pins.isEmpty() && m_pinTokens >= 1) {
            // First whoever has not guessed wrong, then the others at their pace, each in turn.
            qsizetype pick = -1, paced = -1;
            soonest = -1;
            for (qsizetype i = 0; i < m_pins.size() && pick < 0; ++i) {
                const Tries *t = triesOf(m_pins[i].address);
                if (!guessed(m_pins[i].address)) {
                    pick = i;
                } else if (const qint64 wait = t ? PinSpacingMs - t->last.elapsed() : 0; wait <= 0) {
                    if (paced < 0)
                        paced = i;
                } else if (soonest < 0 || wait < soonest) {
                    soonest = wait;
                }
            }
            if (pick < 0)
                pick = paced;
            if (pick < 0)
                break;
            m_pinTokens -= 1;
            judge(m_pins.takeAt(pick));
        }
        if (m_pins.isEmpty())
            return;
        const qint64 forToken = m_pinTokens >= 1 ? 0 : qint64((1 - m_pinTokens) * PinIntervalMs) + 1;
        m_pinTimer->start(int(std::max({forToken, soonest, qint64(1)})));
    }

    // Whether an address has guessed wrong lately.
    bool guessed(const QString &address)
    {
        const auto it = m_guessers.find(address);
        if (it == m_guessers.end())
            return false;
        if (it->hasExpired(GuesserMemoryMs)) {
            m_guessers.erase(it);
            return false;
        }
        return true;
    }

    void judge(const PinTry &t)
    {
        QTcpSocket *s = m_ids.value(t.client);
        const auto it = s ? m_clients.find(s) : m_clients.end();
        if (it == m_clients.end())
            return;
        Client &c = *it;
        if (const int wait = secondsLocked(t.address); wait > 0)
            return refuse(s, "locked", wait);
        if (m_pin.isEmpty() || t.pin.size() != m_pin.size() || !equalInTime(t.pin, m_pin)) {
            const bool was = c.remote;
            c.remote = false;
            triesOf(t.address); // an old count has run out
            Tries &tries = m_tries[t.address];
            if (!tries.since.isValid())
                tries.since.start();
            tries.last.start();
            // Kept small whatever the number of addresses: the oldest are forgotten first.
            if (m_guessers.size() >= 4096)
                m_guessers.removeIf([](const auto &g) { return g.value().hasExpired(GuesserMemoryMs / 4); });
            m_guessers[t.address].start();
            if (++tries.wrong >= PinTriesPerAddress)
                lock(t.address);
            if (was)
                counts();
            const int now = secondsLocked(t.address);
            return now > 0 ? refuse(s, "locked", now) : refuse(s, "wrong");
        }
        m_tries.remove(t.address);
        c.remote = true;
        send(s, Compact({{QStringLiteral("type"), QStringLiteral("auth")}, {QStringLiteral("ok"), true}}));
        if (!m_remote.isEmpty())
            send(s, m_remote);
        counts();
    }

    void command(QTcpSocket *s, const Client &c, const QString &id)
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

    static bool equalInTime(const QString &a, const QString &b)
    {
        int diff = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            diff |= a[i].unicode() ^ b[i].unicode();
        return diff == 0;
    }

    void lock(const QString &address)
    {
        QElapsedTimer t;
        t.start();
        m_lockedUntil.insert(address, t);
        m_tries.remove(address);
    }

    int secondsLocked(const QString &address)
    {
        const auto it = m_lockedUntil.find(address);
        if (it == m_lockedUntil.end())
            return 0;
        const qint64 left = PinLockSeconds * 1000 - it->elapsed();
        if (left <= 0) {
            m_lockedUntil.erase(it);
            return 0;
        }
        return int((left + 999) / 1000);
    }

    void sweep()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->since.hasExpired(HeadTimeoutMs)) {
                QTcpSocket *s = it.key();
                it = m_pending.erase(it);
                s->disconnect(this);
                s->abort();
                s->deleteLater();
            } else {
                ++it;
            }
        }
        // A page that takes nothing of what it is sent is let go before it costs more.
        for (QTcpSocket *s : m_clients.keys())
            if (const auto it = m_clients.find(s); it != m_clients.end() && s->bytesToWrite() > 0 && it->progress.hasExpired(StalledMs))
                cut(s);
    }

    void ping()
    {
        for (QTcpSocket *s : m_clients.keys()) {
            const auto it = m_clients.find(s);
            if (it == m_clients.end())
                continue;
            if (!it->answeredPing) {
                cut(s);
                continue;
            }
            it->answeredPing = false;
            write(s, ServerFrame(WsPing, {}));
        }
    }

    // Told to the console only when they change: sockets come and go far more often.
    void counts()
    {
        int remotes = 0;
        for (const Client &c : std::as_const(m_clients))
            remotes += c.remote;
        const std::pair<int, int> now{int(m_clients.size()), remotes};
        if (now == m_told)
            return;
        m_told = now;
        m_counts(now.first, now.second);
    }

    const QByteArray m_texts;
    const QByteArray m_layout; // the "layout" message, the same for every page
    const CommandSink m_commands;
    const CountSink m_counts;
    QHash<QByteArray, QString> m_files;
    QTcpServer *m_tcp = nullptr;
    QObject *m_tally = nullptr; // counts the sockets as they go, whoever else they are connected to
    QTimer *m_sweep = nullptr, *m_ping = nullptr, *m_pinTimer = nullptr;
    quint16 m_port = 0;
    int m_capacity = MaxClients + MaxPendingRequests;
    QList<QHostAddress> m_ownAddresses;
    QList<QByteArray> m_ownNames;
    int m_sockets = 0;
    QHash<QString, int> m_perAddress;
    QHash<QTcpSocket *, Pending> m_pending;
    QHash<QTcpSocket *, Client> m_clients;
    QHash<quint64, QTcpSocket *> m_ids;
    quint64 m_lastId = 0;
    QByteArray m_state, m_board, m_remote;
    QByteArray m_tournament; // the "tournament" message, whole
    QString m_pin;
    QList<PinTry> m_pins;
    double m_pinTokens = PinBurst;
    QElapsedTimer m_pinRefill;
    QHash<QString, Tries> m_tries;
    QHash<QString, QElapsedTimer> m_lockedUntil;
    QHash<QString, QElapsedTimer> m_guessers; // since each address last guessed wrong
    std::pair<int, int> m_told{0, 0};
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
    TournamentText tournament; // what the bracket pages are sent
    int tournamentLanguage = -1; // the board's language the bracket pages were last sent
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
        Compact({{QStringLiteral("type"), QStringLiteral("layout")}, {QStringLiteral("layout"), HallLayoutJson()}}),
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
    newPin();
    // A bracket page that connects before any tournament is set says so.
    sendTournament();
    // At the pages' stage, after the journal: a page never shows what the disk has not got.
    console.Feed->follow(BoutFeed::Stage::Pages, this, [this] {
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

bool TBoardServer::listen(const QHostAddress &address, quint16 port)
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

void TBoardServer::close()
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

void TBoardServer::newPin()
{
    QString pin;
    do
        pin = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    while (pin == d->pin);
    d->pin = pin;
    d->onCore([core = d->core, pin] { core->SetPin(pin); });
}

void TBoardServer::setTournament(const QJsonObject &tournament)
{
    d->tournament.set(tournament);
    sendTournament();
}

bool TBoardServer::setTournamentCategory(const QJsonObject &category, const QJsonArray &calls)
{
    qsizetype index = -1;
    if (!d->tournament.replace(category, calls, &index))
        return false;
    // A language to change as well: everything goes again anyway.
    if (d->console.LanguageIndex != d->tournamentLanguage) {
        sendTournament();
        return true;
    }
    d->onCore([core = d->core, message = d->tournament.categoryMessage(index),
               whole = d->tournament.tournamentMessage(d->tournamentLanguage)] { core->SetCategory(message, whole); });
    return true;
}

QJsonObject TBoardServer::tournament() const
{
    return QJsonDocument::fromJson(d->tournament.whole()).object();
}

void TBoardServer::sendTournament()
{
    d->tournamentLanguage = d->console.LanguageIndex;
    d->onCore([core = d->core, message = d->tournament.tournamentMessage(d->tournamentLanguage)] {
        core->SetTournament(message);
    });
}

void TBoardServer::publish()
{
    // The bracket pages speak the board's language.
    if (d->console.LanguageIndex != d->tournamentLanguage)
        sendTournament();
    QJsonObject board = BoardJson(d->console.Feed->snapshot(), d->console.LanguageIndex);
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
