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

// Both ends of the count: the bout may start again and the match time returns.
void EndWaiting(TPelmarform &f, bool showArrival) {
    f.TwoMinuteActive = false;
    f.Time1perc->stop();
    f.CBT->setEnabled(true);
    f.BBtnStart->setEnabled(true);
    f.TimerPie->stop();
    f.Pie1->setAngles(89, 90);
    if (showArrival)
        ShowMessage(lang::say(lang::msg::ContestantArrived, f.LanguageIndex));
    f.SetClockText(QString());
    f.ShowScoresOnDisplay();
    if (FIdo)
        FIdo->BBtnOkClick();
}

} // namespace

void TPelmarform::BitBtn1Click() {
    if (TwoMinuteActive) {
        EndWaiting(*this, true);
        return;
    }
    TwoMinuteActive = true;
    CBT->setEnabled(false);
    BBtnStart->setEnabled(false);
    AppendStoryLine(Edit2->text() + lang::pick(lang::story::TwoMinuteCount, LanguageIndex));
    CountMinutes = 1;
    CountSeconds = 60;
    Time1perc->start();
    SetClockText(ShownClockText(CountMinutes, CountSeconds));
}

void TPelmarform::Time1percTimer() {
    --CountSeconds;
    SetClockText(ClockText(CountMinutes, CountSeconds));
    if (CountMinutes != 0)
        ToClockForm(&CountMinutes, &CountSeconds);
    if (CountMinutes == 0 && CountSeconds == 0) {
        Duda->play();
        EndWaiting(*this, false);
    }
}

} // namespace pelmar
