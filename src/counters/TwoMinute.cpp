// The two-minute count: a waiting time between bouts, shown on both clocks; afterwards the
// match time comes back through the times dialog's OK action.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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
