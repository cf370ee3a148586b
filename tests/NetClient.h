#pragma once
// A page's side of the board server for tests: a real WebSocket client (or a plain HTTP
// request) on the loopback address that keeps every message it gets.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>

#include <functional>
#include <utility>

namespace pelmar::test {

// Spins the event loop until the condition holds or the time is up; returns the condition.
inline bool spinUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct NetClient {
    QWebSocket socket;
    QList<QJsonObject> messages;
    bool closed = false;
    int closeCode = 0;

    explicit NetClient(const QString &origin = QString()) : socket(origin)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString &text) { messages << QJsonDocument::fromJson(text.toUtf8()).object(); });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] {
            closed = true;
            closeCode = socket.closeCode();
        });
    }
    bool open(quint16 port, const QString &path = QStringLiteral("/ws"))
    {
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
        return spinUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    void send(const QJsonObject &o) { socket.sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson())); }

    // The last message of a type, or an empty object.
    QJsonObject last(const QString &type) const
    {
        for (auto it = messages.crbegin(); it != messages.crend(); ++it)
            if (it->value(QStringLiteral("type")).toString() == type)
                return *it;
        return {};
    }
    int count(const QString &type) const
    {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [&](const QJsonObject &o) { return o.value(QStringLiteral("type")).toString() == type; }));
    }
    // Waits for a new message of the type after the ones seen so far.
    QJsonObject next(const QString &type, int timeoutMs = 5000)
    {
        const int before = count(type);
        spinUntil([&] { return count(type) > before || closed; }, timeoutMs);
        return count(type) > before ? last(type) : QJsonObject();
    }
    QJsonObject board() const { return last(QStringLiteral("state")).value(QStringLiteral("board")).toObject(); }
    bool login(const QString &pin)
    {
        send({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), pin}});
        return next(QStringLiteral("auth")).value(QStringLiteral("ok")).toBool();
    }
};

// One HTTP request as a browser sends it; the whole answer, head and body.
inline QByteArray httpGet(quint16 port, const QByteArray &request)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!s.waitForConnected(3000))
        return {};
    s.write(request);
    QByteArray answer;
    spinUntil([&] {
        answer += s.readAll();
        return s.state() == QAbstractSocket::UnconnectedState;
    });
    return answer + s.readAll();
}

inline QByteArray httpGetPath(quint16 port, const QByteArray &path)
{
    return httpGet(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
}

// A WebSocket client written out by hand, for what a browser never does: another source address
// (127.0.0.x stands in for other computers), unmasked frames, pings without ever reading.
struct RawClient {
    QTcpSocket socket;
    QByteArray in;     // received after the answer's head
    QByteArray status; // the answer's status line
    bool upgraded = false;

    explicit RawClient(const char *from = "127.0.0.1") { socket.bind(QHostAddress(QLatin1String(from))); }

    // Connects and sends the upgrade request; the answer is not waited for.
    bool start(quint16 port, const QByteArray &extra = {}, const QByteArray &path = "/ws")
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForConnected(3000))
            return false;
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                     "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                     "Sec-WebSocket-Version: 13\r\n" + extra + "\r\n");
        return true;
    }
    // Reads what has come; true once the answer's head is in (or the socket is gone).
    bool pump()
    {
        in += socket.readAll();
        if (status.isEmpty()) {
            const qsizetype end = in.indexOf("\r\n\r\n");
            if (end < 0)
                return socket.state() != QAbstractSocket::ConnectedState;
            status = in.left(in.indexOf("\r\n"));
            upgraded = status.startsWith("HTTP/1.1 101");
            in.remove(0, end + 4);
        }
        return true;
    }
    bool open(quint16 port, const QByteArray &extra = {}, const QByteArray &path = "/ws")
    {
        return start(port, extra, path) && spinUntil([this] { return pump(); }) && upgraded;
    }
    void frame(int opcode, const QByteArray &payload, bool masked = true)
    {
        QByteArray out;
        out.append(char(0x80 | opcode));
        const char maskBit = masked ? char(0x80) : char(0);
        if (payload.size() < 126) {
            out.append(char(maskBit | char(payload.size())));
        } else {
            out.append(char(maskBit | 126));
            out.append(char(payload.size() >> 8)).append(char(payload.size() & 0xff));
        }
        QByteArray body = payload;
        if (masked) {
            const char mask[4] = {0x12, 0x34, 0x56, 0x78};
            out.append(mask, 4);
            for (qsizetype i = 0; i < body.size(); ++i)
                body[i] = char(body[i] ^ mask[i % 4]);
        }
        socket.write(out + body);
    }
    void text(const QJsonObject &o) { frame(0x1, QJsonDocument(o).toJson(QJsonDocument::Compact)); }

    // The frames the server sent so far, as opcode and payload; read off what has come.
    QList<std::pair<int, QByteArray>> frames;
    void readFrames()
    {
        pump();
        for (;;) {
            if (in.size() < 2)
                return;
            qsizetype head = 2, size = quint8(in[1]) & 0x7f;
            if (size == 126) {
                if (in.size() < 4)
                    return;
                size = (quint8(in[2]) << 8) | quint8(in[3]);
                head = 4;
            } else if (size == 127) {
                if (in.size() < 10)
                    return;
                size = 0;
                for (int i = 2; i < 10; ++i)
                    size = (size << 8) | quint8(in[i]);
                head = 10;
            }
            if (in.size() < head + size)
                return;
            frames.append({quint8(in[0]) & 0x0f, in.mid(head, size)});
            in.remove(0, head + size);
        }
    }
    // The code of the close frame the server sent, or 0.
    int closeCode()
    {
        readFrames();
        for (const auto &[opcode, payload] : frames)
            if (opcode == 0x8 && payload.size() >= 2)
                return (quint8(payload[0]) << 8) | quint8(payload[1]);
        return 0;
    }
    // The last JSON message of a type, or an empty object.
    QJsonObject last(const QString &type)
    {
        readFrames();
        for (auto it = frames.crbegin(); it != frames.crend(); ++it)
            if (it->first == 0x1)
                if (const QJsonObject o = QJsonDocument::fromJson(it->second).object(); o.value(QStringLiteral("type")).toString() == type)
                    return o;
        return {};
    }
};

} // namespace pelmar::test
