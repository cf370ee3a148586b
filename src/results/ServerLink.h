#pragma once
// Sending the console's results to the tournament's shared PostgreSQL server. Every result is
// in the local file first; the sender, on a thread of its own with its own connections, pushes
// those not yet sent and marks each sent once the server has committed it. A result whose
// acknowledgement was lost is sent again and only updates the row the server already holds
// (one row per console and bout id), so each arrives exactly once. An unreachable server or a
// refused login never holds up the console: the results wait and go when it is back.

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
    TServerLink(const ServerConfig &config, const QString &localPath, QObject *parent = nullptr);
    ~TServerLink() override;

    ServerConfig config() const { return m_config; }
    // A password typed by the operator, held in memory only; empty leaves it to libpq.
    void setPassword(const QString &password);
    // How long to wait before trying an unreachable server again.
    void setRetryInterval(int ms);
    // Sends whatever waits, now.
    void kick();
    // Every result the server holds, all consoles' (for the export); error when it cannot.
    QList<BoutResult> fetchAll(QString *error, int timeoutMs = 10000);

    bool reaching() const { return m_reaching; }
    int waiting() const { return m_waiting; }
    QString lastError() const { return m_error; }
    bool loginRefused() const { return m_loginRefused; }

signals:
    // After every attempt: whether the server took the results, how many still wait, and why
    // not when it did not.
    void statusChanged(bool reaching, int waiting, const QString &error, bool loginRefused);

private:
    ServerConfig m_config;
    QThread *m_thread = nullptr;
    TServerSender *m_sender = nullptr;
    bool m_reaching = false, m_loginRefused = false;
    int m_waiting = 0;
    QString m_error;
};

} // namespace pelmar
