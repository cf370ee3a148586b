#include "results/ResultDb.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace pelmar::results {

namespace {

// Each side's schema, one numbered step per entry: a database at version n runs the steps
// after n, never again the ones before.
const QStringList LocalMigrations{
    // 1
    QStringLiteral("CREATE TABLE results (console_id TEXT NOT NULL, bout_id TEXT NOT NULL, revision INTEGER NOT NULL, "
                   "tournament TEXT, area TEXT, category TEXT, bout_number TEXT, "
                   "shiro_name TEXT, shiro_club TEXT, shiro_country TEXT, aka_name TEXT, aka_club TEXT, aka_country TEXT, "
                   "winner TEXT, decided_by TEXT, shiro_score TEXT, aka_score TEXT, penalties TEXT, "
                   "match_time TEXT, warning_time TEXT, extension_time TEXT, clock_at_end TEXT, story TEXT, "
                   "bout_type INTEGER, extension INTEGER, started_at TEXT, decided_at TEXT, "
                   "sent INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (console_id, bout_id))"),
};
const QStringList ServerMigrations{
    // 1
    QStringLiteral("CREATE TABLE results (console_id TEXT NOT NULL, bout_id TEXT NOT NULL, revision BIGINT NOT NULL, "
                   "tournament TEXT, area TEXT, category TEXT, bout_number TEXT, "
                   "shiro_name TEXT, shiro_club TEXT, shiro_country TEXT, aka_name TEXT, aka_club TEXT, aka_country TEXT, "
                   "winner TEXT, decided_by TEXT, shiro_score TEXT, aka_score TEXT, penalties TEXT, "
                   "match_time TEXT, warning_time TEXT, extension_time TEXT, clock_at_end TEXT, story TEXT, "
                   "bout_type INTEGER, extension BOOLEAN, started_at TIMESTAMPTZ, decided_at TIMESTAMPTZ, "
                   "received_at TIMESTAMPTZ NOT NULL DEFAULT now(), PRIMARY KEY (console_id, bout_id))"),
};

// The columns every result binds, in order: the texts, then the rest.
QStringList Columns()
{
    QStringList columns;
    for (const ResultTextField &f : ResultTextFields)
        columns << QLatin1String(f.name);
    columns << QStringLiteral("revision") << QStringLiteral("bout_type") << QStringLiteral("extension")
            << QStringLiteral("started_at") << QStringLiteral("decided_at");
    return columns;
}

QVariant Time(const QDateTime &t) { return t.isValid() ? QVariant(t.toUTC()) : QVariant(QMetaType::fromType<QDateTime>()); }

QDateTime ReadTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toUTC();
    return QDateTime::fromString(v.toString(), Qt::ISODateWithMs).toUTC();
}

bool Fail(QString *error, const QSqlError &e)
{
    if (error)
        *error = ErrorText(e);
    return false;
}

bool Exec(QSqlQuery &q, QString *error) { return q.exec() || Fail(error, q.lastError()); }

} // namespace

QString ErrorText(const QSqlError &error)
{
    QString text = error.text().simplified();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

bool Migrate(QSqlDatabase &db, Side side, QString *error)
{
    const QStringList &steps = side == Side::Local ? LocalMigrations : ServerMigrations;
    if (!db.transaction())
        return Fail(error, db.lastError());
    QSqlQuery q(db);
    auto run = [&](const QString &sql) { return q.exec(sql) || Fail(error, q.lastError()); };
    auto rollback = [&] {
        db.rollback();
        return false;
    };
    // Consoles starting together must not each create the same tables on the server.
    if (side == Side::Server && !run(QStringLiteral("SELECT pg_advisory_xact_lock(7313001)")))
        return rollback();
    if (!run(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) ||
        !run(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version")))
        return rollback();
    const int version = q.next() ? q.value(0).toInt() : 0;
    for (int i = version; i < steps.size(); ++i) {
        if (!run(steps[i]))
            return rollback();
        q.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        q.addBindValue(i + 1);
        if (!Exec(q, error))
            return rollback();
    }
    q.finish();
    return db.commit() || Fail(error, db.lastError());
}

bool Upsert(QSqlDatabase &db, Side side, const BoutResult &r, QString *error)
{
    static const QStringList columns = Columns();
    static const auto statement = [](Side s) {
        QStringList updates;
        for (const QString &c : columns)
            if (c != QLatin1String("console_id") && c != QLatin1String("bout_id") && c != QLatin1String("revision"))
                updates << c + QStringLiteral(" = excluded.") + c;
        QString sql = QStringLiteral("INSERT INTO results (%1) VALUES (%2) ON CONFLICT (console_id, bout_id) DO UPDATE SET ")
                          .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (s == Side::Local)
            sql += updates.join(QStringLiteral(", ")) + QStringLiteral(", revision = results.revision + 1, sent = 0");
        else
            sql += updates.join(QStringLiteral(", ")) +
                   QStringLiteral(", revision = excluded.revision, received_at = now() WHERE results.revision <= excluded.revision");
        return sql;
    };
    static const QString localSql = statement(Side::Local), serverSql = statement(Side::Server);

    if (!db.transaction())
        return Fail(error, db.lastError());
    QSqlQuery q(db);
    if (!q.prepare(side == Side::Local ? localSql : serverSql)) {
        Fail(error, q.lastError());
        db.rollback();
        return false;
    }
    for (const ResultTextField &f : ResultTextFields)
        q.addBindValue(r.*f.field);
    q.addBindValue(side == Side::Local ? 1 : r.revision);
    q.addBindValue(r.boutType);
    q.addBindValue(side == Side::Local ? QVariant(int(r.extension)) : QVariant(r.extension));
    q.addBindValue(Time(r.startedAt));
    q.addBindValue(Time(r.decidedAt));
    if (!Exec(q, error)) {
        q.finish();
        db.rollback();
        return false;
    }
    q.finish();
    return db.commit() || Fail(error, db.lastError());
}

QList<BoutResult> Load(QSqlDatabase &db, QString *error, bool unsentOnly)
{
    static const QStringList columns = Columns();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1 FROM results%2 ORDER BY area, category, bout_number, decided_at, bout_id")
                            .arg(columns.join(QStringLiteral(", ")),
                                 unsentOnly ? QStringLiteral(" WHERE sent = 0") : QString());
    QList<BoutResult> list;
    if (!q.exec(sql)) {
        Fail(error, q.lastError());
        return list;
    }
    const int texts = int(ResultTextFields.size());
    while (q.next()) {
        BoutResult r;
        for (int i = 0; i < texts; ++i)
            r.*ResultTextFields[size_t(i)].field = q.value(i).toString();
        r.revision = q.value(texts).toLongLong();
        r.boutType = q.value(texts + 1).toInt();
        r.extension = q.value(texts + 2).toBool();
        r.startedAt = ReadTime(q.value(texts + 3));
        r.decidedAt = ReadTime(q.value(texts + 4));
        list << r;
    }
    return list;
}

bool MarkSent(QSqlDatabase &db, const BoutResult &r, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE results SET sent = 1 WHERE console_id = ? AND bout_id = ? AND revision = ?"));
    q.addBindValue(r.consoleId);
    q.addBindValue(r.boutId);
    q.addBindValue(r.revision);
    return Exec(q, error);
}

int UnsentCount(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM results WHERE sent = 0")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace pelmar::results
