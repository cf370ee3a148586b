#include "display/BoardState.h"

#include "app/Pelmar.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

BoardState::Side side(const TDisplay &board, bool shiro, const TPanel *block, const TTextBox *score,
                      const std::array<TShape *, 9> &lamps)
{
    BoardState::Side s;
    s.shiro = shiro;
    s.colour = block->color();
    s.name = shiro ? board.ShiroName : board.AkaName;
    s.club = shiro ? board.ShiroClub : board.AkaClub;
    s.score = score->text();
    s.scoreShown = !score->isHidden();
    for (size_t i = 0; i < lamps.size(); ++i)
        s.penalties[i] = lamps[i]->brushColor() != QColor(Qt::white);
    return s;
}

} // namespace

BoardState CurrentBoardState(const TPelmarform &console, const TDisplay &board)
{
    BoardState state;
    const bool swapped = console.CBInvert->isChecked();
    state.left = side(board, !swapped, board.Panel1, board.Edit3, board.Lamps(true));
    state.right = side(board, swapped, board.Panel2, board.Edit4, board.Lamps(false));
    state.clock = board.Edit2->text();
    state.language = console.LanguageIndex;

    // A decided bout is a blinking score: one for a winner, both for a draw.
    const bool shiroBlinks = console.Tkek->isActive();
    const bool akaBlinks = console.Tpiros->isActive();
    const bool decided = console.BoutDecided() || shiroBlinks || akaBlinks;
    state.draw = shiroBlinks && akaBlinks;
    // A disqualification leaves its own short score texts until the next change.
    const QString shiroText = console.EKek->text(), akaText = console.EPiros->text();
    for (BoardState::Side *s : {&state.left, &state.right}) {
        s->winner = !state.draw && (s->shiro ? shiroBlinks : akaBlinks);
        const bool otherWins = !state.draw && (s->shiro ? akaBlinks : shiroBlinks);
        s->disqualified = otherWins && (s->shiro ? shiroText : akaText) == QLatin1String("00") &&
                          (s->shiro ? akaText : shiroText) == QLatin1String("08");
    }

    state.tenSecond = console.TenSecondActive && !decided;
    if (state.tenSecond) {
        state.countSeconds = console.CountSeconds;
        state.pieStart = console.Pie1->startAngle();
        state.pieSweep = console.Pie1->sweep();
    }
    // Time out is the stopped clock with the end or the extension button offered.
    state.timeUp = !decided && !state.tenSecond && !console.Tmerkozesido->isActive() &&
                   (console.BBtnVege->isEnabled() || console.BBtnH->isEnabled());
    // Granted at a level time out, the extension runs only once it is started: until then the
    // hall must not read it as running.
    state.extensionDue = state.timeUp && console.Model->extensionGranted() && console.BBtnH->isEnabled();
    state.extension = console.Model->extensionGranted() && !decided && !state.timeUp;

    state.message = !board.Panel3->isHidden();
    if (state.message)
        state.messageText = board.Euzenet->text();
    return state;
}

} // namespace pelmar
