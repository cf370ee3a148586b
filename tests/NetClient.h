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
    bool open(quint16 port)
    {
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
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
    return httpGet(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

} // namespace pelmar::test
