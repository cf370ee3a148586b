#pragma once
// The console's own results file: SQLite in the user's data folder, every store one
// transaction forced to the disk (synchronous=FULL) before it returns. When the file cannot
// take a result (read-only, corrupt, disk full) the result goes to a folder of fallback files
// beside it instead, one file per bout, and is moved into the database by the first store
// that succeeds there again: nothing is lost and the bout is never held up.
//
// Each thread that uses the file makes its own TLocalResults (one connection per thread).

#include "results/BoutResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace pelmar {

class TLocalResults {
public:
    // connection: a name of its own for this thread's connection.
    TLocalResults(QString path, QString connection);
    ~TLocalResults();
    TLocalResults(const TLocalResults &) = delete;
    TLocalResults &operator=(const TLocalResults &) = delete;

    QString path() const { return m_path; }
    // Where results go while the database refuses them.
    QString fallbackFolder() const;

    // Stores the result. True when it is in the database; otherwise error says why, and
    // keptIn names the fallback file that holds it (empty when even that failed).
    bool store(const BoutResult &result, QString *error, QString *keptIn = nullptr);
    // What goes into the result's own transaction (a bracket's next bouts): false rolls the
    // result back too, and it is kept in a fallback file as above.
    using AlsoStore = std::function<bool(QSqlDatabase &db, QString *error)>;
    bool store(const BoutResult &result, const AlsoStore &also, QString *error, QString *keptIn = nullptr);

    QList<BoutResult> all(QString *error);
    // Results waiting to be sent (not those the server refused).
    QList<BoutResult> unsent(QString *error);
    bool markSent(const BoutResult &result, QString *error);
    // Results the server refused for what they hold, kept here with its reasons; they wait
    // until stored again or clearRefused.
    QList<BoutResult> refused(QString *error, QStringList *reasons = nullptr);
    bool markRefused(const BoutResult &result, const QString &reason, QString *error);
    bool clearRefused(QString *error);
    int refusedCount();
    // Results waiting to be sent, fallback files included; -1 when the file cannot be read.
    int unsentCount();
    // Results only in fallback files.
    int fallbackCount() const;

    static QString DefaultPath();
    // This machine, as named on the server.
    static QString ConsoleId();

private:
    bool open(QString *error);
    void close();
    bool importFallback(QString *error);
    QString keep(const BoutResult &result, QString *error) const;
    QSqlDatabase db() const;

    QString m_path, m_connection;
    bool m_open = false;
};

} // namespace pelmar
