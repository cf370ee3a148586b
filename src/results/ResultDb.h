#pragma once
// The results table, the same for the console's own SQLite file and the shared PostgreSQL
// server: the schema by numbered migrations, one upsert per result, and reading them back.
// Every value is bound; nothing from a result is ever pasted into SQL.

#include "results/BoutResult.h"

#include <QList>
#include <QString>

#include <optional>

class QSqlDatabase;
class QSqlError;

namespace pelmar::results {

// The local file keeps an outbox flag per result; the server keeps when it received each.
enum class Side { Local, Server };

// Brings the schema up to date in one transaction; false with error when it cannot.
bool Migrate(QSqlDatabase &db, Side side, QString *error);

// Stores the result in one transaction: a new row, or an update of the row with the same
// console and bout id. Locally the row's revision goes up by one and it waits to be sent (a
// result the server refused is tried again with its new content); on the server an older
// revision than the one held is ignored (a late resend changes nothing). Control characters
// never reach the driver. code: the driver's own code for a failure (SQLSTATE on the server).
bool Upsert(QSqlDatabase &db, Side side, const BoutResult &result, QString *error, QString *code = nullptr);
// The same inside a transaction the caller opened and commits or rolls back, so that what
// else the result brings (a bracket's next bouts) goes in with it or not at all.
bool UpsertInTransaction(QSqlDatabase &db, Side side, const BoutResult &result, QString *error,
                         QString *code = nullptr);

// Which local results: every one, those waiting to be sent, or those the server refused.
enum class Pick { All, Waiting, Refused };

// Results by area, category, bout number and decision time; reasons gets the server's words
// for each refused one.
QList<BoutResult> Load(QSqlDatabase &db, QString *error, Pick pick = Pick::All, QStringList *reasons = nullptr);
// One result by its key; nullopt with `error` empty when there is none, set when reading failed.
std::optional<BoutResult> LoadOne(QSqlDatabase &db, const QString &consoleId, const QString &boutId, QString *error);

// Marks a local result sent, unless it was stored again since that revision was read.
bool MarkSent(QSqlDatabase &db, const BoutResult &result, QString *error);
// Sets a local result aside as refused by the server (that revision only), with its reason.
bool MarkRefused(QSqlDatabase &db, const BoutResult &result, const QString &reason, QString *error);
// Every refused result waits to be sent again.
bool ClearRefused(QSqlDatabase &db, QString *error);

// How many local results are not on the server (Waiting, Refused, or All of them); -1 on error.
int UnsentCount(QSqlDatabase &db, Pick pick = Pick::Waiting);

// Whether the server refused a result for what it holds (SQLSTATE), rather than being out of reach.
bool IsContentRefusal(const QString &code);

// A reason a driver gave, in one line.
QString ErrorText(const QSqlError &error);

} // namespace pelmar::results
