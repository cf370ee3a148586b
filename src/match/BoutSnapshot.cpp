/*
 * Copies the state of a bout out of the console into one plain value, using only reads. Some of it
 * comes from the form's own fields, the rest from widgets and timers: pressed penalty buttons,
 * undo rows, active timers, the story text. CaptureBout walks the list from PhaseControls to
 * record which controls are enabled.
 */
#include "match/BoutSnapshot.h"

#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

// The penalty buttons come first, in PenaltyButtons order. A control left out here is also missing
// from the snapshot's enabled map.
QList<QWidget *> PhaseControls(const TPelmarform &f)
{
    QList<QWidget *> list;
    for (QPushButton *b : f.PenaltyButtons())
        list << b;
    list << f.BBtnAO1 << f.BBtnAO2 << f.BBtnAKA1 << f.BBtnAKA2 << f.BBtnSkek << f.BBtnSpiros << f.rgTipus
         << f.BBtnStart << f.BBtnPause << f.BBtnReset << f.BBtnVege << f.BBtnH << f.BBtn10mp << f.BitBtn1 << f.CBT
         << f.CBdisplay << f.CBInvert << f.CBPont << f.CBnev << f.BBtnUndo << f.CLBUndo;
    return list;
}

BoutSnapshot CaptureBout(const TPelmarform &f)
{
    BoutSnapshot s;
    s.card = f.Card;
    s.boutType = f.rgTipus->itemIndex();

    s.shiroScore = f.ShiroScore;
    s.akaScore = f.AkaScore;
    s.shiroText = f.EKek->text();
    s.akaText = f.EPiros->text();
    const auto buttons = f.PenaltyButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        s.penalties[i] = buttons[i]->isChecked();

    s.undoCount = f.UndoCount;
    for (int row = 0; row < f.CLBUndo->count(); ++row) {
        s.undoLines << f.CLBUndo->item(row)->text();
        s.undoTicked << f.CLBUndo->isChecked(row);
    }
    // Rows above follow the list widget, these entries follow UndoCount, so the lengths can
    // differ. Past UndoCapacity the lists stop growing, while undoCount keeps the full number.
    for (int i = 0; i < f.UndoCount && i < UndoCapacity; ++i) {
        s.shiroPoints << f.ShiroPoints[size_t(i)];
        s.akaPoints << f.AkaPoints[size_t(i)];
        s.undoCodes << f.UndoCodes[size_t(i)];
    }

    // With no times dialog the snapshot keeps its defaults: zero times and the extension switch
    // off.
    if (FIdo) {
        s.matchMinutes = FIdo->MatchMinutes;
        s.matchSeconds = FIdo->MatchSeconds;
        s.warningMinutes = FIdo->WarningMinutes;
        s.warningSeconds = FIdo->WarningSeconds;
        s.extensionMinutes = FIdo->ExtensionMinutes;
        s.extensionSeconds = FIdo->ExtensionSeconds;
        s.extensionSwitch = FIdo->CBH->isChecked();
    }

    s.clockText = f.Edit2->text();
    s.clockMinutes = f.ClockMinutes;
    s.clockSeconds = f.ClockSeconds;
    s.clockRunning = f.Tmerkozesido->isActive();
    s.clockPaused = f.ClockPaused;
    s.clockKeptMs = f.Tmerkozesido->keptMs();
    s.extensionGranted = f.ExtensionGranted;

    s.tenSecondActive = f.TenSecondActive;
    s.tenSecondRunning = f.T10mp->isActive();
    s.countMinutes = f.CountMinutes;
    s.countSeconds = f.CountSeconds;
    s.pieStart = f.Pie1->startAngle();
    s.pieSweep = f.Pie1->sweep();
    s.twoMinuteActive = f.TwoMinuteActive;

    s.decided = f.BoutDecided;
    s.how = f.HowDecided;
    s.winner = f.Winner;
    s.shiroBlinks = f.Tkek->isActive();
    s.akaBlinks = f.Tpiros->isActive();
    s.startedAt = f.StartedAt;
    s.decidedAt = f.DecidedAt;

    // Object names are the keys, so they must be distinct: of two controls sharing a name, only
    // the later one's state would remain.
    for (QWidget *w : PhaseControls(f))
        s.enabled.insert(w->objectName(), w->isEnabled());

    s.displayOn = f.CBdisplay->isChecked();
    s.swapped = f.CBInvert->isChecked();
    s.messageOn = f.bsssbUzi->isChecked();
    s.messageText = f.bssreUzi->toPlainText();

    s.storyFileName = f.StoryFileName;
    s.storyModified = f.Memo1->document()->isModified();
    s.story = f.Memo1->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text yields one empty string, so an empty memo would otherwise pass for a
    // story of one blank line.
    if (s.story == QStringList{QString()})
        s.story.clear();
    return s;
}

} // namespace pelmar
