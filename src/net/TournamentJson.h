#pragma once
// The tournament as the bracket page draws it: every category with its bouts, a pool's table,
// the placings once the category has ended, and the bouts to call next over all categories.
// Made only from what the tournament's store gives (tournamentdb::StoredCategory), so the page
// shows the brackets the console replays, never a copy of its own.
//
// {
//   "categories": [{
//     "id": 4, "name": "Kumite -60 kg", "format": "repechage"   (walkover, final, bestOfThree,
//                                                                 roundRobin, repechage, oneBronze;
//                                                                 "" before the draw)
//     "drawn": true, "ended": false,
//     "bouts": [{"number": 1, "stage": "main" (repechage, bronze, final, pool, decider),
//                "round": 1, "ladder": -1,
//                "a": Side, "b": Side,
//                "state": "ready" (waiting, decided, notNeeded), "started": false,
//                "result": {"winner": "a"|"b"|"", "outcome": "win" (draw, walkover, noBout),
//                           "score": [3, 1]}          (only when decided)
//              }, ...],
//     "standings": [{"entry", "name", "club", "country", "points", "wins", "draws", "losses",
//                    "scored", "penalties", "tied"}, ...]      (pools only, best first)
//     "placings": [{"place": 1, "entry", "name", "club", "country"}, ...]   (once ended)
//   }, ...],
//   "calls": [{"category": 0 (index into categories), "bout": 3}, ...]   (calling order)
// }
// Side: {"entry": 12, "name", "club", "country"} for a contestant; {"entry": 0, "from":
// "winnerOf"|"loserOf"|"beatenByFinalist", "ref": 3} while still to come; {"entry": -1} when
// nobody will come (a bye).

#include "tournamentdb/TournamentDb.h"

#include <QJsonObject>

#include <vector>

namespace pelmar {

QJsonObject TournamentJson(const std::vector<tournamentdb::StoredCategory> &categories);

} // namespace pelmar
