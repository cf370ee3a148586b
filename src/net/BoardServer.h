#pragma once
// The scoreboard on the local network: a small web server inside the console, off until the
// operator switches it on. One port serves the built-in pages (hall board, stream overlay,
// phone remote, the state as JSON) and their live updates over WebSocket at /ws.
//
// Every page gets the whole board (BoardJson) at once when it connects and again after every
// change the console shows, the clock's seconds included. The remote acts only after the PIN
// shown on the console, and only through the same clicks as the keys (ClickableControl).
//
// Messages a page sends (JSON text, at most 1 KiB):
//   {"type": "pin", "pin": "123456"}
//   {"type": "command", "id": "BBtnStart"}        (after the PIN; ids from the key table)
// The bracket page connects at /ws/brackets instead: it gets only
//   {"type": "tournament", "language": 0, "tournament": {...}|null}
// (TournamentJson; null before any is set) at once and after every setTournament, and
//   {"type": "category", "index": 3, "category": {...}, "calls": [...]}
// after every setTournamentCategory: that category in place of the one with its id (at
// `index` in "categories") and the new call list. Whatever it sends is answered with an error:
// it only reads.
//
// Messages the server sends:
//   {"type": "layout", "layout": {...}}            (HallLayoutJson; first, once per connection)
//   {"type": "state", "board": {...}}              (BoardJson; board.seq grows with each change)
//   {"type": "remote", "commands": [...]}          (RemoteJson; to remotes after the PIN, on change)
//   {"type": "auth", "ok": true|false, "reason": "wrong"|"locked"|"origin", "retryAfter": 30}
//                                                  (a PIN is answered when its turn comes: while
//                                                  others guess, that may be a few seconds)
//   {"type": "done", "id": "BBtnStart", "ok": true|false, "reason": "disabled"|"busy"|"unknown"}
//   {"type": "error", "reason": "..."}             (a message that was not understood)
// A remote whose PIN stops being valid (a new PIN, the server switched off) is closed with
// code 4001.
//
// Whatever a client does costs the console a bounded amount: every socket counts against its
// address (pending, answered and live alike), everything written to a page is capped, and every
// frame a page sends, pings and pongs included, counts against its flood limit.

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace pelmar {

class TPelmarform;

class TBoardServer : public QObject {
    Q_OBJECT
public:
    explicit TBoardServer(TPelmarform &console);
    ~TBoardServer() override;

    // Starts serving on the address and port (0: any free port); false with errorString() when
    // the port cannot be had.
    bool listen(const QHostAddress &address, quint16 port);
    // Ends every connection and stops listening.
    void close();
    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;
    QString errorString() const;
    // The address to type: "http://192.168.1.20:8080/".
    QString url() const;

    // The remote's PIN: six digits, new each time the server starts and when asked for.
    QString pin() const;
    void newPin();

    // The tournament the bracket pages show (TournamentJson), kept and sent at once to every
    // bracket page connected and to each that connects later; an empty object: none. Only the
    // bracket pages get it: the board, overlay and remote pages never see it.
    void setTournament(const QJsonObject &tournament);
    // One category of it again (TournamentCategoryJson) and the tournament's call list with it
    // (TournamentCallsJson): the kept tournament takes them, and the bracket pages get only
    // these, far less than the whole. False, and nothing sent, when the kept tournament has no
    // category of that id: the whole tournament is to be set then.
    bool setTournamentCategory(const QJsonObject &category, const QJsonArray &calls);
    // The tournament as kept, whole: what a bracket page that connects now is sent.
    QJsonObject tournament() const;

    int viewerCount() const;  // pages connected for live updates, remotes included
    int remoteCount() const;  // remotes past the PIN

signals:
    void clientsChanged();

private:
    void publish();
    void sendTournament();
    void runCommand(quint64 client, const QString &id);

    struct Private;
    Private *d;
};

} // namespace pelmar
