#pragma once
// What the scoreboard shows, worked out in one place from the bout's snapshot (BoutSnapshot):
// the hall layout paints it and the network pages are sent it, so neither can tell a different
// bout from the other or from the console. The states the fixed layout never needed to name
// (winner, disqualification, extension, time up, ten-second count) are read from the
// snapshot's evidence: the decision, the blinks, the phase the enabled buttons make, the clock
// and the counts. It repeats none of the bout's rules.

#include <QColor>
#include <QString>

#include <array>

namespace pelmar {

struct BoutSnapshot;
class TPelmarform;

struct BoardState {
    struct Side {
        bool shiro = true;      // the contestant this block shows
        QColor colour;          // the block colour
        QString name;           // the contestant's name; empty until someone sets it
        QString score;          // the score text as the console shows it, not reformatted
        bool scoreShown = true; // false in the dark phase of a winner's blink
        // Penalties given, row by row (J, K, M), steps 1 to 3 within a row.
        std::array<bool, 9> penalties{};
        bool winner = false;       // the bout is decided for this contestant
        bool disqualified = false; // this contestant was given Shikkaku
        QString club;              // country code and club as written without a flag, shown with the name
        QString country;           // the country code as the card gives it: its flag shows beside the name
        QString clubName;          // the club alone, written beside the flag
        bool operator==(const Side &) const = default;
    };
    Side left, right;                // as the side swap places them
    QString clock;                   // the bout clock text as shown
    bool decided = false;            // the bout has its result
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

BoardState BoardStateOf(const BoutSnapshot &bout, int language);
// The board for the console as it stands now.
BoardState CurrentBoardState(const TPelmarform &console);

// The one word the board shows for the bout's state, over the clock. One at a time: the count
// says most, then a draw; at a level time out the extension about to start says more than the
// red clock already does.
enum class StateWord { None, TenSecond, Draw, ExtensionDue, Extension, TimeUp };
StateWord StateWordOf(const BoardState &state);
// The word's key in the pages' texts ("timeUp"...), empty for none.
const char *StateWordKey(StateWord word);

} // namespace pelmar
