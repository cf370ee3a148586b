// The board server as pages and other programs meet it over the loopback address: the whole
// board at once and after every change, the built-in files and nothing else, the remote's PIN
// and its limits, and whatever a broken or hostile client sends.

#include "NetClient.h"
#include "ScoringFixture.h"

#include "aids/KeyTable.h"
#include "net/BoardServer.h"
#include "platform/FileLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMessageBox>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>

namespace pelmar::test {

namespace {

const QString State = QStringLiteral("state");
const QString Auth = QStringLiteral("auth");
const QString Done = QStringLiteral("done");

QJsonObject command(const char *id)
{
    return {{QStringLiteral("type"), QStringLiteral("command")}, {QStringLiteral("id"), QLatin1String(id)}};
}

} // namespace

class BoardServerTest : public ScoringTest {
protected:
    TBoardServer *server = nullptr;

    void SetUp() override
    {
        ScoringTest::SetUp();
        server = new TBoardServer(*f);
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
    }
    quint16 port() const { return server->port(); }

    // Lets the console's paint (and so the server's look at the bout) happen.
    static void settle() { processEvents(30); }
};

TEST_F(BoardServerTest, PagesGetTheWholeBoardAtOnceAndAfterEveryChange)
{
    startBout(1);
    f->BBtnAO2Click(); // SHIRO 1 pont
    settle();

    NetClient page;
    ASSERT_TRUE(page.open(port()));
    ASSERT_TRUE(spinUntil([&] { return page.count(State) > 0; }));
    QJsonObject board = page.board();
    EXPECT_EQ(board[u"left"][u"who"].toString(), "shiro");
    EXPECT_EQ(board[u"left"][u"score"].toString(), f->EKek->text());
    EXPECT_EQ(board[u"right"][u"score"].toString(), f->EPiros->text());
    EXPECT_EQ(board[u"clock"].toString(), f->Edit2->text());
    EXPECT_TRUE(board[u"clockRunning"].toBool());
    const qint64 seq = board[u"seq"].toInteger();

    // A penalty: the lamp is lit on the page as on the board.
    f->BBtnBP0->click(); // AKA J-1
    board = page.next(State).value(QStringLiteral("board")).toObject();
    EXPECT_TRUE(board[u"right"][u"penalties"][0][0].toBool());
    EXPECT_FALSE(board[u"right"][u"penalties"][0][1].toBool());
    EXPECT_GT(board[u"seq"].toInteger(), seq);

    // Every second of the clock.
    const QString before = f->Edit2->text();
    f->TmerkozesidoTimer();
    board = page.next(State).value(QStringLiteral("board")).toObject();
    EXPECT_NE(board[u"clock"].toString(), before);
    EXPECT_EQ(board[u"clock"].toString(), f->Edit2->text());

    // The side swap moves the blocks.
    f->CBInvert->click();
    board = page.next(State).value(QStringLiteral("board")).toObject();
    EXPECT_EQ(board[u"left"][u"who"].toString(), "aka");
    EXPECT_TRUE(board[u"left"][u"penalties"][0][0].toBool());

    // Nothing changed, nothing sent: once the console has caught up, the answer to a message
    // sent now comes behind any state the server still had to send.
    const int states = page.count(State);
    deliverPostedEvents();
    page.send({{QStringLiteral("type"), QStringLiteral("nothing")}});
    EXPECT_EQ(page.next(QStringLiteral("error"))[u"reason"].toString(), "unknown type");
    EXPECT_EQ(page.count(State), states);

    // A page that reconnects gets the same whole board at once.
    NetClient again;
    ASSERT_TRUE(again.open(port()));
    ASSERT_TRUE(spinUntil([&] { return again.count(State) > 0; }));
    EXPECT_EQ(again.board(), page.board());

    // The state document says the same.
    const QByteArray answer = httpGetPath(port(), "/state.json");
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(80).toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    EXPECT_EQ(doc, page.board());
}

TEST_F(BoardServerTest, ServesOnlyItsOwnFiles)
{
    struct Case {
        QByteArray request;
        QByteArray status;
        QByteArray type; // empty: not checked
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port()) + "\r\n\r\n", "200", "text/html"},
        {"GET /board HTTP/1.1\r\n\r\n", "200", "text/html"},
        {"GET /overlay?scene=1 HTTP/1.1\r\n\r\n", "200", "text/html"},
        {"GET /remote HTTP/1.1\r\n\r\n", "200", "text/html"},
        {"GET /texts.json HTTP/1.1\r\n\r\n", "200", "application/json"},
        {"GET /state.json HTTP/1.0\r\n\r\n", "200", "application/json"},
        // Nothing from the network names a file.
        {"GET /../Settings.ini HTTP/1.1\r\n\r\n", "404", ""},
        {"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n\r\n", "404", ""},
        {"GET //etc/passwd HTTP/1.1\r\n\r\n", "404", ""},
        {"GET /web/index.html HTTP/1.1\r\n\r\n", "404", ""},
        {"GET :/web/index.html HTTP/1.1\r\n\r\n", "404", ""},
        {"POST /remote HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", "405", ""},
        {"GET /board\r\n\r\n", "400", ""},
        {"\x01\x02\x03\r\n\r\n", "400", ""},
        {"GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n", "431", ""},
    };
    for (const Case &c : cases) {
        const QByteArray answer = httpGet(port(), c.request);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status)) << c.request.left(60).toStdString() << " -> "
                                                                << answer.left(60).toStdString();
        if (!c.type.isEmpty())
            EXPECT_TRUE(answer.contains("Content-Type: " + c.type)) << c.request.left(40).toStdString();
    }
    // HEAD: the head only.
    const QByteArray head = httpGet(port(), "HEAD /board HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));

    // Texts come in the three languages, in the order of the board's language index.
    const QByteArray texts = httpGetPath(port(), "/texts.json");
    const QJsonObject t = QJsonDocument::fromJson(texts.mid(texts.indexOf("\r\n\r\n") + 4)).object();
    EXPECT_EQ(t[u"winner"].toArray().at(2).toString(), "SIEGER");
    EXPECT_EQ(t[u"pinWrong"].toArray().size(), 3);

    // A client that opens a connection and says nothing is let go.
    QTcpSocket idle;
    idle.connectToHost(QStringLiteral("127.0.0.1"), port());
    ASSERT_TRUE(idle.waitForConnected(3000));
    EXPECT_TRUE(spinUntil([&] { return idle.state() == QAbstractSocket::UnconnectedState; }, 9000));
}

TEST_F(BoardServerTest, TheRemoteActsOnlyAfterThePinAndOnlyWhereTheConsoleCould)
{
    FIdo->BBtnOkClick();
    NetClient phone;
    ASSERT_TRUE(phone.open(port()));

    // Without the PIN, or with a wrong one, nothing happens on the console.
    phone.send(command("BBtnStart"));
    EXPECT_EQ(phone.next(Done)[u"reason"].toString(), "pin");
    EXPECT_FALSE(phone.login(server->pin() == "000000" ? "000001" : "000000"));
    phone.send(command("BBtnStart"));
    EXPECT_EQ(phone.next(Done)[u"reason"].toString(), "pin");
    deliverPostedEvents(); // the answers came after anything the commands could have done
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(phone.count(QStringLiteral("remote")), 0) << "the buttons are shown only after the PIN";

    // With it: the same click as the key.
    ASSERT_TRUE(phone.login(server->pin()));
    ASSERT_TRUE(spinUntil([&] { return server->remoteCount() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return phone.count(QStringLiteral("remote")) > 0; }));
    const QJsonArray commands = phone.last(QStringLiteral("remote"))[u"commands"].toArray();
    ASSERT_EQ(commands.size(), int(KeyTable.size()));
    phone.send(command("BBtnStart"));
    EXPECT_TRUE(phone.next(Done)[u"ok"].toBool());
    EXPECT_TRUE(spinUntil([&] { return f->Tmerkozesido->isActive(); }));

    // Start again is not possible on the console, so not from the phone either; the phone's
    // buttons follow.
    auto startOffered = [&] {
        for (const QJsonValue &c : phone.last(QStringLiteral("remote"))[u"commands"].toArray())
            if (c[u"id"].toString() == "BBtnStart")
                return c[u"enabled"].toBool();
        return true;
    };
    EXPECT_TRUE(spinUntil([&] { return !startOffered(); }));
    const QStringList story = storyLines();
    phone.send(command("BBtnStart"));
    EXPECT_EQ(phone.next(Done)[u"reason"].toString(), "disabled");
    phone.send(command("Memo1"));
    EXPECT_EQ(phone.next(Done)[u"reason"].toString(), "unknown");
    deliverPostedEvents();
    EXPECT_EQ(storyLines(), story);

    // A question open on the console is answered there.
    QString whileOpen;
    auto ran = onNextModal([&](QWidget *box) {
        phone.send(command("BBtnPause"));
        whileOpen = phone.next(Done)[u"reason"].toString();
        static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    QMessageBox::information(f, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_TRUE(*ran);
    EXPECT_EQ(whileOpen, "busy");
    EXPECT_TRUE(f->Tmerkozesido->isActive());

    // A new PIN ends the remote; so does switching the server off for every page.
    const QString old = server->pin();
    server->newPin();
    EXPECT_NE(server->pin(), old);
    ASSERT_TRUE(spinUntil([&] { return phone.closed; }));
    EXPECT_EQ(phone.closeCode, 4001);
    NetClient board;
    ASSERT_TRUE(board.open(port()));
    server->close();
    EXPECT_TRUE(spinUntil([&] { return board.closed; }));
}

TEST_F(BoardServerTest, WrongPinsAreLimited)
{
    NetClient guesser;
    ASSERT_TRUE(guesser.open(port()));
    const QString wrong = server->pin() == "123456" ? "654321" : "123456";
    QJsonObject answer;
    for (int i = 0; i < 5; ++i) {
        guesser.send({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), wrong}});
        answer = guesser.next(Auth);
    }
    EXPECT_EQ(answer[u"reason"].toString(), "locked");
    EXPECT_GT(answer[u"retryAfter"].toInt(), 0);
    // Now even the right PIN waits, and a new connection from the same address too.
    EXPECT_FALSE(guesser.login(server->pin()));
    NetClient second;
    ASSERT_TRUE(second.open(port()));
    EXPECT_FALSE(second.login(server->pin()));
    EXPECT_EQ(second.last(Auth)[u"reason"].toString(), "locked");
    EXPECT_EQ(server->remoteCount(), 0);
}

TEST_F(BoardServerTest, APageFromElsewhereCannotLogIn)
{
    NetClient other(QStringLiteral("http://evil.example:8080"));
    ASSERT_TRUE(other.open(port()));
    EXPECT_FALSE(other.login(server->pin()));
    EXPECT_EQ(other.last(Auth)[u"reason"].toString(), "origin");
    NetClient own(QStringLiteral("http://127.0.0.1:%1").arg(port()));
    ASSERT_TRUE(own.open(port()));
    EXPECT_TRUE(own.login(server->pin()));
}

TEST_F(BoardServerTest, BrokenAndHostileMessagesChangeNothing)
{
    startBout(1);
    settle();
    NetClient remote;
    ASSERT_TRUE(remote.open(port()));
    ASSERT_TRUE(remote.login(server->pin()));
    const QStringList story = storyLines();
    const QString score = f->EKek->text();

    const QByteArray bad[] = {
        "not json", "[1,2,3]", "{}", "{\"type\":\"launch\"}", "{\"type\":\"pin\",\"pin\":123456}",
        "{\"type\":\"command\",\"id\":[\"BBtnAO2\"]}", "{\"type\":\"command\"}", "{\"type\":\"command\",\"id\":\"\"}",
        "{\"type\":\"command\",\"id\":\"BBtnAO2\\u0000\"}", "\"BBtnAO2\"",
    };
    // Every bad message gets its answer, and none is a success.
    auto answers = [&] { return remote.count(QStringLiteral("error")) + remote.count(Done); };
    for (const QByteArray &b : bad) {
        const int before = answers();
        remote.socket.sendTextMessage(QString::fromUtf8(b));
        ASSERT_TRUE(spinUntil([&] { return answers() > before; })) << b.toStdString();
        const QJsonObject done = remote.last(Done);
        EXPECT_FALSE(done[u"ok"].toBool(false)) << b.toStdString();
    }
    remote.socket.sendBinaryMessage("{\"type\":\"command\",\"id\":\"BBtnAO2\"}");
    EXPECT_EQ(remote.next(QStringLiteral("error"))[u"reason"].toString(), "text messages only");
    deliverPostedEvents();
    EXPECT_EQ(storyLines(), story);
    EXPECT_EQ(f->EKek->text(), score);
    EXPECT_FALSE(remote.closed);

    // Too big: cut off.
    NetClient big;
    ASSERT_TRUE(big.open(port()));
    big.socket.sendTextMessage(QString(2000, u'x'));
    EXPECT_TRUE(spinUntil([&] { return big.closed; }));

    // A flood: cut off, and the others are still served.
    NetClient flood;
    ASSERT_TRUE(flood.open(port()));
    for (int i = 0; i < 200 && !flood.closed; ++i)
        flood.socket.sendTextMessage(QStringLiteral("{\"type\":\"hello\"}"));
    EXPECT_TRUE(spinUntil([&] { return flood.closed; }));
    EXPECT_EQ(flood.closeCode, int(QWebSocketProtocol::CloseCodePolicyViolated));
    f->BBtnAKA2Click();
    EXPECT_EQ(remote.next(State)[u"board"][u"right"][u"score"].toString(), f->EPiros->text());
}

TEST_F(BoardServerTest, RequestHeadsAreAnsweredByTheRules)
{
    const QByteArray port = QByteArray::number(this->port());
    const QByteArray other = QByteArray::number(this->port() + 1);
    struct Case {
        QByteArray request;
        QByteArray status;
    };
    const Case cases[] = {
        // Lines that end in LF alone are read like CR LF.
        {"GET /board HTTP/1.1\nHost: 127.0.0.1:" + port + "\n\n", "200"},
        {"GET /board HTTP/1.9\r\n\r\n", "505"},
        {"GET /board HTTP/2.0\r\n\r\n", "505"},
        {"GET /board HTTP/1.x\r\n\r\n", "400"},
        {"GET  /board HTTP/1.1\r\n\r\n", "400"},
        {"GET /board HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nHost: evil.example\r\n\r\n", "400"},
        {"GET /board HTTP/1.1\r\n Folded: line\r\n\r\n", "400"},
        // Only this server's own names: a rebound name or another port is another site.
        {"GET /state.json HTTP/1.1\r\nHost: evil.example:" + port + "\r\n\r\n", "421"},
        {"GET /state.json HTTP/1.1\r\nHost: 127.0.0.1:" + other + "\r\n\r\n", "421"},
        {"GET /state.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "421"},
        {"GET /state.json HTTP/1.1\r\nHost: LOCALHOST:" + port + "\r\n\r\n", "200"},
        {"GET /state.json HTTP/1.1\r\nHost: [::1]:" + port + "\r\n\r\n", "200"},
        // Far over the limit: the answer still arrives, not a reset.
        {"GET /" + QByteArray(1100 * 1024, 'a') + " HTTP/1.1\r\n\r\n", "431"},
        {"GET / HTTP/1.1\r\nX-Big: " + QByteArray(1100 * 1024, 'a') + "\r\n\r\n", "431"},
    };
    for (const Case &c : cases) {
        const QByteArray answer = httpGet(this->port(), c.request);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status)) << c.request.left(70).toStdString() << " -> "
                                                                << answer.left(60).toStdString();
    }
}

TEST_F(BoardServerTest, WebSocketsFromElsewhereOrAgainstTheRulesAreRefused)
{
    const QByteArray port = QByteArray::number(this->port());
    // A rebound name, with its own page as the origin: not even the upgrade.
    RawClient named;
    named.socket.connectToHost(QStringLiteral("127.0.0.1"), this->port());
    ASSERT_TRUE(named.socket.waitForConnected(3000));
    named.socket.write("GET /ws HTTP/1.1\r\nHost: evil.example:" + port + "\r\nOrigin: http://evil.example:" + port +
                       "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n\r\n");
    ASSERT_TRUE(spinUntil([&] { return named.pump() && !named.status.isEmpty(); })) << named.in.left(60).toStdString();
    EXPECT_TRUE(named.status.startsWith("HTTP/1.1 421")) << named.status.toStdString();

    // Pages of this server may log in, by any of its names; an https page or another port may not.
    struct Origin {
        QByteArray origin;
        bool may;
    };
    const Origin origins[] = {
        {"http://127.0.0.1:" + port, true},
        {"http://localhost:" + port, true},
        {"https://127.0.0.1:" + port, false},
        {"http://127.0.0.1:" + QByteArray::number(this->port() + 1), false},
        {"http://evil.example:" + port, false},
        {"null", false},
    };
    for (const Origin &o : origins) {
        RawClient page;
        ASSERT_TRUE(page.open(this->port(), "Origin: " + o.origin + "\r\n")) << page.status.toStdString();
        page.text({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), server->pin()}});
        ASSERT_TRUE(spinUntil([&] { return !page.last(Auth).isEmpty(); })) << o.origin.toStdString();
        EXPECT_EQ(page.last(Auth)[u"ok"].toBool(), o.may) << o.origin.toStdString();
    }

    // A frame a client did not mask ends the connection as a protocol error.
    RawClient unmasked;
    ASSERT_TRUE(unmasked.open(this->port()));
    unmasked.frame(0x1, "{\"type\":\"pin\",\"pin\":\"" + server->pin().toUtf8() + "\"}", false);
    EXPECT_TRUE(spinUntil([&] { return unmasked.closeCode() != 0; })) << unmasked.frames.size();
    EXPECT_EQ(unmasked.closeCode(), int(QWebSocketProtocol::CloseCodeProtocolError));
    EXPECT_TRUE(unmasked.last(Auth).isEmpty());
    EXPECT_EQ(server->remoteCount(), 0);
}

TEST_F(BoardServerTest, APingFloodIsCutOffLikeAnyOtherFlood)
{
    // Pings, never reading what comes back: cut off, and the console's own pages go on.
    NetClient page;
    ASSERT_TRUE(page.open(port()));
    RawClient flood("127.0.0.2");
    ASSERT_TRUE(flood.open(port()));
    ASSERT_TRUE(spinUntil([&] { return server->viewerCount() == 2; }));
    flood.socket.setReadBufferSize(1);
    for (int i = 0; i < 400 && server->viewerCount() == 2; ++i) {
        flood.frame(0x9, QByteArray(125, 'p'));
        processEvents(1);
    }
    EXPECT_TRUE(spinUntil([&] { return server->viewerCount() == 1; }, 8000)) << server->viewerCount();
    // Unsolicited pongs count the same.
    RawClient pongs("127.0.0.3");
    ASSERT_TRUE(pongs.open(port()));
    ASSERT_TRUE(spinUntil([&] { return server->viewerCount() == 2; }));
    for (int i = 0; i < 400 && server->viewerCount() == 2; ++i) {
        pongs.frame(0xA, QByteArray(125, 'p'));
        processEvents(1);
    }
    EXPECT_TRUE(spinUntil([&] { return server->viewerCount() == 1; }, 8000)) << server->viewerCount();
    EXPECT_EQ(pongs.closeCode(), int(QWebSocketProtocol::CloseCodePolicyViolated));
    startBout(1);
    f->BBtnAKA2Click();
    EXPECT_EQ(page.next(State)[u"board"][u"right"][u"score"].toString(), f->EPiros->text());
    EXPECT_FALSE(page.closed);
}

TEST_F(BoardServerTest, OneAddressCannotTakeThePlacesOfTheOthers)
{
    // Many pages from one computer, then many slow heads from it: a page and a program from
    // another computer still get in.
    constexpr int Pages = 300;
    std::vector<std::unique_ptr<RawClient>> pages;
    for (int i = 0; i < Pages; ++i) {
        pages.push_back(std::make_unique<RawClient>("127.0.0.2"));
        ASSERT_TRUE(pages.back()->start(port()));
    }
    ASSERT_TRUE(spinUntil([&] { return std::all_of(pages.begin(), pages.end(), [](auto &p) { return p->pump(); }); }, 20000));
    const int in = int(std::count_if(pages.begin(), pages.end(), [](auto &p) { return p->upgraded; }));
    EXPECT_GT(in, 0);
    EXPECT_LT(in, Pages) << "a few dozen pages are a hall; hundreds from one computer are not";
    EXPECT_TRUE(spinUntil([&] { return server->viewerCount() == in; }));

    constexpr int Slow = 300;
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < Slow; ++i) {
        slow.push_back(std::make_unique<QTcpSocket>());
        slow.back()->bind(QHostAddress(QStringLiteral("127.0.0.3")));
        slow.back()->connectToHost(QStringLiteral("127.0.0.1"), port());
    }
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(slow.begin(), slow.end(), [](auto &s) { return s->state() != QAbstractSocket::ConnectingState && s->state() != QAbstractSocket::HostLookupState; });
    }, 20000));
    for (auto &s : slow)
        s->write("G");
    processEvents(200);

    NetClient fresh; // from 127.0.0.1
    ASSERT_TRUE(fresh.open(port()));
    EXPECT_TRUE(spinUntil([&] { return fresh.count(State) > 0; }));
    EXPECT_TRUE(httpGetPath(port(), "/state.json").startsWith("HTTP/1.1 200"));
}

TEST_F(BoardServerTest, OthersGuessingThePinDoNotKeepTheRemoteOut)
{
    // Four computers guess together as fast as they are let; the phone with the right PIN
    // still gets in, soon, and the guesses go no faster than about twenty a minute.
    const QString wrong = server->pin() == "123456" ? "654321" : "123456";
    std::vector<std::unique_ptr<RawClient>> guessers;
    for (const char *from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
        for (int i = 0; i < 5; ++i) {
            guessers.push_back(std::make_unique<RawClient>(from));
            ASSERT_TRUE(guessers.back()->open(port()));
        }
    QElapsedTimer since;
    since.start();
    for (auto &g : guessers)
        g->text({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), wrong}});
    auto answered = [&] {
        return int(std::count_if(guessers.begin(), guessers.end(), [](auto &g) { return !g->last(QStringLiteral("auth")).isEmpty(); }));
    };
    ASSERT_TRUE(spinUntil([&] { return answered() >= 5; }));

    NetClient phone; // from 127.0.0.1, which has not guessed
    ASSERT_TRUE(phone.open(port()));
    phone.send({{QStringLiteral("type"), QStringLiteral("pin")}, {QStringLiteral("pin"), server->pin()}});
    const QJsonObject auth = phone.next(Auth, 8000);
    EXPECT_TRUE(auth[u"ok"].toBool()) << QJsonDocument(auth).toJson().toStdString();
    EXPECT_TRUE(spinUntil([&] { return server->remoteCount() == 1; }));
    // Guesses judged (wrong or locked) so far: a few at once, then one every three seconds.
    const int judged = int(std::count_if(guessers.begin(), guessers.end(), [](auto &g) {
        return g->last(QStringLiteral("auth"))[u"reason"].toString() == "wrong";
    }));
    EXPECT_LE(judged, 5 + int(since.elapsed() / 3000) + 1);
}

TEST_F(BoardServerTest, PagesNeverTakeTheDescriptorsTheConsoleNeeds)
{
    // Under a low limit on open files, pages from eight computers in another process ask for
    // far more connections than it allows: the console can still open its files, and one more
    // computer still gets in.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    const rlim_t low = rlim_t(OpenFileCount() + 220);
    ASSERT_LT(low, old.rlim_cur);
    rlimit lowered = old;
    lowered.rlim_cur = low;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    struct Restore {
        rlimit limit;
        ~Restore() { setrlimit(RLIMIT_NOFILE, &limit); }
    } restore{old};
    TBoardServer limited(*f);
    ASSERT_TRUE(limited.listen(QHostAddress::LocalHost, 0));

    const QByteArray head = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(limited.port()) +
                            "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                            "Sec-WebSocket-Version: 13\r\n\r\n";
    const quint16 to = limited.port();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Plain system calls only: this process is a copy of a threaded one.
        setrlimit(RLIMIT_NOFILE, &old);
        for (int i = 0; i < 500; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in from{}, server{};
            from.sin_family = server.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(0x7f000002u + quint32(i % 8));
            server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            server.sin_port = htons(to);
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0 ||
                connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0)
                continue;
            if (write(fd, head.constData(), size_t(head.size())) < 0)
                continue;
        }
        for (;;)
            pause();
    }
    struct Reap {
        pid_t pid;
        ~Reap() { kill(pid, SIGKILL), waitpid(pid, nullptr, 0); }
    } reap{child};

    // The pages have arrived once their count stops growing.
    int seen = -1;
    for (int stable = 0; stable < 10;) {
        processEvents(100);
        stable = limited.viewerCount() == seen ? stable + 1 : 0;
        seen = limited.viewerCount();
    }
    EXPECT_GT(seen, 50);
    EXPECT_LT(seen, 220);
    int pipes[20][2];
    int made = 0;
    for (auto &p : pipes)
        made += pipe(p) == 0;
    for (int i = 0; i < made; ++i)
        close(pipes[i][0]), close(pipes[i][1]);
    EXPECT_EQ(made, 20) << "the console could not open what it needs";
    QFile file(dir.filePath(QStringLiteral("still.txt")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    NetClient fresh; // from 127.0.0.1
    ASSERT_TRUE(fresh.open(limited.port()));
    EXPECT_TRUE(spinUntil([&] { return fresh.count(State) > 0; }));
}

TEST_F(BoardServerTest, TheOpenFileLimitIsRaisedToWhatTheSystemAllows)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    if (old.rlim_max < 2048)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    rlimit lowered = old;
    lowered.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const int raised = RaiseOpenFileLimit();
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(now.rlim_cur, old.rlim_max);
    EXPECT_EQ(raised, int(std::min<rlim_t>(old.rlim_max, INT_MAX)));
}

TEST_F(BoardServerTest, TwoHundredPagesFollowARunningBout)
{
    constexpr int Pages = 200;
    std::vector<std::unique_ptr<NetClient>> pages;
    for (int i = 0; i < Pages; ++i) {
        pages.push_back(std::make_unique<NetClient>());
        pages.back()->socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port())));
    }
    ASSERT_TRUE(spinUntil([&] { return server->viewerCount() == Pages; }, 20000)) << server->viewerCount();

    startBout(1);
    for (int i = 0; i < 5; ++i) {
        f->TmerkozesidoTimer();
        processEvents(10);
    }
    f->BBtnAKA2Click();
    settle();
    const QString clock = f->Edit2->text(), aka = f->EPiros->text();
    auto current = [&](const NetClient &p) {
        return p.board()[u"clock"].toString() == clock && p.board()[u"right"][u"score"].toString() == aka;
    };
    EXPECT_TRUE(spinUntil([&] { return std::all_of(pages.begin(), pages.end(), [&](auto &p) { return current(*p); }); },
                          20000));
    for (const auto &p : pages)
        EXPECT_FALSE(p->closed);
}

} // namespace pelmar::test

// ---- The console's switch and window ------------------------------------------------------

#include "net/NetBoard.h"
#include "net/QrCode.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTcpServer>

namespace pelmar::test {

class NetBoardConsoleTest : public ConsoleTest {
protected:
    QString settings() const
    {
        return QString::fromUtf8(readBytes(f->SettingsPath));
    }
    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
};

TEST_F(NetBoardConsoleTest, TheMenuSwitchServesTheBoardAndShowsWhereAndThePin)
{
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(settings().contains(QStringLiteral("BoardServer"))) << "nothing new while unused";
    EXPECT_EQ(f->BoardServer, nullptr) << "off by default";

    const quint16 port = freePort();
    f->NetBoardAddress = QStringLiteral("127.0.0.1");
    f->NetBoardPort = port;
    f->KijelzoHalozat->trigger();
    ASSERT_NE(f->BoardServer, nullptr);
    ASSERT_TRUE(f->BoardServer->isListening());
    EXPECT_TRUE(f->KijelzoHalozat->isChecked());
    EXPECT_TRUE(f->FNetBoard->isVisible());
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    EXPECT_TRUE(f->FNetBoard->LAddress->text().contains(url)) << f->FNetBoard->LAddress->text().toStdString();
    EXPECT_TRUE(f->FNetBoard->LPin->text().contains(f->BoardServer->pin()));
    EXPECT_TRUE(httpGetPath(port, "/").startsWith("HTTP/1.1 200"));

    // The QR code on the console reads as the address, by a real reader.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (!zbar.isEmpty() || qEnvironmentVariableIsSet("PELMAR_CHROMIUM_REQUIRED")) {
        ASSERT_FALSE(zbar.isEmpty()) << "zbarimg (zbar-tools) is needed to read the QR code";
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(f->FNetBoard->LQr->pixmap().save(png));
        QProcess reader;
        reader.start(zbar, {QStringLiteral("--quiet"), QStringLiteral("--raw"), png});
        ASSERT_TRUE(reader.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), url);
    }

    // A new PIN is shown at once; pages keep their board.
    NetClient page;
    ASSERT_TRUE(page.open(port));
    const QString old = f->BoardServer->pin();
    f->FNetBoard->BBtnNewPin->click();
    EXPECT_NE(f->BoardServer->pin(), old);
    EXPECT_TRUE(f->FNetBoard->LPin->text().contains(f->BoardServer->pin()));
    EXPECT_TRUE(spinUntil([&] { return f->FNetBoard->LClients->text().contains(u'1'); }));
    EXPECT_FALSE(page.closed);

    // Off: every page is let go, the port is free again.
    f->KijelzoHalozat->trigger();
    EXPECT_FALSE(f->BoardServer->isListening());
    EXPECT_FALSE(f->KijelzoHalozat->isChecked());
    EXPECT_TRUE(spinUntil([&] { return page.closed; }));
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port));
    again.close();

    // The address and port are remembered; the PIN never goes to disk.
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_TRUE(settings().contains(QStringLiteral("[BoardServer]")));
    EXPECT_TRUE(settings().contains(QStringLiteral("Port=%1").arg(port)));
    EXPECT_FALSE(settings().contains(f->BoardServer->pin()));
    f->NetBoardAddress.clear();
    f->NetBoardPort = 8080;
    f->ReadSettings();
    EXPECT_EQ(f->NetBoardAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(f->NetBoardPort, port);
}

TEST_F(NetBoardConsoleTest, AServerThatWasOnComesBackOnAfterACrash)
{
    ASSERT_TRUE(f->WriteSettings());
    const QString untouched = settings();
    const quint16 port = freePort();
    f->NetBoardAddress = QStringLiteral("127.0.0.1");
    f->NetBoardPort = port;
    f->KijelzoHalozat->trigger();
    ASSERT_TRUE(f->BoardServer->isListening());
    // Written at once, not at exit.
    EXPECT_NE(settings(), untouched);
    EXPECT_TRUE(settings().contains(QStringLiteral("On=1"))) << settings().toStdString();
    const QString oldPin = f->BoardServer->pin();

    // The console ends without closing; the next start reads the same file.
    delete f->BoardServer;
    f->BoardServer = nullptr;
    delete f->FNetBoard;
    f->FNetBoard = nullptr;
    f->KijelzoHalozat->setChecked(false);
    f->NetBoardKnown = false;
    f->NetBoardOn = false;
    f->ReadSettings();
    f->TSettingsTimer();
    ASSERT_NE(f->BoardServer, nullptr);
    ASSERT_TRUE(f->BoardServer->isListening());
    EXPECT_EQ(f->BoardServer->port(), port);
    EXPECT_TRUE(f->KijelzoHalozat->isChecked());
    EXPECT_NE(f->BoardServer->pin(), oldPin);
    ASSERT_TRUE(f->FNetBoard->isVisible());
    EXPECT_TRUE(f->FNetBoard->LPin->text().contains(f->BoardServer->pin()));
    NetClient page;
    ASSERT_TRUE(page.open(port));
    EXPECT_TRUE(spinUntil([&] { return page.count(QStringLiteral("state")) > 0; }));

    // Switched off, it stays off at the next start.
    f->KijelzoHalozat->trigger();
    EXPECT_TRUE(settings().contains(QStringLiteral("On=0")));
    delete f->BoardServer;
    f->BoardServer = nullptr;
    f->ReadSettings();
    f->TSettingsTimer();
    EXPECT_EQ(f->BoardServer, nullptr);
}

TEST_F(NetBoardConsoleTest, APortInUseIsToldAndTheSwitchStaysOff)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    f->NetBoardAddress = QStringLiteral("127.0.0.1");
    f->NetBoardPort = taken.serverPort();
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    f->KijelzoHalozat->trigger();
    EXPECT_TRUE(*told);
    EXPECT_TRUE(text.contains(QString::number(taken.serverPort()))) << text.toStdString();
    EXPECT_FALSE(f->KijelzoHalozat->isChecked());
    EXPECT_FALSE(f->BoardServer->isListening());
}

} // namespace pelmar::test
