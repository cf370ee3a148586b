// The bout clock and its three buttons: each is a command of the bout (bout/Bout.h), which moves
// it between its phases; the console shows where it stands.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/PreciseTimer.h"
#include "results/ResultRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

void TPelmarform::setupClock()
{
    connect(BBtnStart, &QPushButton::clicked, this, &TPelmarform::BBtnStartClick);
    connect(BBtnPause, &QPushButton::clicked, this, &TPelmarform::BBtnPauseClick);
    connect(BBtnReset, &QPushButton::clicked, this, &TPelmarform::BBtnResetClick);
    connect(Tmerkozesido, &TPreciseTimer::tick, this, &TPelmarform::TmerkozesidoTimer);
    connect(Ido, &QAction::triggered, this, &TPelmarform::IdoClick);
    connect(CBT, &QComboBox::currentIndexChanged, this, &TPelmarform::CBTChange);
    // A new time on the bout clock starts its part-second afresh; a paused clock keeps it.
    connect(Model, &Bout::clockLoaded, this, [this] { Tmerkozesido->reset(); });
}

Bout &TPelmarform::Command()
{
    Model->setLanguage(LanguageIndex);
    Model->setBoutType(rgTipus->itemIndex());
    // The times as the dialog holds them now: a time confirmed during a bout serves its next
    // warning and extension, as the extension switch does at once.
    BoutTimes times;
    if (FIdo) {
        times.match = TimeOf(FIdo->MatchMinutes, FIdo->MatchSeconds);
        times.warning = TimeOf(FIdo->WarningMinutes, FIdo->WarningSeconds);
        times.extensionOn = FIdo->CBH->isChecked();
        times.extension = TimeOf(FIdo->ExtensionMinutes, FIdo->ExtensionSeconds);
        // An extension never confirmed is the time typed in the dialog.
        if (times.extension < SecondMs) {
            int minutes = 0, seconds = 0;
            TFIdo::ReadTime(FIdo->MEH->text(), &minutes, &seconds);
            times.extension = TimeOf(minutes, seconds);
        }
        // A match time outside the clock's form (never confirmed) cannot run.
        if (!RunnableClockTime(FIdo->MatchMinutes, FIdo->MatchSeconds))
            times.match = 0;
    }
    Model->setTimes(times);
    // Every story line of a command starts with the clock as the operator sees it.
    Model->showClock(Edit2->text());
    return *Model;
}

void TPelmarform::BBtnStartClick()
{
    // No times confirmed yet: the operator confirms them and presses Start again.
    if (Command().start(CardStoryLine()) == Bout::Refusal::NoTimes)
        FIdo->exec();
}

void TPelmarform::BBtnPauseClick()
{
    Command().pause();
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
    // The message board empty, the results' bout closed, the scores shown for the blink to end.
    if (Display)
        Display->Euzenet->setText(QString());
    if (Results)
        Results->Reset();
    Tkek->stop();
    Tpiros->stop();
    EKek->setVisible(true);
    EPiros->setVisible(true);
    CLBUndo->clear();
    TimerPie->stop();
    Pie1->setAngles(89, 90);
    PieSweeping = false;
    Model->reset();
    // Reset enters the new bout's phase even from a bout that never started.
    ShowPhase(true);
    Tmerkozesido->reset();
    StoryFileName = QStringLiteral("Blank");
    setWindowTitle(QStringLiteral("Pelmar - Blank"));
    // Emptying the story is not a change to save; the new header is.
    Memo1->clear();
    Memo1->document()->setModified(false);
    AppendStoryLine(lang::pick(lang::story::Header, LanguageIndex));
    CardBoutReset();
    // Puts the match time back on both clocks, or leaves them empty if the times are refused.
    FIdo->BBtnOkClick();
    BoutChanged();
}

void TPelmarform::TmerkozesidoTimer()
{
    Command().tick();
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
