// The ten-second count: while the bout clock is paused, ten seconds for a contestant to go
// on, with a pie sweeping once around. If they run out the referees may end the bout.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

constexpr int PieRestStart = 89;
constexpr int PieRestEnd = 90;
constexpr int PieStep = 3;
constexpr int PieTurnDone = PieRestStart + 360; // one full turn: 120 steps

void PieToRest(TPelmarform &f) {
    f.TimerPie->stop();
    f.Pie1->setAngles(PieRestStart, PieRestEnd);
}

// Back to the paused bout: its time on both clocks, the controls the count locked released.
// Start stays off: the bout is still under way, and Start would begin it again from the full
// match time.
void LeaveCount(TPelmarform &f) {
    f.SetClockText(ShownClockText(f.ClockMinutes, f.ClockSeconds));
    for (QWidget *w : std::initializer_list<QWidget *>{f.BBtnSkek, f.BBtnSpiros, f.BBtnPause, f.GBAO, f.GBAKA})
        w->setEnabled(true);
    f.BBtn10mp->setEnabled(false);
}

} // namespace

void TPelmarform::setupCounters() {
    connect(BBtn10mp, &QPushButton::clicked, this, &TPelmarform::BBtn10mpClick);
    connect(T10mp, &QTimer::timeout, this, &TPelmarform::T10mpTimer);
    connect(TimerPie, &QTimer::timeout, this, &TPelmarform::TimerPieTimer);
    connect(BitBtn1, &QPushButton::clicked, this, &TPelmarform::BitBtn1Click);
    connect(Time1perc, &QTimer::timeout, this, &TPelmarform::Time1percTimer);
}

void TPelmarform::BBtn10mpClick() {
    if (BoutDecided())
        return;
    for (QWidget *w :
         std::initializer_list<QWidget *>{BBtnSkek, BBtnSpiros, BBtnStart, BBtnPause, CBT, GBAO, GBAKA})
        w->setEnabled(false);

    if (!TenSecondActive) {
        TenSecondActive = true;
        TimerPie->start();
        AppendStoryLine(Edit2->text() + lang::pick(lang::story::TenSecondCount, LanguageIndex));
        CountMinutes = 0;
        CountSeconds = 10;
        T10mp->start();
        SetClockText(ClockText(CountMinutes, CountSeconds));
        return;
    }

    // The contestant goes on: the bout clock runs again from where it was paused.
    TenSecondActive = false;
    T10mp->stop();
    PieToRest(*this);
    ShowMessage(lang::say(lang::msg::ContestantContinues, LanguageIndex));
    LeaveCount(*this);
    Tmerkozesido->start();
    ClockPaused = false;
}

void TPelmarform::T10mpTimer() {
    if (BoutDecided()) {
        T10mp->stop();
        return;
    }
    --CountSeconds;
    SetClockText(ClockText(CountMinutes, CountSeconds));
    if (CountMinutes == 0 && CountSeconds == 3)
        Duda->play();
    if (CountMinutes != 0 || CountSeconds != 0)
        return;

    T10mp->stop();
    PieToRest(*this);
    Duda2->play();
    // Return is the Pause key: it must not end the bout.
    const auto answer = AskQuestion(lang::u(lang::msg::EndQuestion), lang::u(lang::msg::EndCaption),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // The referees end the bout; the scoring stays locked until Reset.
        KOform->exec();
        return;
    }
    LeaveCount(*this);
    ClockPaused = true;
    TenSecondActive = false;
}

void TPelmarform::TimerPieTimer() {
    const int start = Pie1->startAngle() + PieStep;
    Pie1->setAngles(start, Pie1->endAngle());
    if (start >= PieTurnDone)
        TimerPie->stop();
}

} // namespace pelmar
