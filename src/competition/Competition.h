#pragma once
// The tournament as the console works it: the categories, entries, draws and brackets kept in
// the results file (tournamentdb/), read whole into memory (a national championship is a few
// thousand rows) and read again after every change, so what the windows, the boards and the
// pages show is always what the file holds.
//
// A bout decided on the console reaches its bracket inside the transaction that stores its
// result (see decisionInTransaction); if that transaction cannot be had, the decision waits
// here and is tried again until the file takes it, so no decided bout is lost to its bracket.

#include "results/ServerLink.h"
#include "tournamentdb/TournamentDb.h"

#include <QHash>
#include <QObject>
#include <QSqlDriver>
#include <QString>

#include <optional>
#include <set>
#include <vector>

class QSqlDatabase;
class QTcpSocket;
class QTimer;

namespace pelmar {

class TCompetition : public QObject {
    Q_OBJECT
public:
    explicit TCompetition(QObject *parent = nullptr);
    ~TCompetition() override;

    // Opens the tournament in the results file at `path`, bringing its tables up to date, and
    // reads it; a file opened before stays open unless the path changed.
    bool open(const QString &path, QString *error);
    // The tournament on the shared server instead, as every area's console and the desk work
    // it: the same tables, over the network. The password stays in memory. A decision waits
    // here while the server is out of reach and lands once it is back.
    bool openServer(const ServerConfig &config, const QString &password, QString *error);
    bool onServer() const { return m_side == results::Side::Server; }
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    QSqlDatabase db() const;
    // Reads everything again and tells changed().
    bool reload(QString *error = nullptr);
    // Reads one category again (after a record of its bracket) and tells changed().
    bool reloadCategory(int id, QString *error = nullptr);
    // Many edits in a row (an import) read the file again once, at the end.
    void beginBatch() { ++m_batch; }
    void endBatch();

    const std::vector<tournamentdb::StoredCategory> &categories() const { return m_categories; }
    const tournamentdb::StoredCategory *category(int id) const;
    const tournamentdb::EntryRow *entry(int id) const;
    // Any category drawn: Next bout takes its bouts from the brackets.
    bool drawn() const;
    // A bout of the category has started or been decided: its draw stays.
    bool underWay(int categoryId) const;

    // The next bouts to call, in order, over every drawn category; `justFought` who fought the
    // last bout, `skip` a bout left out (the one on the console).
    struct Call {
        int categoryId = 0;
        int bout = 0;
        bool operator==(const Call &) const = default;
    };
    std::vector<Call> callList(const std::vector<int> &justFought, Call skip) const;
    std::vector<Call> callList(const std::vector<int> &justFought) const { return callList(justFought, Call{}); }
    // This console to the others: its id (whose takes and results are whose) and its area
    // (0: it takes every category's bouts, as on one console alone).
    void setConsoleId(const QString &id) { m_consoleId = id; }
    void setArea(int area) { m_area = area; }
    int area() const { return m_area; }
    // Takes the next bout to call for this console so that no other console can (see
    // TakeNextBout), leaving out `skip`, and reads its category again; nullopt with `error`
    // empty when no bout is ready.
    std::optional<Call> takeNext(Call skip, QString *error);
    // Who fought the bout decided last on this console, for the call order's rest.
    void setLastFought(std::vector<int> entries) { m_lastFought = std::move(entries); }
    const std::vector<int> &lastFought() const { return m_lastFought; }

    // The edits, each one transaction, each followed by a reload.
    bool storeCategory(tournamentdb::CategoryRow *row, QString *error);
    bool storeEntry(tournamentdb::EntryRow *row, QString *error);
    bool withdraw(int entryId, QString *error);
    // The area whose consoles take the category's bouts (0: any console).
    bool setCategoryArea(int categoryId, int area, QString *error);
    // The takes in force (several areas): who holds which bout. Read with the tournament.
    const std::vector<tournamentdb::Take> &takes() const { return m_takes; }
    const tournamentdb::Take *take(int categoryId, int bout) const;
    // At the desk: the bout's console broke down; the bout is ready to take again.
    bool release(int categoryId, int bout, QString *error);
    // Draws the category anew with the seed (a random one when none is given); refused once a
    // bout of it has started.
    bool drawCategory(int categoryId, std::optional<std::uint64_t> seed, QString *error);
    // A record of the operator's (a start, a walkover, a correction) in its own transaction.
    tournamentdb::Append append(int categoryId, const bracket::Record &record, QString *error);
    // The bout on the console has begun: its Started record, written once. One the server could
    // not take waits and is tried again with the decisions; a bout taken from this console at
    // the desk is not marked.
    void markStarted(int categoryId, int bout);
    // While a bout runs, nothing goes to the server: a query that hangs on a lost link must not
    // hold up the clock. What waits meanwhile goes once the bout is over.
    void setQuiet(bool quiet);

    // A decided bout of the console, waiting for its bracket: set when it is decided, kept
    // until its record is in the file (or its bracket refused it for good).
    struct Decision {
        int categoryId = 0;
        bracket::Record record;
        QString consoleId; // whose result row holds the bout, for a correction to follow
    };
    void expect(const QString &resultId, const Decision &decision);
    bool waiting(const QString &resultId) const { return m_waiting.contains(resultId); }
    int waitingCount() const { return int(m_waiting.size()); }
    // Inside the transaction that stores a result: the bout's decision goes into its bracket
    // too. True to commit (also when the bracket refused the decision: the result stays, and
    // refused() says why); false when the file failed, and both wait.
    bool decisionInTransaction(QSqlDatabase &db, const QString &resultId, QString *error);
    // Tries again whatever still waits, each in its own transaction.
    void retry();

signals:
    // After every read: whatever shows the tournament draws it again.
    void changed();
    // Just before changed() when only this category was read again (a record of its bracket);
    // followers that send the tournament on may send this category alone.
    void categoryChanged(int categoryId);
    // The bracket would not take a decided bout (its result is stored all the same).
    void refused(const QString &category, int bout, const QString &reason);

private:
    // How a decision fared with the bracket as the file holds it.
    enum class Fate { Stored, Refused, Failed };
    Fate record(QSqlDatabase &db, const QString &resultId, const Decision &decision, QString *error);
    void settle(const QString &resultId, Fate fate, const QString &error);
    // An entry withdrawn after the draw loses each bout of theirs that comes ready by walkover.
    void walkOverWithdrawn(int categoryId);

    // The connection, opened again after the server was lost; false with error when it cannot be.
    bool reach(QString *error);
    // Another console (or this one) changed the tournament on the server.
    void noticed(const QString &name, QSqlDriver::NotificationSource source, const QVariant &payload);
    void probe();
    void retryNow();
    void useDriver(const QString &driver);

    QString m_path, m_connection, m_consoleId;
    results::Side m_side = results::Side::Local;
    ServerConfig m_server;
    QString m_password; // typed by the operator; never written anywhere
    int m_area = 0;
    bool m_open = false;
    std::vector<tournamentdb::StoredCategory> m_categories;
    std::vector<tournamentdb::Take> m_takes;
    std::set<std::pair<int, int>> m_startsTried, m_startsWaiting;
    // Whether the Started record is done with (stored, or not this console's to store).
    bool storeStarted(int categoryId, int bout);
    QHash<QString, Decision> m_waiting; // by result id
    std::vector<int> m_lastFought;
    int m_batch = 0;
    bool m_stale = false;
    bool m_walking = false;
    bool m_quiet = false;
    bool m_noticedMeanwhile = false; // changes heard while quiet: read once the bout is over
    QTimer *m_retry = nullptr;
    QTcpSocket *m_probe = nullptr;
};

} // namespace pelmar
