/*
 * Brings the results table of either database up to its current schema, writes results with one
 * upsert statement per side, and reads them back. Migrate must have run on a database before the
 * rest is used, since it creates the table. Columns() fixes one column order that the upsert's
 * binding, the SELECTs and ReadRow share, so a change to it reaches all of them. Locally,
 * revision, sent and refused work as an outbox: an upsert raises the revision and clears both
 * marks, Load hands rows out with their revision, and MarkSent and MarkRefused touch a row only
 * while it still has that revision.
 */
#include "results/ResultDb.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace pelmar::results {

namespace {

// An invalid time is bound as a NULL of date-time type, so the column holds no value rather than
// an odd text; ReadTime turns that NULL back into an invalid time.
QVariant Time(const QDateTime &t) { return t.isValid() ? QVariant(t.toUTC()) : QVariant(QMetaType::fromType<QDateTime>()); }

// The two sides return times differently: the server's TIMESTAMPTZ comes as a date-time, the local
// TEXT column as a string. Both end up in UTC, as Time() bound them.
QDateTime ReadTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toUTC();
    return QDateTime::fromString(v.toString(), Qt::ISODateWithMs).toUTC();
}

// Returns false whatever happens, so callers can write "return Fail(...)" or "done || Fail(...)"
// and report in the same expression. error may be null.
bool Fail(QString *error, const QSqlError &e)
{
    if (error)
        *error = ErrorText(e);
    return false;
}

bool Exec(QSqlQuery &q, QString *error) { return q.exec() || Fail(error, q.lastError()); }

// A text as it may go to a driver: no control characters. A NUL cuts the PostgreSQL driver's
// statement short and the server refuses the rest; a bout list read in the wrong width leaves
// one between every letter, so NULs go and the letters close up. Other controls become a
// space, except the story's line breaks and tabs.
QString DriverSafe(const QString &text, bool story)
{
    // For example, letters with a NUL between each close up to the plain word, while a control
    // character between a and b gives "a b".
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() == 0)
            continue;
        // A carriage return counts as a control even in the story, so a CR LF there becomes a
        // space and a line feed.
        const bool control = c.category() == QChar::Other_Control;
        if (control && !(story && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// The older rows brought to today's forms (BoutResult.h): the times as the operator set them,
// the scores in one form with the board's text beside them.
bool NormalizeRows(QSqlDatabase &db, QString *error)
{
    // All rows are read into memory before the first one is written, so the table is not changed
    // under an open SELECT.
    QSqlQuery read(db), write(db);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT console_id, bout_id, match_time, warning_time, extension_time, shiro_score, "
                                  "aka_score, shiro_board, aka_board FROM results")))
        return Fail(error, read.lastError());
    QList<BoutResult> rows;
    while (read.next()) {
        BoutResult r;
        // The order here is that of the SELECT above, as values are taken by position; a column
        // added to one goes into the other and into the loop's count of nine.
        QString BoutResult::*const fields[] = {&BoutResult::consoleId,     &BoutResult::boutId,     &BoutResult::matchTime,
                                               &BoutResult::warningTime,   &BoutResult::extensionTime,
                                               &BoutResult::shiroScore,    &BoutResult::akaScore,
                                               &BoutResult::shiroBoard,    &BoutResult::akaBoard};
        for (int i = 0; i < 9; ++i)
            r.*fields[i] = read.value(i).toString();
        rows << r;
    }
    // Closes the read before the same table is updated.
    read.finish();
    if (!write.prepare(QStringLiteral("UPDATE results SET match_time = ?, warning_time = ?, extension_time = ?, "
                                      "shiro_score = ?, aka_score = ?, shiro_board = ?, aka_board = ? "
                                      "WHERE console_id = ? AND bout_id = ?")))
        return Fail(error, write.lastError());
    for (BoutResult &r : rows) {
        NormalizeForms(r);
        // Same order as the placeholders: the seven values to set, then the two key columns. Each
        // exec starts the positions again from the first, so the one prepared statement serves all
        // rows.
        for (const QString &value : {r.matchTime, r.warningTime, r.extensionTime, r.shiroScore, r.akaScore, r.shiroBoard,
                                     r.akaBoard, r.consoleId, r.boutId})
            write.addBindValue(value);
        if (!write.exec())
            return Fail(error, write.lastError());
    }
    return true;
}

// Each side's schema, one numbered step per entry: a database at version n runs the steps
// after n, never again the ones before. A step may bring the rows it finds along too.
struct Step {
    // Run in order and before rows, so the row function can already use columns the same step
    // adds.
    QStringList sql;
    // Null when a step changes only the schema.
    bool (*rows)(QSqlDatabase &, QString *) = nullptr;
};

// The places to fill are the type of revision (%1), of extension (%2), of both times (%3), and the
// column only one side has (%4). This constant must stay above the two lists, which are built from
// it when the program starts, in the order written.
const QString ResultsTable =
    QStringLiteral("CREATE TABLE results (console_id TEXT NOT NULL, bout_id TEXT NOT NULL, revision %1 NOT NULL, "
                   "tournament TEXT, area TEXT, category TEXT, bout_number TEXT, "
                   "shiro_name TEXT, shiro_club TEXT, shiro_country TEXT, aka_name TEXT, aka_club TEXT, aka_country TEXT, "
                   "winner TEXT, decided_by TEXT, shiro_score TEXT, aka_score TEXT, penalties TEXT, "
                   "match_time TEXT, warning_time TEXT, extension_time TEXT, clock_at_end TEXT, story TEXT, "
                   "bout_type INTEGER, extension %2, started_at %3, decided_at %3, "
                   "%4, PRIMARY KEY (console_id, bout_id))");

// A step's place in the list plus one is its version. New steps go at the end; changing or moving
// one that has already run has no effect on databases past it, or leaves them with a different
// schema.
const QList<Step> LocalMigrations{
    // 1
    {{ResultsTable.arg(QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"),
                       QStringLiteral("sent INTEGER NOT NULL DEFAULT 0"))}},
    // 2: the board's score texts; why the server refused a result it will not take.
    {{QStringLiteral("ALTER TABLE results ADD COLUMN shiro_board TEXT"),
      QStringLiteral("ALTER TABLE results ADD COLUMN aka_board TEXT"),
      QStringLiteral("ALTER TABLE results ADD COLUMN refused TEXT")},
     NormalizeRows},
};
// Counted apart from the local list: each database records its own version, so equal numbers need
// not mean equal steps.
const QList<Step> ServerMigrations{
    // 1
    {{ResultsTable.arg(QStringLiteral("BIGINT"), QStringLiteral("BOOLEAN"), QStringLiteral("TIMESTAMPTZ"),
                       QStringLiteral("received_at TIMESTAMPTZ NOT NULL DEFAULT now()"))}},
    // 2: the board's score texts.
    {{QStringLiteral("ALTER TABLE results ADD COLUMN shiro_board TEXT"),
      QStringLiteral("ALTER TABLE results ADD COLUMN aka_board TEXT")},
     NormalizeRows},
};

// The columns every result binds, in order: the texts, then the rest.
QStringList Columns()
{
    // Readers find the five columns after the texts by offset: with n texts, revision is at n and
    // decided_at at n + 4.
    QStringList columns;
    for (const ResultTextField &f : ResultTextFields)
        columns << QLatin1String(f.name);
    columns << QStringLiteral("revision") << QStringLiteral("bout_type") << QStringLiteral("extension")
            << QStringLiteral("started_at") << QStringLiteral("decided_at");
    return columns;
}

} // namespace

// Line breaks and runs of blanks become single spaces. The result is never empty, which lets
// LoadOne use an empty error to mean "no such row".
QString ErrorText(const QSqlError &error)
{
    QString text = error.text().simplified();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// Finds the highest version recorded and runs the steps after it, recording each. With two steps,
// a database at 1 runs only the second and records 2; one at 2 runs none.
bool Migrate(QSqlDatabase &db, Side side, QString *error)
{
    const QList<Step> &steps = side == Side::Local ? LocalMigrations : ServerMigrations;
    // Both databases can roll back schema changes, so a failing step leaves the old schema and
    // version whole. On the server the lock taken below also lasts until this transaction ends.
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
    // A new database has an empty version table, for which COALESCE gives 0, so every step runs.
    if (!run(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) ||
        !run(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version")))
        return rollback();
    const int version = q.next() ? q.value(0).toInt() : 0;
    for (int i = version; i < steps.size(); ++i) {
        for (const QString &sql : steps[i].sql)
            if (!run(sql))
                return rollback();
        // Given the same connection, so the row changes belong to the same transaction as the
        // schema change.
        if (steps[i].rows && !steps[i].rows(db, error))
            return rollback();
        q.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        q.addBindValue(i + 1);
        if (!Exec(q, error))
            return rollback();
    }
    // Releases the last statement before the commit.
    q.finish();
    return db.commit() || Fail(error, db.lastError());
}

// code is set only when the statement itself fails to run; failing to begin, prepare or commit
// leaves it as it was, so the caller should pass it in empty.
bool Upsert(QSqlDatabase &db, Side side, const BoutResult &r, QString *error, QString *code)
{
    if (!db.transaction())
        return Fail(error, db.lastError());
    if (!UpsertInTransaction(db, side, r, error, code)) {
        db.rollback();
        return false;
    }
    return db.commit() || Fail(error, db.lastError());
}

// Expects an open transaction and neither commits nor rolls back, also on failure: that is left to
// the caller.
bool UpsertInTransaction(QSqlDatabase &db, Side side, const BoutResult &r, QString *error, QString *code)
{
    static const QStringList columns = Columns();
    static const auto statement = [](Side s) {
        QStringList updates;
        // The two key columns are what the conflict matched on, so they need no update. revision
        // is left out because each side sets it by its own rule below.
        for (const QString &c : columns)
            if (c != QLatin1String("console_id") && c != QLatin1String("bout_id") && c != QLatin1String("revision"))
                updates << c + QStringLiteral(" = excluded.") + c;
        QString sql = QStringLiteral("INSERT INTO results (%1) VALUES (%2) ON CONFLICT (console_id, bout_id) DO UPDATE SET ")
                          .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // Locally the row counts for itself: the first store writes 1, the next makes it 2,
        // whatever r.revision says. On the server the sender's number decides: with 5 held, a 4
        // changes no row yet still succeeds, and a 5 is written again.
        if (s == Side::Local)
            sql += updates.join(QStringLiteral(", ")) +
                   QStringLiteral(", revision = results.revision + 1, sent = 0, refused = NULL");
        else
            sql += updates.join(QStringLiteral(", ")) +
                   QStringLiteral(", revision = excluded.revision, received_at = now() WHERE results.revision <= excluded.revision");
        return sql;
    };
    static const QString localSql = statement(Side::Local), serverSql = statement(Side::Server);

    QSqlQuery q(db);
    if (!q.prepare(side == Side::Local ? localSql : serverSql))
        return Fail(error, q.lastError());
    // Bound in the order of Columns(): the texts first, then the five others. Only the story keeps
    // its line breaks.
    for (const ResultTextField &f : ResultTextFields)
        q.addBindValue(DriverSafe(r.*f.field, f.field == &BoutResult::story));
    // The local 1 counts only for a new row; an existing row adds one to its own number.
    q.addBindValue(side == Side::Local ? 1 : r.revision);
    q.addBindValue(r.boutType);
    // The local column is INTEGER and the server's BOOLEAN, and PostgreSQL does not take an
    // integer for a boolean column.
    q.addBindValue(side == Side::Local ? QVariant(int(r.extension)) : QVariant(r.extension));
    q.addBindValue(Time(r.startedAt));
    q.addBindValue(Time(r.decidedAt));
    if (!Exec(q, error)) {
        if (code)
            *code = q.lastError().nativeErrorCode();
        q.finish();
        return false;
    }
    q.finish();
    return true;
}

namespace {

// One row of Columns() as read, from its first column.
BoutResult ReadRow(const QSqlQuery &q)
{
    // Reads by position, so a SELECT must begin with Columns(); further columns may only follow
    // them.
    const int texts = int(ResultTextFields.size());
    BoutResult r;
    for (int i = 0; i < texts; ++i)
        r.*ResultTextFields[size_t(i)].field = q.value(i).toString();
    r.revision = q.value(texts).toLongLong();
    r.boutType = q.value(texts + 1).toInt();
    r.extension = q.value(texts + 2).toBool();
    r.startedAt = ReadTime(q.value(texts + 3));
    r.decidedAt = ReadTime(q.value(texts + 4));
    return r;
}

} // namespace

QList<BoutResult> Load(QSqlDatabase &db, QString *error, Pick pick, QStringList *reasons)
{
    static const QStringList columns = Columns();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only Pick::All suits both sides, as the server's table has no sent or refused column.
    const QString where = pick == Pick::Waiting   ? QStringLiteral(" WHERE sent = 0 AND refused IS NULL")
                          : pick == Pick::Refused ? QStringLiteral(" WHERE sent = 0 AND refused IS NOT NULL")
                                                  : QString();
    // refused comes after the shared columns so that ReadRow's positions hold. bout_number is
    // text, so "10" comes before "9" here; bout_id at the end makes the order fixed.
    const QString sql = QStringLiteral("SELECT %1%2 FROM results%3 ORDER BY area, category, bout_number, decided_at, bout_id")
                            .arg(columns.join(QStringLiteral(", ")),
                                 pick == Pick::Refused ? QStringLiteral(", refused") : QString(), where);
    QList<BoutResult> list;
    // A failed read gives an empty list just as an empty table does; only error tells them apart.
    if (!q.exec(sql)) {
        Fail(error, q.lastError());
        return list;
    }
    const int texts = int(ResultTextFields.size());
    while (q.next()) {
        list << ReadRow(q);
        // One reason for each result, so the two lists match by index if reasons came in empty.
        if (pick == Pick::Refused && reasons)
            *reasons << q.value(texts + 5).toString();
    }
    return list;
}

std::optional<BoutResult> LoadOne(QSqlDatabase &db, const QString &consoleId, const QString &boutId, QString *error)
{
    static const QString sql = QStringLiteral("SELECT %1 FROM results WHERE console_id = ? AND bout_id = ?")
                                   .arg(Columns().join(QStringLiteral(", ")));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Fail(error, q.lastError()), std::nullopt;
    q.addBindValue(consoleId);
    q.addBindValue(boutId);
    if (!Exec(q, error))
        return std::nullopt;
    // No such row is not a failure: error is emptied so that the caller can tell it from a failed
    // read.
    if (!q.next()) {
        if (error)
            error->clear();
        return std::nullopt;
    }
    return ReadRow(q);
}

// If the result was read at revision 3 and stored again as 4 while it was being sent, no row
// matches and the new content keeps waiting. That still returns true.
bool MarkSent(QSqlDatabase &db, const BoutResult &r, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE results SET sent = 1 WHERE console_id = ? AND bout_id = ? AND revision = ?"));
    q.addBindValue(r.consoleId);
    q.addBindValue(r.boutId);
    q.addBindValue(r.revision);
    return Exec(q, error);
}

bool MarkRefused(QSqlDatabase &db, const BoutResult &r, const QString &reason, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE results SET refused = ? WHERE console_id = ? AND bout_id = ? AND revision = ? AND sent = 0"));
    // A reason in the column is what marks the row refused, so an empty one is replaced by a word.
    q.addBindValue(reason.isEmpty() ? QStringLiteral("refused") : reason);
    q.addBindValue(r.consoleId);
    q.addBindValue(r.boutId);
    q.addBindValue(r.revision);
    return Exec(q, error);
}

bool ClearRefused(QSqlDatabase &db, QString *error)
{
    // MarkRefused left sent at 0, so removing the reason is enough to make the row wait again; its
    // revision stays.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE results SET refused = NULL WHERE refused IS NOT NULL"));
    return Exec(q, error);
}

// 0 means nothing is left and -1 that the count could not be read, so callers must keep the two
// apart.
int UnsentCount(QSqlDatabase &db, Pick pick)
{
    QSqlQuery q(db);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM results WHERE sent = 0%1")
                            .arg(pick == Pick::Waiting   ? QStringLiteral(" AND refused IS NULL")
                                 : pick == Pick::Refused ? QStringLiteral(" AND refused IS NOT NULL")
                                                         : QString());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// The first two characters of an SQLSTATE are its class, so 22, 23 and 54 are matched as prefixes:
// "23505" is a refusal. 42601 is matched whole, because its class also covers missing tables and
// rights, which say nothing about the result. A lost connection ("08006") or an empty code gives
// false.
bool IsContentRefusal(const QString &code)
{
    // Data exceptions, broken constraints, a statement the server could not read, a row
    // beyond its limits: the same result would be refused again however often it went.
    return code.startsWith(QLatin1String("22")) || code.startsWith(QLatin1String("23")) ||
           code == QLatin1String("42601") || code.startsWith(QLatin1String("54"));
}

} // namespace pelmar::results
