#include "display/BoardState.h"

#include "app/Colours.h"
#include "app/Pelmar.h"
#include "bout/BoutSnapshot.h"
#include "bout/BoutFeed.h"
#include "display/BoardFlag.h"

namespace pelmar {

namespace {

// A contestant wins when the decision names them, or when theirs is the only score blinking.
BoardState::Side side(const BoutSnapshot &b, bool shiro, bool draw)
{
    BoardState::Side s;
    s.shiro = shiro;
    s.colour = shiro ? ShiroWhite : AkaRed;
    const Fighter &f = shiro ? b.card.shiro : b.card.aka;
    s.name = f.name;
    s.club = ClubLine(f.country, f.club, false);
    s.country = f.country;
    s.clubName = f.club;
    s.score = shiro ? b.shiroText : b.akaText;
    s.scoreShown = shiro ? b.shiroShown : b.akaShown;
    const size_t first = shiro ? 0 : 9;
    for (size_t i = 0; i < s.penalties.size(); ++i)
        s.penalties[i] = QColor::fromRgba(b.lamps[first + i]) != QColor(Qt::white);
    const Contestant me = shiro ? Contestant::Shiro : Contestant::Aka;
    const bool blinks = shiro ? b.shiroBlinks : b.akaBlinks;
    const bool otherBlinks = shiro ? b.akaBlinks : b.shiroBlinks;
    s.winner = !draw && (b.winner == me || (blinks && !otherBlinks));
    s.disqualified = !draw && b.winner != Contestant::None && b.winner != me && b.how == Decision::Shikkaku;
    return s;
}

} // namespace

BoardState BoardStateOf(const BoutSnapshot &b, int language)
{
    BoardState state;
    state.language = language;
    // A decided bout is a blinking score: one for a winner, both for a draw.
    state.decided = b.decided || b.shiroBlinks || b.akaBlinks;
    state.draw = state.decided && (b.how == Decision::Draw || (b.shiroBlinks && b.akaBlinks));
    state.left = side(b, !b.swapped, state.draw);
    state.right = side(b, b.swapped, state.draw);
    state.clock = b.clockText;

    state.tenSecond = b.tenSecondActive && !state.decided;
    if (state.tenSecond) {
        state.countSeconds = b.countSeconds;
        state.pieStart = b.pieStart;
        state.pieSweep = b.pieSweep;
    }
    // Time out is the bout's phase: the clock ran out and End or the extension waits. (An
    // extension that End granted and Pause stopped is not one: End stays offered through it.)
    const bool extensionOffered = b.enabled.value(QStringLiteral("BBtnH"));
    state.timeUp = !state.decided && PhaseOf(b) == Phase::TimeOut;
    // Granted at a level time out, the extension runs only once it is started: until then the
    // board must not read it as running.
    state.extensionDue = state.timeUp && b.extensionGranted && extensionOffered;
    state.extension = b.extensionGranted && !state.decided && !state.timeUp;

    state.message = b.messageOn;
    if (state.message)
        state.messageText = b.boardMessageText;
    return state;
}

BoardState CurrentBoardState(const TPelmarform &console)
{
    return BoardStateOf(console.Feed->snapshot(), console.LanguageIndex);
}

StateWord StateWordOf(const BoardState &s)
{
    if (s.tenSecond)
        return StateWord::TenSecond;
    if (s.draw)
        return StateWord::Draw;
    if (s.extensionDue)
        return StateWord::ExtensionDue;
    if (s.extension)
        return StateWord::Extension;
    if (s.timeUp)
        return StateWord::TimeUp;
    return StateWord::None;
}

const char *StateWordKey(StateWord word)
{
    switch (word) {
    case StateWord::TenSecond: return "tenSecond";
    case StateWord::Draw: return "draw";
    case StateWord::ExtensionDue: return "extensionDue";
    case StateWord::Extension: return "extension";
    case StateWord::TimeUp: return "timeUp";
    case StateWord::None: break;
    }
    return "";
}

} // namespace pelmar
