#pragma once
// The texts of the results store, its export and its server, in the three languages.

#include "lang/Texts.h"

namespace pelmar::lang::results {

// Captions of the tournament menu's results commands, set by the language commands.
extern const std::array<Caption, 4> Captions;

// The results file refused a result: %1 the file, %2 the reason, %3 where it was kept instead.
extern const Tri StoreFailed;
// ... and even the fallback folder refused it, so it waits in memory: %1 the file, %2 the reasons.
extern const Tri StoreHeld;
// The server refused the login: %1 user@host/database, %2 the server's words.
extern const Tri LoginRefused;
// Status-bar sign while a server is set: reaching it; not reaching it (%1 results waiting).
extern const Tri SignReaching;
extern const Tri SignNotReaching;
extern const Tri SignLoginRefused;
// Results decided but on no disk yet (%1 how many): the sign, and the question at exit (%2 the file).
extern const Tri SignNotSaved;
extern const Tri CloseUnsaved;
// The server refused one result for what it holds: %1 bout number, %2 category, %3 SHIRO
// against AKA, %4 the server's words.
extern const Tri ResultRefused;
// The server sign while it is reached and results are set aside as refused (%1 how many).
extern const Tri SignRefused;
// Export.
extern const Tri NothingToExport;
extern const Tri ExportFailed;  // %1 the file, %2 the reason
extern const Tri ServerExportFailed; // %1 the reason; the console's own results are exported instead
// The server's export lacks results of this console: %1 the bouts, each on a line; they are
// taken from this console's own file.
extern const Tri ServerExportMissing;
// One line of that list: %1 bout number, %2 category, %3 refused (with the reason) or waiting.
extern const Tri MissingWaiting;
extern const Tri MissingRefused; // %1 the server's words
// The server dialog.
extern const Tri ServerWindow;
extern const Tri ServerHost;
extern const Tri ServerPort;
extern const Tri ServerDatabase;
extern const Tri ServerUser;
extern const Tri ServerPassword;
extern const Tri ServerPasswordNote;
// The results sheet.
extern const Tri SheetTitle;
extern const Tri SheetCategory;
extern const Tri SheetArea;
extern const Tri SheetBout;
extern const Tri SheetScore;
extern const Tri SheetWinner;
extern const Tri SheetDecided;
extern const Tri SheetPenalties;
extern const Tri SheetTime;
extern const Tri SheetDraw;
// How a bout was decided, by DecisionName's order: points, penalty, shikkaku, time, draw, referees;
// then a result corrected in its bracket.
extern const std::array<Tri, 7> DecidedBy;

} // namespace pelmar::lang::results
