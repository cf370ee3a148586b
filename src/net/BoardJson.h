#pragma once
// What the scoreboard shows, as the JSON the network pages draw. Made only from the bout's
// snapshot, through the same BoardState the console's hall board paints, so the pages can
// never tell a different bout from the console's own board.
//
// The document (every message a page gets is the whole of it, so a page that missed one or
// reconnected is right again with the next):
// {
//   "seq": 12,                      // grows by one with every change
//   "on": true,                     // the scoreboard is switched on (F9)
//   "language": 0,                  // 0 Hungarian, 1 English, 2 German
//   "card": {"tournament", "area", "category", "bout"},
//   "left": Side, "right": Side,    // as the side swap places them
//   "clock": "02:59",               // the bout clock as shown
//   "clockRunning": true,
//   "timeUp": false,                // time is out and the bout is not decided yet
//   "extensionDue": false,          // time is up at a level score, the extension not started yet
//   "extension": false,             // the extension runs and the bout is not decided yet
//   "decided": false, "draw": false,
//   "tenSecond": {"on": false, "seconds": 10},
//   "twoMinute": {"on": false},
//   "message": {"on": false, "text": ""},
//   "word": "timeUp"                // the state word over the clock ("" for none), as a key of
//                                   // the pages' texts: tenSecond, draw, extensionDue, extension, timeUp
// }
// Side: {"who": "shiro"|"aka", "label": "SHIRO", "name", "club", "country",
//        "score": "1,5" (the text as shown), "scoreShown": true (false in a winner's blink),
//        "penalties": [[J1, J2, J3], [K1, K2, K3], [M1, M2, M3]] (booleans: the lamp is lit),
//        "lamps": ["#rrggbb" x 9] (the lamp colours as the console set them, same order),
//        "winner": false, "disqualified": false}

#include <QByteArray>
#include <QJsonObject>

namespace pelmar {

struct BoutSnapshot;

QJsonObject BoardJson(const BoutSnapshot &bout, int language);

// The shares the console's hall layout is made of (display/HallLayout.h), for the hall board
// page to lay itself out the same way: {"margin": 0.016 (of the shorter side), "frame": 0.4 (of
// the margin), "caption", "namedCaption", "score", "gap", "lamps", "state" (of the height inside
// the margins; the clock takes the rest), "labelWidth", "smallGap", "rowGap" (in lamp
// diameters), "lampRun": 13.85 (the lamp rows' length in lamp diameters)}.
QJsonObject HallLayoutJson();

// The remote's buttons: {"commands": [{"id": "BBtnStart", "group": "bout", "label": "Start",
// "key": "Space", "confirm": false, "enabled": true}, ...]} in the key table's order. An id is
// a console control's object name and only ever one of the key table's. "words" is the command
// in the console's language, "caption" what the console's control shows now.
QJsonObject RemoteJson(const class TPelmarform &console);

} // namespace pelmar
