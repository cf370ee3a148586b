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

#include <QJsonArray>
#include <QByteArray>
#include <QJsonObject>

#include <vector>

namespace pelmar {

QJsonObject TournamentJson(const std::vector<tournamentdb::StoredCategory> &categories);
// Its parts, for a follower that sends one category again after a record of its bracket: that
// category as it stands in "categories", and "calls", which is the whole tournament's.
QJsonObject TournamentCategoryJson(const tournamentdb::StoredCategory &category);
QJsonArray TournamentCallsJson(const std::vector<tournamentdb::StoredCategory> &categories);

// A tournament kept as the compact text the bracket pages get, in pieces, so that one category
// is written again alone and the whole is put together from text, never written again.
class TournamentText {
public:
    // The whole tournament (TournamentJson); an empty object: none.
    void set(const QJsonObject &tournament);
    // The category with the same id in place of the kept one, and the new call list; false,
    // with nothing changed, when no category of that id is kept. `index`: where it stands.
    bool replace(const QJsonObject &category, const QJsonArray &calls, qsizetype *index = nullptr);

    // The tournament, whole ("null" when none).
    const QByteArray &whole() const { return m_whole; }
    // The bracket pages' messages: {"type":"tournament","language":..,"tournament":..} and,
    // for a replaced category, {"type":"category","index":..,"category":..,"calls":..}.
    QByteArray tournamentMessage(int language) const;
    QByteArray categoryMessage(qsizetype index) const;

private:
    void join();

    QJsonObject m_rest; // everything but the categories: the call list
    QByteArray m_calls; // its text
    std::vector<int> m_ids;
    std::vector<QByteArray> m_categories;
    QByteArray m_whole = "null";
};

} // namespace pelmar
