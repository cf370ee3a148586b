#pragma once
// The tournament kept in the results database, beside the results: categories, their entries,
// each category's draw and the records of its bracket, the same tables on the console's SQLite
// file and on the shared PostgreSQL server. A bracket is never stored as such: it is rebuilt by
// replaying the stored draw and records (bracket/Bracket.h).
//
// Every value is bound; nothing read from a file or typed by the operator is pasted into SQL.
// Each change is one transaction, so a crash leaves the change whole or not at all.

#include "bracket/Bracket.h"
#include "results/ResultDb.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace pelmar::tournamentdb {

using results::Side;

// The server's notification channel: after each change is committed, the category's id (0: the
// whole tournament) goes to every console that listens.
inline constexpr const char *ChangeChannel = "pelmar_tournament";

struct CategoryRow {
    int id = 0; // 0 until stored
    QString name;
    int boutType = 0; // as the results keep it: 0 "1 pont", 1 "3 pont"
    std::int64_t matchMs = 0, warningMs = 0, extensionMs = 0;
    bracket::FormatChoice choice;
    int order = 0; // the category's place in the tournament's calling order
    int area = 0;  // the area whose consoles take its bouts; 0: any console (one area alone)
};

struct EntryRow {
    int id = 0; // 0 until stored
    int categoryId = 0;
    QString name, club, country;
    int seed = 0; // 0: not seeded, else 1..8
    bool withdrawn = false;
    bracket::Entry entry() const; // as the draw takes it
};

// One category as stored, with its bracket rebuilt.
struct StoredCategory {
    CategoryRow category;
    QList<EntryRow> entries; // by id
    std::optional<bracket::Draw> draw; // without clashes: those are the draw's words, not its state
    std::vector<bracket::Record> records; // in sequence order
    std::optional<bracket::Bracket> bracket; // when there is a draw
    int refusedRecord = -1; // the first stored record the bracket refused on replay, -1: none
};

// Brings the results' schema and then the tournament's up to date; false with error when it
// cannot. The tournament's steps are numbered on their own (tournament_schema_version), so
// either side can grow without renumbering the other.
bool MigrateTournament(QSqlDatabase &db, Side side, QString *error);

// Stores a new category (row.id becomes its id) or updates the one with row.id.
bool StoreCategory(QSqlDatabase &db, CategoryRow *row, QString *error);

// Stores a new entry (row.id becomes its id) or updates the one with row.id. An entry does not
// change category once its category has a draw (the draw holds its line). Only WithdrawEntry
// withdraws: row.withdrawn comes back as stored.
bool StoreEntry(QSqlDatabase &db, EntryRow *row, QString *error);
// Marks an entry withdrawn; refused once a bout of the entry has started or been decided.
bool WithdrawEntry(QSqlDatabase &db, int entryId, QString *error);

// Stores the category's draw, replacing the one it had: refused once any bout of the category
// has started or been decided, and when a line names no entry of the category.
bool StoreDraw(QSqlDatabase &db, int categoryId, const bracket::Draw &draw, QString *error);

// How AppendRecord went.
enum class Append {
    Stored,
    AlreadyStored, // the same record under the same number: nothing written
    Refused,       // another record under that number, a gap, or a record the bracket refuses
    Failed,        // the database failed
};

// Appends the category's record number `sequence` (1 for the first, as records().size() counts
// after the bracket took it), in a transaction of its own.
Append AppendRecord(QSqlDatabase &db, int categoryId, int sequence, const bracket::Record &record, QString *error);
// The same inside a transaction the caller opened and commits (or rolls back) itself, so that
// the bout's result row goes in with the record:
//     db.transaction(); AppendRecordInTransaction(...) == Stored && <result row> ? db.commit() : db.rollback();
// Nothing here makes the transaction fail for a record already stored (no unique violation is
// raised), so the caller's other statements stay valid. A correction takes the bout's result row
// with it (see LinkResultInTransaction): the new winner and scores, decided by "correction",
// stored again to be sent again, its story as the bout ran; a bout without a result row of its
// own (a walkover) changes in its bracket only.
Append AppendRecordInTransaction(QSqlDatabase &db, int categoryId, int sequence, const bracket::Record &record,
                                 QString *error);

// Inside the transaction that stores a bracket bout's decision: which result row of the
// console's holds that bout.
bool LinkResultInTransaction(QSqlDatabase &db, int categoryId, int bout, const QString &consoleId,
                             const QString &boutId, QString *error);

// The whole tournament, categories in their order, each with its bracket replayed.
std::vector<StoredCategory> LoadTournament(QSqlDatabase &db, QString *error);
// One category so; nullopt when it is not there or on error.
std::optional<StoredCategory> LoadCategory(QSqlDatabase &db, int categoryId, QString *error);
// The categories of one area (0: every category).
std::vector<StoredCategory> LoadArea(QSqlDatabase &db, int area, QString *error);

// Several areas at once. The desk gives each category to an area; each area's console takes
// its bouts one at a time, and a bout taken is nobody else's until the desk releases it.
bool SetCategoryArea(QSqlDatabase &db, int categoryId, int area, QString *error);

struct Take {
    int categoryId = 0;
    int bout = 0;
    QString consoleId;
    int area = 0;
    std::int64_t takenMs = 0;
    bool operator==(const Take &) const = default;
};
// The takes in force, oldest first.
std::vector<Take> LoadTakes(QSqlDatabase &db, QString *error);
// Takes the area's next ready bout (area 0: any category's) by the call order, in a transaction
// of its own: a bout another console holds is passed over, one this console holds (from before a
// restart) is taken again, and the skipped bout (the one on the console) is left out. Consoles pressing
// at once get different bouts. nullopt with `error` empty: nothing is ready.
std::optional<Take> TakeNextBout(QSqlDatabase &db, int area, const QString &consoleId, const std::vector<int> &justFought,
                                 int skipCategory, int skipBout, std::int64_t nowMs, QString *error);
// Who may record the bout: nobody took it (a walkover, a tournament on one console), this
// console holds it, another does, or it was taken from this console at the desk.
enum class Holder { Unknown, Nobody, This, Another, Released };
Holder BoutHolder(QSqlDatabase &db, int categoryId, int bout, const QString &consoleId, QString *error);
// At the desk: a bout not decided is free to take again, begun or not; the console that held
// it can no longer record it.
bool ReleaseBout(QSqlDatabase &db, int categoryId, int bout, std::int64_t nowMs, QString *error);

} // namespace pelmar::tournamentdb
