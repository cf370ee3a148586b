// Closing a bout once its time has run out: the result by the scores, or the one extension.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Dialogs.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

bool ExtensionSwitchOn() {
    return FIdo && FIdo->CBH->isChecked();
}

// The result line, then the final result line with AKA's score first.
void WriteResult(TPelmarform &f, const lang::Tri &line) {
    f.Command().writeResult(lang::pick(line, f.LanguageIndex));
}

void DeclareLeader(TPelmarform &f, int comparison) {
    f.DecideBout(Decision::Time, comparison > 0 ? Contestant::Shiro : Contestant::Aka);
    WriteResult(f, comparison > 0 ? lang::story::ShiroWins : lang::story::AkaWins);
}

// Loads the extension into the bout clock and starts it. A never-confirmed extension is 00:00
// in the dialog's fields and would never reach 00:00 again, so then the time typed in the
// dialog serves, and failing that one minute.
void StartExtensionClock(TPelmarform &f) {
    int minutes = FIdo ? FIdo->ExtensionMinutes : 0;
    int seconds = FIdo ? FIdo->ExtensionSeconds : 0;
    if (!RunnableClockTime(minutes, seconds) && FIdo) {
        TFIdo::ReadTime(FIdo->MEH->text(), &minutes, &seconds);
        ToClockForm(&minutes, &seconds);
    }
    if (!RunnableClockTime(minutes, seconds)) {
        minutes = 0;
        seconds = 60;
    }
    f.ClockMinutes = minutes;
    f.ClockSeconds = seconds;
    // The time actually loaded, so the first tick follows on from what is shown.
    f.SetClockText(ShownClockText(minutes, seconds));
    f.Tmerkozesido->reset();
    f.Tmerkozesido->start();
}

} // namespace

void TPelmarform::setupEndOfBout() {
    connect(BBtnVege, &QPushButton::clicked, this, &TPelmarform::BBtnVegeClick);
    connect(BBtnH, &QPushButton::clicked, this, &TPelmarform::BBtnHClick);
}

void TPelmarform::BBtnVegeClick() {
    if (BoutDecided())
        return;
    DisableBoutControls();
    const int comparison = Model->compare();
    if (comparison == 0 && ExtensionSwitchOn() && !Model->extensionGranted()) {
        Model->setExtensionGranted(true);
        ShowMessage(lang::say(lang::msg::ExtraTime, LanguageIndex));
        AppendStoryLine(lang::pick(lang::story::ExtensionStarted, LanguageIndex));
        StartExtensionClock(*this);
        EnableBoutControls();
        return;
    }
    // A decided bout: the clock stops and the result is written once; Reset stays available.
    if (comparison != 0) {
        DeclareLeader(*this, comparison);
    } else {
        DecideBout(Decision::Draw, Contestant::None);
        WriteResult(*this, lang::story::Draw);
    }
    Tmerkozesido->reset();
}

void TPelmarform::BBtnHClick() {
    if (BoutDecided())
        return;
    // Whether it starts the extension or names the leader, it has done its one job.
    BBtnH->setEnabled(false);
    const int comparison = Model->compare();
    if (comparison != 0) {
        // The scores changed after the time out (an undo, say): the leader wins.
        DeclareLeader(*this, comparison);
        return;
    }
    Model->setExtensionGranted(true);
    AppendStoryLine(lang::pick(lang::story::ExtensionStarted, LanguageIndex));
    StartExtensionClock(*this);
}

} // namespace pelmar
