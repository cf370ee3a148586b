#pragma once
// The results table, the same for the console's own SQLite file and the shared PostgreSQL
// server: the schema by numbered migrations, one upsert per result, and reading them back.
// Every value is bound; nothing from a result is ever pasted into SQL.

#include "results/BoutResult.h"

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlError;

namespace pelmar::results {

// The local file keeps an outbox flag per result; the server keeps when it received each.
enum class Side { Local, Server };

// Brings the schema up to date in one transaction; false with error when it cannot.
bool Migrate(QSqlDatabase &db, Side side, QString *error);

// Stores the result in one transaction: a new row, or an update of the row with the same
// console and bout id. Locally the row's revision goes up by one and it waits to be sent; on
// the server an older revision than the one held is ignored (a late resend changes nothing).
bool Upsert(QSqlDatabase &db, Side side, const BoutResult &result, QString *error);

// Every result, by area, category, bout number and decision time. Locally, only those not yet
// sent when unsentOnly.
QList<BoutResult> Load(QSqlDatabase &db, QString *error, bool unsentOnly = false);

// Marks a local result sent, unless it was stored again since that revision was read.
bool MarkSent(QSqlDatabase &db, const BoutResult &result, QString *error);

// How many local results wait to be sent; -1 on error.
int UnsentCount(QSqlDatabase &db);

// A reason a driver gave, in one line.
QString ErrorText(const QSqlError &error);

} // namespace pelmar::results
