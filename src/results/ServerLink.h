#pragma once
// Sending the console's results to the tournament's shared PostgreSQL server. Every result is
// in the local file first; the sender, on a thread of its own with its own connections, pushes
// those not yet sent and marks each sent once the server has committed it. A result whose
// acknowledgement was lost is sent again and only updates the row the server already holds
// (one row per console and bout id), so each arrives exactly once. An unreachable server or a
// refused login never holds up the console: the results wait and go when it is back. A result
// the server refuses for what it holds is set aside on the console with the server's reason,
// and the queue goes on without it.

#include "results/BoutResult.h"

#include <QList>
#include <QObject>
#include <QString>

class QThread;

namespace pelmar {

class TIniFile;

// Where the server is. The password is no part of it: libpq's password file (PGPASSFILE or
// ~/.pgpass) supplies it, or the operator types it and it stays in memory.
struct ServerConfig {
    QString host; // a host name, or a folder holding the server's local socket; empty: libpq's default
    int port = 5432;
    QString database;
    QString user;
    bool isSet() const { return !database.isEmpty(); }
    bool operator==(const ServerConfig &) const = default;

    static ServerConfig Read(const TIniFile &ini);
    // Writes the section only when a server is set or the section is already there.
    void write(TIniFile &ini) const;
};

class TServerSender;

class TServerLink : public QObject {
    Q_OBJECT
public:
    // localPath: the console's results file, read and marked by the sender's own connection.
    // password: one typed by the operator, there before the first login (empty: libpq's own).
    TServerLink(const ServerConfig &config, const QString &localPath, const QString &password = {},
                QObject *parent = nullptr);
    ~TServerLink() override;

    ServerConfig config() const { return m_config; }
    // A password typed by the operator, held in memory only; empty leaves it to libpq.
    void setPassword(const QString &password);
    // How long to wait before trying an unreachable server again.
    void setRetryInterval(int ms);
    // Sends whatever waits, now.
    void kick();
    // Sends the results the server refused once more (the cause was put right there).
    void retryRefused();
    // Every result the server holds, all consoles' (for the export); error when it cannot.
    QList<BoutResult> fetchAll(QString *error, int timeoutMs = 10000);

    bool reaching() const { return m_reaching; }
    int waiting() const { return m_waiting; }
    QString lastError() const { return m_error; }
    bool loginRefused() const { return m_loginRefused; }
    // Results the server refused for what they hold, set aside on this console.
    int refused() const { return m_refused; }

signals:
    // After every attempt: whether the server took the results, how many still wait, and why
    // not when it did not.
    void statusChanged(bool reaching, int waiting, const QString &error, bool loginRefused);
    // The server refused this result for what it holds (reason: its words); it is set aside
    // on this console and the results after it go on.
    void resultRefused(const BoutResult &result, const QString &reason);

private:
    ServerConfig m_config;
    QThread *m_thread = nullptr;
    TServerSender *m_sender = nullptr;
    bool m_reaching = false, m_loginRefused = false;
    int m_waiting = 0, m_refused = 0;
    QString m_error;
};

} // namespace pelmar
