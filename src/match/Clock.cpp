// The bout clock and its three buttons. The phase of a bout is nothing but which controls are
// enabled; Start, Pause, Reset and the tick move between the phases.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "results/ResultRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

// A clock at 00:00 (or never loaded) has nothing left to run; only a new time runs it again.
bool ClockRanOut(const TPelmarform &f)
{
    return f.ClockMinutes < 0 || (f.ClockMinutes == 0 && f.ClockSeconds <= 0);
}

} // namespace

void TPelmarform::setupClock()
{
    connect(BBtnStart, &QPushButton::clicked, this, &TPelmarform::BBtnStartClick);
    connect(BBtnPause, &QPushButton::clicked, this, &TPelmarform::BBtnPauseClick);
    connect(BBtnReset, &QPushButton::clicked, this, &TPelmarform::BBtnResetClick);
    connect(Tmerkozesido, &TPreciseTimer::tick, this, &TPelmarform::TmerkozesidoTimer);
    connect(Ido, &QAction::triggered, this, &TPelmarform::IdoClick);
    connect(CBT, &QComboBox::currentIndexChanged, this, &TPelmarform::CBTChange);
}

void TPelmarform::BBtnStartClick()
{
    // Only Reset begins anything new after a decision.
    if (BoutDecided())
        return;
    ClockPaused = false;
    TenSecondActive = false;
    BitBtn1->setEnabled(false);
    // No times confirmed yet: the operator confirms them and presses Start again.
    if (Edit2->text().isEmpty() || !RunnableClockTime(FIdo->MatchMinutes, FIdo->MatchSeconds)) {
        FIdo->exec();
        return;
    }
    ClockMinutes = FIdo->MatchMinutes;
    ClockSeconds = FIdo->MatchSeconds;
    Tmerkozesido->reset();
    Tmerkozesido->start();
    CBT->setEnabled(false);
    EnableBoutControls();
    Model->setStartedAt(QDateTime::currentDateTime());
    AppendStoryLine(lang::pick(lang::story::Header, LanguageIndex));
    AppendStoryLine(Edit2->text() + lang::u(lang::story::Start));
    if (const QString names = CardStoryLine(); !names.isEmpty())
        AppendStoryLine(names);
    BBtnStart->setEnabled(false);
    rgTipus->setEnabled(false);
}

void TPelmarform::BBtnPauseClick()
{
    if (BoutDecided())
        return;
    if (ClockPaused) {
        // After time out the clock stays at 00:00: only the extension runs it again.
        if (!ClockRanOut(*this))
            Tmerkozesido->start();
        ClockPaused = false;
        BBtn10mp->setEnabled(false);
        return;
    }
    Tmerkozesido->stop();
    AppendStoryLine(Edit2->text() + lang::pick(lang::story::ClockStop, LanguageIndex));
    ClockPaused = true;
    BBtn10mp->setEnabled(true);
}

void TPelmarform::BBtnResetClick()
{
    // One slip must not wipe a bout that is still being fought: it has no result to keep yet.
    if (BoutUnderWay() &&
        AskQuestion(lang::say(lang::msg::ResetQuestion, LanguageIndex), QStringLiteral("Reset"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    ResetBout();
}

void TPelmarform::ResetBout()
{
    // The counters at rest (a waiting count too: it would overwrite the clock of the next
    // bout), the message board empty.
    Pie1->setAngles(89, 90);
    TimerPie->stop();
    Time1perc->stop();
    TwoMinuteActive = false;
    if (Display)
        Display->Euzenet->setText(QString());
    BitBtn1->setEnabled(true);
    if (Results)
        Results->Reset();
    // Scores "00" and shown, every penalty released on both screens, the undo record empty,
    // undecided.
    Tkek->stop();
    Tpiros->stop();
    EKek->setVisible(true);
    EPiros->setVisible(true);
    CLBUndo->clear();
    Model->reset();
    StoryFileName = QStringLiteral("Blank");
    setWindowTitle(QStringLiteral("Pelmar - Blank"));
    DisableBoutControls();
    BBtn10mp->setEnabled(false);
    T10mp->stop();
    rgTipus->setEnabled(true);
    BBtnStart->setEnabled(true);
    BBtnReset->setEnabled(false);
    CBT->setEnabled(true);
    CBdisplay->setEnabled(true);
    CBInvert->setEnabled(true);
    GBAO->setEnabled(true);
    GBAKA->setEnabled(true);
    Tmerkozesido->stop();
    Tmerkozesido->reset();
    SetClockText(QString());
    // Emptying the story is not a change to save; the new header is.
    Memo1->clear();
    Memo1->document()->setModified(false);
    AppendStoryLine(lang::pick(lang::story::Header, LanguageIndex));
    ShowClockOnDisplay();
    BBtnVege->setEnabled(false);
    CardBoutReset();
    // Puts the match time back on both clocks, or leaves them empty if the times are refused.
    FIdo->BBtnOkClick();
}

void TPelmarform::TmerkozesidoTimer()
{
    // Started again from outside after time out (the ten-second count resumes the clock), or
    // a tick already queued when the bout was decided.
    if (ClockRanOut(*this) || BoutDecided()) {
        Tmerkozesido->stop();
        return;
    }
    --ClockSeconds;
    SetClockText(ClockText(ClockMinutes, ClockSeconds));

    if (ClockMinutes == FIdo->WarningMinutes && ClockSeconds == FIdo->WarningSeconds)
        Duda->play();

    if (ClockMinutes == 0 && ClockSeconds == 0) {
        // Time out. The clock is held at 00:00 (no minute carry): it never shows less.
        Tmerkozesido->stop();
        if (Model->compare() != 0) {
            BBtnVege->setEnabled(true);
            Duda2->play();
        } else if (FIdo->CBH->isChecked() && !Model->extensionGranted()) {
            Model->setExtensionGranted(true);
            Duda2->play();
            BBtnH->setEnabled(true);
        } else {
            BBtnVege->setEnabled(true);
            Duda2->play();
        }
        return;
    }

    ToClockForm(&ClockMinutes, &ClockSeconds);
}

void TPelmarform::IdoClick()
{
    FIdo->exec();
}

void TPelmarform::CBTChange()
{
    ShowClockOnDisplay();
}

} // namespace pelmar
