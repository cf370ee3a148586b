// The two-minute count: a waiting time between bouts, shown on both clocks; afterwards the
// match time comes back through the times dialog's OK action.

#include "app/Pelmar.h"

#include "match/Ido.h"

namespace pelmar {

namespace {

// The count over: the scores back on the board and the match time on both clocks.
void MatchTimeBack(TPelmarform &f) {
    f.ShowScoresOnDisplay();
    if (FIdo)
        FIdo->BBtnOkClick();
}

} // namespace

void TPelmarform::BitBtn1Click() {
    const bool waiting = Model->twoMinuteActive();
    if (Command().twoMinute() == Bout::Refusal::None && waiting)
        MatchTimeBack(*this);
}

void TPelmarform::Time1percTimer() {
    if (Command().twoMinuteTick() == Bout::Refusal::None && !Model->twoMinuteActive())
        MatchTimeBack(*this);
}

} // namespace pelmar
