#pragma once
// The PostgreSQL server that tools/test.sh starts for the results tests (tools/pg-server.sh):
// where it is, a fresh database per test, and waiting for the sender threads.

#include "results/BoutResult.h"
#include "results/ResultDb.h"
#include "results/ServerLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

namespace pelmar::test {

// The server, or why there is none. Under tools/test.sh a missing server is a failure.
inline bool PgServerAvailable(QString *why)
{
    if (!qEnvironmentVariableIsEmpty("PELMAR_PG_HOST"))
        return true;
    *why = QStringLiteral("no PostgreSQL server: run the tests through tools/test.sh, or "
                          "eval \"$(tools/pg-server.sh start)\" first");
    return false;
}

#define PELMAR_NEED_PG_SERVER()                                                                                        \
    do {                                                                                                               \
        QString why;                                                                                                   \
        if (!pelmar::test::PgServerAvailable(&why)) {                                                                  \
            if (!qEnvironmentVariableIsEmpty("PELMAR_PG_REQUIRED"))                                                    \
                FAIL() << why.toStdString();                                                                           \
            GTEST_SKIP() << why.toStdString();                                                                         \
        }                                                                                                              \
    } while (0)

// A database of the test's own on the server, made empty; its name is made here from letters
// and digits only.
inline ServerConfig FreshServerDatabase(const QString &user = QStringLiteral("postgres"))
{
    ServerConfig c;
    c.host = qEnvironmentVariable("PELMAR_PG_HOST");
    c.port = qEnvironmentVariableIntValue("PELMAR_PG_PORT");
    c.user = user;
    c.database = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        admin.setHostName(c.host);
        admin.setPort(c.port);
        admin.setUserName(QStringLiteral("postgres"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        EXPECT_TRUE(admin.open()) << admin.lastError().text().toStdString();
        QSqlQuery q(admin);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE DATABASE ") + c.database)) << q.lastError().text().toStdString();
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return c;
}

// A connection of the test's own to that database.
inline QSqlDatabase OpenServer(const ServerConfig &c, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(c.host);
    db.setPort(c.port);
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(c.database);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

// Runs the event loop until done() holds or the time is up; whether it held.
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs one statement on the test's database as the superuser; whether it ran.
inline bool ServerExec(const ServerConfig &c, const QString &sql)
{
    bool ok = false;
    {
        QSqlDatabase db = OpenServer(c, QStringLiteral("exec"));
        QSqlQuery q(db);
        ok = q.exec(sql);
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("exec"));
    return ok;
}

// Makes the server refuse a result for its content: the table as the console migrates it, then
// `check` (a CHECK constraint's condition) added to it.
inline void RefuseOnServer(const ServerConfig &c, const QString &name, const QString &check)
{
    {
        QSqlDatabase db = OpenServer(c, QStringLiteral("check"));
        QString error;
        ASSERT_TRUE(results::Migrate(db, results::Side::Server, &error)) << error.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    ASSERT_TRUE(ServerExec(c, QStringLiteral("ALTER TABLE results ADD CONSTRAINT %1 CHECK (%2)").arg(name, check)));
}

// Runs tools/pg-server.sh pause or resume.
inline int PgServerCommand(const char *command)
{
    const QString script = QStringLiteral(PELMAR_SOURCE_DIR "/tools/pg-server.sh");
    return std::system(QStringLiteral("bash '%1' %2").arg(script, QLatin1String(command)).toLocal8Bit().constData());
}

// A result as a console would store it, with texts that have tripped stores before.
inline BoutResult SampleResult(const QString &consoleId, int number)
{
    BoutResult r;
    r.consoleId = consoleId;
    r.boutId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.tournament = QStringLiteral("Budapest Open 2026");
    r.area = QStringLiteral("Tatami %1").arg(number % 4 + 1);
    r.category = number % 2 ? QStringLiteral("Kumite -60 kg") : QStringLiteral("Kumite +84 kg");
    r.boutNumber = QString::number(number);
    r.shiroName = QStringLiteral("Szőke Árpád %1").arg(number);
    r.shiroClub = QStringLiteral("Győri KSE");
    r.shiroCountry = QStringLiteral("HUN");
    r.akaName = QStringLiteral("Müller-Lüdenscheidt %1").arg(number);
    r.akaClub = QStringLiteral("1. KC \"Tiger\", Köln");
    r.akaCountry = QStringLiteral("GER");
    r.winner = QStringLiteral("aka");
    r.decidedBy = QStringLiteral("points");
    r.shiroScore = QStringLiteral("0,0");
    r.akaScore = QStringLiteral("1,0");
    r.penalties = QStringLiteral("SHIRO J-1");
    r.matchTime = QStringLiteral("02:00");
    r.warningTime = QStringLiteral("00:30");
    r.extensionTime = QStringLiteral("01:00");
    r.clockAtEnd = QStringLiteral("01:12");
    r.startedAt = QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0, 125), Qt::UTC);
    r.decidedAt = r.startedAt.addMSecs(48'250);
    r.story = QStringLiteral("Story of the match:\n02:00 -> Start\n01:12 -> End AKA won");
    return r;
}

} // namespace pelmar::test
