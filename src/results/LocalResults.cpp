/*
 * Keeps decided bouts in a SQLite file and, when a store there fails, as JSON files in a folder
 * beside it. The methods that read or write rows open the database on demand, except the import of
 * kept files, which needs it open already. A failed store closes the database, so the next call
 * opens it afresh; a successful one also tries to bring the kept files in. The path, the
 * connection name and the open flag are the state they share.
 */
#include "results/LocalResults.h"

#include "platform/AtomicFile.h"
#include "results/ResultDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>

namespace pelmar {

namespace {
const QString FallbackSuffix = QStringLiteral(".json");

// A file name of the bout id's own safe characters only.
QString FallbackName(const BoutResult &r)
{
    // An id "{a-1}" gives "a-1.json". The same id must always give the same name, because store
    // uses it to find and remove the bout's older copy.
    QString name;
    for (QChar c : r.boutId)
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            name += c;
    return (name.isEmpty() ? QStringLiteral("result") : name) + FallbackSuffix;
}

// A file whose write permission has been taken away everywhere is read-only for us too, even
// when the system would let this user write it (root).
bool MarkedReadOnly(const QString &path)
{
    const QFileInfo info(path);
    // A file that does not exist yet is not read-only, so the first open can create it.
    return info.exists() &&
           !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}
} // namespace

TLocalResults::TLocalResults(QString path, QString connection)
    : m_path(std::move(path)), m_connection(std::move(connection))
{
}

TLocalResults::~TLocalResults()
{
    close();
    // Qt wants no QSqlDatabase copy alive when a connection is removed; the one in close() is gone
    // by now.
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

QString TLocalResults::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/results.sqlite");
}

QString TLocalResults::ConsoleId()
{
    const QString host = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    // Host "mat1" with machine id "4f2a90bc77" gives "mat1:4f2a90bc". The id is part of each
    // result's key, so another form of it would make the same bout a different result.
    return (host.isEmpty() ? QStringLiteral("console") : host) +
           (machine.isEmpty() ? QString() : QLatin1Char(':') + QString::fromLatin1(machine.left(8)));
}

QString TLocalResults::fallbackFolder() const
{
    const QFileInfo info(m_path);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-unsaved");
}

QSqlDatabase TLocalResults::db() const { return QSqlDatabase::database(m_connection, false); }

void TLocalResults::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    QSqlDatabase d = db();
    d.close();
    m_open = false;
}

// On failure the reason is written through error, which must not be null.
bool TLocalResults::open(QString *error)
{
    if (m_open)
        return true;
    // Adding a connection under a name in use would replace the old one, so an existing one is
    // reused.
    QSqlDatabase d = QSqlDatabase::contains(m_connection) ? db()
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!d.isValid()) {
        *error = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return false;
    }
    // SQLite creates a missing file but not its folder.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    d.setDatabaseName(m_path);
    // Options count only when the connection opens, so they are set first. The timeout lets a
    // statement wait up to 5 seconds for another connection's lock.
    d.setConnectOptions(MarkedReadOnly(m_path) ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                               : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        *error = results::ErrorText(d.lastError());
        return false;
    }
    QSqlQuery q(d);
    // A commit is on the disk when it returns; the write-ahead log makes that one sync.
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (!q.exec(QLatin1String(pragma))) {
            *error = results::ErrorText(q.lastError());
            d.close();
            return false;
        }
    }
    q.finish();
    if (!results::Migrate(d, results::Side::Local, error)) {
        d.close();
        return false;
    }
    m_open = true;
    return true;
}

// Appends its own failure to the text already in error, so the database's reason stays in front.
// Returns the file's path, or an empty string when nothing was written.
QString TLocalResults::keep(const BoutResult &r, QString *error) const
{
    const QString folder = fallbackFolder();
    QString reason;
    if (!QDir().mkpath(folder)) {
        *error += QStringLiteral("; ") + folder;
        return {};
    }
    const QString file = folder + QLatin1Char('/') + FallbackName(r);
    if (!SaveAtomically(file, QJsonDocument(r.toJson()).toJson(QJsonDocument::Indented), &reason)) {
        *error += QStringLiteral("; ") + reason;
        return {};
    }
    return file;
}

int TLocalResults::fallbackCount() const
{
    return int(QDir(fallbackFolder()).entryList({QLatin1Char('*') + FallbackSuffix}, QDir::Files).size());
}

bool TLocalResults::importFallback(QString *error)
{
    QDir folder(fallbackFolder());
    if (!folder.exists())
        return true;
    // Oldest first, so later files are applied over earlier ones.
    for (const QString &name : folder.entryList({QLatin1Char('*') + FallbackSuffix}, QDir::Files, QDir::Time | QDir::Reversed)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        file.close();
        if (!doc.isObject())
            continue; // not one of ours: left where it is
        QSqlDatabase d = db();
        // The first failure ends the import with this file and the rest still in place. A file is
        // removed only after its row is stored, so an interruption between the two merely imports
        // it again.
        if (!results::Upsert(d, results::Side::Local, BoutResult::fromJson(doc.object()), error))
            return false;
        file.remove();
    }
    folder.rmdir(folder.path()); // only when empty
    return true;
}

bool TLocalResults::store(const BoutResult &r, QString *error, QString *keptIn)
{
    return store(r, AlsoStore(), error, keptIn);
}

bool TLocalResults::store(const BoutResult &r, const AlsoStore &also, QString *error, QString *keptIn)
{
    QString reason;
    bool stored = open(&reason);
    if (stored) {
        QSqlDatabase d = db();
        if (!also) {
            stored = results::Upsert(d, results::Side::Local, r, &reason);
        } else if ((stored = d.transaction())) {
            // The result and the caller's extra work share one transaction: both are committed or
            // neither is. The extra work is not run when the result itself fails.
            stored = results::UpsertInTransaction(d, results::Side::Local, r, &reason) && also(d, &reason);
            if (stored && !d.commit()) {
                reason = results::ErrorText(d.lastError());
                stored = false;
            }
            if (!stored)
                d.rollback();
        } else {
            reason = results::ErrorText(d.lastError());
        }
        // Results kept aside while the file refused them go in now, after this one's older
        // copy would have: the newest of each bout is the one kept.
        if (stored && fallbackCount() > 0) {
            QFile::remove(fallbackFolder() + QLatin1Char('/') + FallbackName(r));
            // The outcome is ignored on purpose of the return value: this result is already
            // stored, and files left behind are tried again at the next successful store.
            importFallback(&reason);
        }
    }
    if (stored)
        return true;
    // Opened again at the next store: the operator may have mended the file meanwhile.
    close();
    if (error)
        *error = reason;
    const QString file = keep(r, &reason);
    if (keptIn)
        *keptIn = file;
    if (error)
        *error = reason;
    // False even when the fallback file was written; keptIn tells the two apart, being empty when
    // that failed too.
    return false;
}

// An empty list can mean no results or a failure, which only error tells apart. Unlike in store,
// error must not be null, as open writes through it.
QList<BoutResult> TLocalResults::all(QString *error)
{
    if (!open(error))
        return {};
    QSqlDatabase d = db();
    return results::Load(d, error);
}

// Lists database rows only; results still in fallback files appear once imported, though
// unsentCount already counts them.
QList<BoutResult> TLocalResults::unsent(QString *error)
{
    if (!open(error))
        return {};
    QSqlDatabase d = db();
    return results::Load(d, error, results::Pick::Waiting);
}

QList<BoutResult> TLocalResults::refused(QString *error, QStringList *reasons)
{
    if (!open(error))
        return {};
    QSqlDatabase d = db();
    return results::Load(d, error, results::Pick::Refused, reasons);
}

bool TLocalResults::markRefused(const BoutResult &r, const QString &reason, QString *error)
{
    if (!open(error))
        return false;
    QSqlDatabase d = db();
    return results::MarkRefused(d, r, reason, error);
}

bool TLocalResults::clearRefused(QString *error)
{
    if (!open(error))
        return false;
    QSqlDatabase d = db();
    return results::ClearRefused(d, error);
}

int TLocalResults::refusedCount()
{
    // The reason is dropped here; the caller sees only -1, which is distinct from a count of 0.
    QString error;
    if (!open(&error))
        return -1;
    QSqlDatabase d = db();
    return results::UnsentCount(d, results::Pick::Refused);
}

bool TLocalResults::markSent(const BoutResult &r, QString *error)
{
    if (!open(error))
        return false;
    QSqlDatabase d = db();
    return results::MarkSent(d, r, error);
}

int TLocalResults::unsentCount()
{
    QString error;
    if (!open(&error))
        return -1;
    QSqlDatabase d = db();
    const int n = results::UnsentCount(d);
    // 3 waiting rows and 2 kept files give 5. A negative count is passed on as it is, since -1 + 2
    // would look like a real count of 1.
    return n < 0 ? n : n + fallbackCount();
}

} // namespace pelmar
