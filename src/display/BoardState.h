#pragma once
// What the hall layout of the scoreboard shows, read in one place. The board keeps no bout
// state: this snapshot is taken from what the console has pushed onto the board (scores,
// lamps, block colours, clock, message) and from the console's own fields, controls and
// timers for the states the fixed layout never needed to name (winner, disqualification,
// extension, time up, ten-second count). It repeats none of the bout's rules.

#include <QColor>
#include <QString>

#include <array>

namespace pelmar {

class TDisplay;
class TPelmarform;

struct BoardState {
    struct Side {
        bool shiro = true;      // the contestant this block shows
        QColor colour;          // the block colour as pushed
        QString name;           // the contestant's name; empty until someone sets it
        QString score;          // the score text as pushed, not reformatted
        bool scoreShown = true; // false in the dark phase of a winner's blink
        // Penalties given, row by row (J, K, M), steps 1 to 3 within a row.
        std::array<bool, 9> penalties{};
        bool winner = false;       // the bout is decided for this contestant
        bool disqualified = false; // this contestant was given Shikkaku
        QString club;              // club and country code, shown with the name
        bool operator==(const Side &) const = default;
    };
    Side left, right;                // as the side swap places them
    QString clock;                   // the bout clock text as pushed
    bool timeUp = false;             // the bout time has run out and the bout is not decided yet
    bool extensionDue = false;       // time is up at a level score and the extension waits to be started
    bool extension = false;          // the extension has been started and its time is not up
    bool draw = false;               // decided level
    bool tenSecond = false;          // the ten-second count runs (or waits for the referees' answer)
    int countSeconds = 0;            // what the ten-second count shows
    int pieStart = 89, pieSweep = 1; // the count's pie, as the console's pie draws it
    bool message = false;            // the message curtain is up
    QString messageText;
    int language = 0; // the board speaks the console's language
    bool operator==(const BoardState &) const = default;
};

BoardState CurrentBoardState(const TPelmarform &console, const TDisplay &board);

} // namespace pelmar
