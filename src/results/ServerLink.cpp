/*
 * Sends the results waiting in the local file to a PostgreSQL server from a thread of its own, so
 * a slow or absent server does not hold up the console. TServerLink stays on the caller's thread
 * and passes requests to TServerSender as queued calls; answers come back as queued signals. The
 * sender opens its own connections to the server and to the local file, because a Qt SQL
 * connection may be used only on the thread that made it. A failed round closes the server
 * connection and starts a timer for the next try.
 */
#include "results/ServerLink.h"

#include "platform/IniFile.h"
#include "results/LocalResults.h"
#include "results/ResultDb.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace pelmar {

namespace {
const QString Section = QStringLiteral("ResultServer");

// libpq says so in its own words; these are the ones a refused login ends with.
bool IsLoginRefusal(const QString &text)
{
    // Matches parts of the message without regard to case: role "x" does not exist counts as a
    // refused login, while a plain "Connection refused" does not and is treated as a server out of
    // reach.
    for (const char *word : {"password", "authentication", "pg_hba.conf", "role \""})
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

ServerConfig ServerConfig::Read(const TIniFile &ini)
{
    ServerConfig c;
    c.host = ini.readString(Section, QStringLiteral("Host"), QString());
    c.port = ini.readInteger(Section, QStringLiteral("Port"), 5432);
    c.database = ini.readString(Section, QStringLiteral("Database"), QString());
    c.user = ini.readString(Section, QStringLiteral("User"), QString());
    return c;
}

// A configuration that is not set is written only over an existing Database entry. That lets a
// cleared server replace the old one, while a file without that entry is left as it is. The marker
// differs from an empty text, so an entry that is present but empty counts as present.
void ServerConfig::write(TIniFile &ini) const
{
    const QString absent = QStringLiteral("\x01");
    if (!isSet() && ini.readString(Section, QStringLiteral("Database"), absent) == absent)
        return;
    ini.writeString(Section, QStringLiteral("Host"), host);
    ini.writeInteger(Section, QStringLiteral("Port"), port);
    ini.writeString(Section, QStringLiteral("Database"), database);
    ini.writeString(Section, QStringLiteral("User"), user);
}

// Lives on the link's thread; every connection it opens belongs to that thread.
class TServerSender : public QObject {
    Q_OBJECT
public:
    // Runs on the creating thread and so opens nothing; start opens the local file once the
    // sender's own thread runs.
    TServerSender(const ServerConfig &config, const QString &localPath, const QString &password)
        : m_config(config), m_localPath(localPath), m_password(password),
          m_name(QStringLiteral("pelmar-server-") + QUuid::createUuid().toString(QUuid::Id128))
    {
    }
    ~TServerSender() override { shutDown(); }

    // The timer is created here so that it belongs to the sender's thread. It fires once per
    // failed round, as send starts it again when needed.
    void start()
    {
        m_local = std::make_unique<TLocalResults>(m_localPath, m_name + QStringLiteral("-local"));
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        m_retry->setInterval(m_retryMs);
        connect(m_retry, &QTimer::timeout, this, &TServerSender::send);
        send();
    }
    // Runs twice, first by the link's blocking call and then from the destructor, where it finds
    // nothing left to close. The handle used for close() is a temporary, gone before
    // removeDatabase, which wants no handle to the connection in use.
    void shutDown()
    {
        m_local.reset();
        if (QSqlDatabase::contains(m_name)) {
            QSqlDatabase::database(m_name, false).close();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    // openServer takes an open connection as it is, so without closing it the new password would
    // not be tried.
    void setPassword(const QString &password)
    {
        m_password = password;
        closeServer(); // the next attempt logs in afresh
        send();
    }
    void setRetryInterval(int ms)
    {
        m_retryMs = ms;
        if (m_retry)
            m_retry->setInterval(ms);
    }

    // One round: connect if needed, push what waits, report. Does nothing before start or after
    // shutDown, when there is no local store. The counts are read after the push, so the status
    // shows what the round left behind.
    void send()
    {
        if (!m_local)
            return;
        QString error;
        const bool ok = openServer(&error) && pushUnsent(&error);
        if (!ok) {
            closeServer();
            m_retry->start();
        }
        emit status(ok, m_local->unsentCount(), ok ? QString() : error, !ok && IsLoginRefusal(error),
                    std::max(0, m_local->refusedCount()));
    }

    void retryRefused()
    {
        if (!m_local)
            return;
        QString ignored;
        m_local->clearRefused(&ignored);
        send();
    }

    // Emits fetched in every case, with an empty list and an error when the server cannot be
    // opened, because fetchAll is waiting for that signal. A failure here starts no retry.
    void fetch()
    {
        QString error;
        QList<BoutResult> list;
        if (openServer(&error)) {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            list = results::Load(db, &error);
        }
        emit fetched(list, error);
    }

signals:
    void status(bool reaching, int waiting, const QString &error, bool loginRefused, int refused);
    void refused(const BoutResult &result, const QString &reason);
    void fetched(const QList<BoutResult> &results, const QString &error);

private:
    // The connection is registered once under m_name and then reused. The schema is brought up to
    // date at each fresh login, and if that fails the connection is closed; left open, it would
    // pass the isOpen test next time and be used without the migration.
    bool openServer(QString *error)
    {
        QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        if (!db.isValid()) {
            *error = QStringLiteral("the PostgreSQL driver of Qt SQL is not installed");
            return false;
        }
        if (db.isOpen())
            return true;
        db.setHostName(m_config.host);
        db.setPort(m_config.port);
        db.setDatabaseName(m_config.database);
        db.setUserName(m_config.user);
        db.setPassword(m_password);
        // A server that does not answer is given up quickly; results wait for the next try.
        db.setConnectOptions(QStringLiteral("connect_timeout=3;application_name=pelmar"));
        if (!db.open()) {
            *error = results::ErrorText(db.lastError());
            return false;
        }
        if (!results::Migrate(db, results::Side::Server, error)) {
            db.close();
            return false;
        }
        return true;
    }
    void closeServer()
    {
        if (QSqlDatabase::contains(m_name))
            QSqlDatabase::database(m_name, false).close();
    }
    // Needs an empty error on entry, since any text in it after reading the local file counts as
    // failure. With A, B and C waiting and B refused for its content, A is marked sent, B is set
    // aside and C still goes. If the connection breaks at B instead, the round ends: A stays
    // marked, B and C wait.
    bool pushUnsent(QString *error)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        const QList<BoutResult> waiting = m_local->unsent(error);
        if (!error->isEmpty())
            return false;
        for (const BoutResult &r : waiting) {
            QString code;
            if (!results::Upsert(db, results::Side::Server, r, error, &code)) {
                // A result the server will never take is set aside here, so the ones after it
                // still go; a server out of reach stops the round, and everything waits.
                if (!results::IsContentRefusal(code) || !stillAnswers(db))
                    return false;
                QString ignored;
                // If the refusal cannot be noted, the round stops before the signal, so the
                // operator is not told of a result that is still among the waiting.
                if (!m_local->markRefused(r, *error, &ignored))
                    return false;
                emit refused(r, *error);
                error->clear();
                continue;
            }
            // Committed on the server; a failure to mark it here only means it goes again.
            QString ignored;
            m_local->markSent(r, &ignored);
        }
        return true;
    }
    // A real round trip, since a connection can count as open in Qt after the server has gone.
    static bool stillAnswers(QSqlDatabase &db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT 1")) && q.next();
    }

    ServerConfig m_config;
    QString m_localPath, m_password, m_name;
    // The sender's own connection to the file that the recorder writes; null before start and
    // after shutDown.
    std::unique_ptr<TLocalResults> m_local;
    QTimer *m_retry = nullptr;
    int m_retryMs = 5000;
};

TServerLink::TServerLink(const ServerConfig &config, const QString &localPath, const QString &password,
                         QObject *parent)
    : QObject(parent), m_config(config)
{
    m_thread = new QThread(this);
    // Made without a parent, because Qt does not move an object with a parent to another thread.
    // It is deleted when the thread finishes.
    m_thread->setObjectName(QStringLiteral("ResultServer"));
    // The password is the sender's before its thread starts: its first login already has it.
    m_sender = new TServerSender(config, localPath, password);
    m_sender->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_sender, &TServerSender::start);
    connect(m_thread, &QThread::finished, m_sender, &QObject::deleteLater);
    // Runs on the link's thread, so the copied values need no lock. They are set before
    // statusChanged goes out, because listeners read them from the link, as the recorder's sign
    // does.
    connect(m_sender, &TServerSender::status, this,
            [this](bool reaching, int waiting, const QString &error, bool loginRefused, int refused) {
                m_reaching = reaching;
                m_waiting = waiting;
                m_error = error;
                m_loginRefused = loginRefused;
                m_refused = refused;
                emit statusChanged(reaching, waiting, error, loginRefused);
            });
    connect(m_sender, &TServerSender::refused, this, &TServerLink::resultRefused);
    m_thread->start();
}

// The blocking call waits for a round in progress, so destroying the link can take as long as a
// connection attempt. Called from the sender's own thread it would deadlock.
TServerLink::~TServerLink()
{
    // The sender's connections close on its own thread before that thread ends.
    QMetaObject::invokeMethod(m_sender, &TServerSender::shutDown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

// The call captures the sender and a copy of the password, not the link, so nothing of the link is
// touched from the other thread.
void TServerLink::setPassword(const QString &password)
{
    QMetaObject::invokeMethod(m_sender, [s = m_sender, password] { s->setPassword(password); });
}

void TServerLink::setRetryInterval(int ms)
{
    QMetaObject::invokeMethod(m_sender, [s = m_sender, ms] { s->setRetryInterval(ms); });
}

void TServerLink::kick() { QMetaObject::invokeMethod(m_sender, &TServerSender::send); }

void TServerLink::retryRefused() { QMetaObject::invokeMethod(m_sender, &TServerSender::retryRefused); }

// Waits in a local event loop, so the window goes on handling events meanwhile. The error starts
// as the timeout text and the reply overwrites it; empty means success. The request queues behind
// a round already running, and that time counts against timeoutMs.
QList<BoutResult> TServerLink::fetchAll(QString *error, int timeoutMs)
{
    QList<BoutResult> list;
    QEventLoop loop;
    bool done = false;
    *error = QStringLiteral("the server did not answer in time");
    auto connection = connect(m_sender, &TServerSender::fetched, &loop,
                              [&](const QList<BoutResult> &results, const QString &reason) {
                                  list = results;
                                  *error = reason;
                                  done = true;
                                  loop.quit();
                              });
    QMetaObject::invokeMethod(m_sender, &TServerSender::fetch);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    // After a timeout the reply may still come; by then nothing may write to these locals.
    disconnect(connection);
    return list;
}

} // namespace pelmar

#include "ServerLink.moc"
