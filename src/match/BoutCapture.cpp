#include "match/BoutCapture.h"

#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "display/PenaltyTable.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"
#include "results/ResultRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace pelmar {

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

namespace {

// The phase controls and every group that holds one, below the console itself.
QList<QWidget *> PhaseSwitches(const TPelmarform &f)
{
    QList<QWidget *> list;
    for (QWidget *w : PhaseControls(f))
        for (; w && w != &f; w = w->parentWidget())
            if (!list.contains(w))
                list << w;
    return list;
}

// The bout's clock, counts, phase and offers as a snapshot of any age holds them: the phase is
// not kept, so it is read back from the flags and the controls' switches.
Bout::ClockState ClockStateOf(const BoutSnapshot &s)
{
    const auto own = [&s](const char *name) {
        const QString key = QLatin1String(name);
        return s.enabledOwn.value(key, s.enabled.value(key));
    };
    Bout::ClockState c;
    c.clock = TimeOf(s.clockMinutes, s.clockSeconds);
    c.count = TimeOf(s.countMinutes, s.countSeconds);
    // A clock that ran comes back stopped as Pause stops it, and in the phase Pause leaves.
    c.paused = s.clockPaused || s.clockRunning;
    c.tenSecond = s.tenSecondActive;
    c.twoMinute = s.twoMinuteActive;
    c.countRuns = (s.tenSecondActive && s.tenSecondRunning) || (s.twoMinuteActive && s.twoMinuteRunning);
    c.endOffered = own("BBtnVege");
    c.extensionOffered = own("BBtnH");
    c.countOffered = own("BBtn10mp") || s.clockRunning;
    c.waitOffered = own("BitBtn1");
    c.phase = PhaseOf(s);
    return c;
}

} // namespace

BoutSnapshot CaptureBout(const TPelmarform &f, bool withStory)
{
    BoutSnapshot s;
    s.card = f.Card;
    s.boutType = f.rgTipus->itemIndex();

    const Bout &bout = *f.Model;
    s.shiroScore = bout.shiro().value();
    s.akaScore = bout.aka().value();
    s.shiroText = bout.shiro().text();
    s.akaText = bout.aka().text();
    s.penalties = bout.penalties();
    s.shiroShown = !f.EKek->isHidden();
    s.akaShown = !f.EPiros->isHidden();
    for (size_t i = 0; i < PenaltyControls.size(); ++i)
        s.lamps[i] = Display ? (Display->*PenaltyControls[i].indicator).rgba() : QColor(Qt::white).rgba();

    s.undoCount = int(bout.undoEntries().size());
    for (const UndoEntry &e : bout.undoEntries()) {
        s.undoLines << e.line;
        s.undoTicked << e.takenBack;
        s.shiroPoints << float(e.shiroHalves) / 2.0f;
        s.akaPoints << float(e.akaHalves) / 2.0f;
        s.undoCodes << 0;
    }

    if (FIdo) {
        s.matchMinutes = FIdo->MatchMinutes;
        s.matchSeconds = FIdo->MatchSeconds;
        s.warningMinutes = FIdo->WarningMinutes;
        s.warningSeconds = FIdo->WarningSeconds;
        s.extensionMinutes = FIdo->ExtensionMinutes;
        s.extensionSeconds = FIdo->ExtensionSeconds;
        s.extensionSwitch = FIdo->CBH->isChecked();
        s.matchTimeText = FIdo->MEMIdo->text();
        s.warningTimeText = FIdo->MEF->text();
        s.extensionTimeText = FIdo->MEH->text();
    }

    s.clockText = f.Edit2->text();
    ToClockForm(bout.clock(), &s.clockMinutes, &s.clockSeconds);
    s.clockRunning = f.Tmerkozesido->isActive();
    s.clockPaused = bout.clockPaused();
    s.clockKeptMs = f.Tmerkozesido->keptMs();
    s.clockRunMs = f.Tmerkozesido->runMs();
    s.extensionGranted = bout.extensionGranted();

    s.tenSecondActive = bout.tenSecondActive();
    s.tenSecondRunning = f.T10mp->isActive();
    ToClockForm(bout.count(), &s.countMinutes, &s.countSeconds);
    s.pieStart = f.Pie1->startAngle();
    s.pieSweep = f.Pie1->sweep();
    s.pieEnd = f.Pie1->endAngle();
    s.pieRunning = f.TimerPie->isActive();
    s.twoMinuteActive = bout.twoMinuteActive();
    s.twoMinuteRunning = f.Time1perc->isActive();

    s.decided = bout.decided();
    s.how = bout.how();
    s.winner = bout.winner();
    s.shiroBlinks = f.Tkek->isActive();
    s.akaBlinks = f.Tpiros->isActive();
    s.startedAt = bout.startedAt();
    s.decidedAt = bout.decidedAt();

    for (QWidget *w : PhaseControls(f))
        s.enabled.insert(w->objectName(), w->isEnabled());
    for (QWidget *w : PhaseSwitches(f))
        s.enabledOwn.insert(w->objectName(), !w->testAttribute(Qt::WA_ForceDisabled));

    s.displayOn = f.CBdisplay->isChecked();
    s.swapped = f.CBInvert->isChecked();
    s.messageOn = f.bsssbUzi->isChecked();
    s.messageText = f.bssreUzi->toPlainText();
    s.boardMessageText = Display ? Display->Euzenet->text() : s.messageText;

    s.storyFileName = f.StoryFileName;
    s.storyModified = f.Memo1->document()->isModified();
    // A bracket's bout names its place as the list's entry would: which bracket, which bout.
    s.cardEntry = f.CardCategory > 0 ? f.CardBracketBout : f.CardEntry;
    s.cardListId = f.CardCategory > 0 ? BracketLinkId(f.CardCategory) : f.BoutListId;
    if (f.Results)
        s.resultId = f.Results->boutId();
    if (withStory) {
        s.story = f.Memo1->toPlainText().split(QLatin1Char('\n'));
        if (s.story == QStringList{QString()})
            s.story.clear();
    }
    return s;
}

void RestoreBout(TPelmarform &f, const BoutSnapshot &s)
{
    // Every timer at rest first, so nothing ticks into a half-restored console.
    for (QTimer *t : {f.Tkek, f.Tpiros, f.T10mp, f.TimerPie, f.Time1perc})
        t->stop();
    f.Tmerkozesido->stop();

    f.Card = s.card;
    // A journal written before names were cleaned at every entry may still carry a control
    // character; it goes before the card reaches a label, the board or a result.
    StripControls(&f.Card);
    // The list's entry only while the same import is loaded.
    f.CardEntry = s.cardListId == f.BoutListId && s.cardEntry < f.BoutList.size() ? s.cardEntry : -1;
    f.CardCategory = BracketLinkCategory(s.cardListId);
    f.CardBracketBout = f.CardCategory > 0 ? std::max(0, s.cardEntry) : 0;
    if (f.Results)
        f.Results->setBoutId(s.resultId);
    f.rgTipus->setItemIndex(s.boutType);

    Bout &bout = *f.Model;
    // The texts are the scores as they were shown; the numbers serve a text that is no score.
    const auto score = [](const QString &text, float value) {
        Score parsed;
        return Score::fromText(text, &parsed) ? parsed : Score{int(std::lround(value * 2.0f)), false};
    };
    bout.setScores(score(s.shiroText, s.shiroScore), score(s.akaText, s.akaScore));
    f.EKek->setVisible(s.shiroShown);
    f.EPiros->setVisible(s.akaShown);
    bout.setPenalties(s.penalties);

    f.CLBUndo->clear();
    QList<UndoEntry> undo;
    const int awards = qBound(0, s.undoCount, UndoCapacity);
    for (int i = 0; i < awards; ++i)
        undo << UndoEntry{int(std::lround(s.shiroPoints.value(i) * 2.0f)),
                          int(std::lround(s.akaPoints.value(i) * 2.0f)), s.undoLines.value(i), s.undoTicked.value(i)};
    bout.setUndoEntries(undo);
    for (const UndoEntry &e : bout.undoEntries())
        f.CLBUndo->addLine(e.line);

    if (FIdo) {
        FIdo->MatchMinutes = s.matchMinutes;
        FIdo->MatchSeconds = s.matchSeconds;
        FIdo->WarningMinutes = s.warningMinutes;
        FIdo->WarningSeconds = s.warningSeconds;
        FIdo->ExtensionMinutes = s.extensionMinutes;
        FIdo->ExtensionSeconds = s.extensionSeconds;
        // The switch first: flipping it rewrites the extension field.
        FIdo->CBH->setChecked(s.extensionSwitch);
        FIdo->MEH->setEnabled(s.extensionSwitch);
        FIdo->MEMIdo->setText(s.matchTimeText);
        FIdo->MEF->setText(s.warningTimeText);
        FIdo->MEH->setText(s.extensionTimeText);
    }

    f.Tmerkozesido->reset();
    f.Tmerkozesido->setKeptMs(s.clockRunMs);
    bout.setExtensionGranted(s.extensionGranted);
    bout.setDecision(s.decided, s.how, s.winner, s.decidedAt);
    bout.setStartedAt(s.startedAt);
    bout.setClockState(ClockStateOf(s));
    f.Pie1->setAngles(s.pieStart, s.pieEnd);
    f.PieSweeping = s.pieRunning;
    f.SetClockText(s.clockText);
    f.ShowBout();

    // The controls as they were: the phase table only says what a change of phase switches.
    for (QWidget *w : PhaseSwitches(f))
        if (const auto it = s.enabledOwn.constFind(w->objectName()); it != s.enabledOwn.cend())
            w->setEnabled(*it);
    f.ShownPhase = bout.phase();
    f.ShowPhase();

    // The counts and blinks that ran go on; the bout clock waits for the operator.
    f.ShowCount();
    if (s.pieRunning)
        f.TimerPie->start();
    if (s.shiroBlinks)
        f.Tkek->start();
    if (s.akaBlinks)
        f.Tpiros->start();

    // The board: its switch, its side and its message, then everything it mirrors.
    f.CBInvert->setChecked(s.swapped);
    f.CBdisplay->setChecked(s.displayOn);
    f.bssreUzi->setPlainText(s.messageText);
    f.bsssbUzi->setChecked(s.messageOn);
    f.bsssbUziClick();
    f.CBInvertClick();
    f.ShowClockOnDisplay();

    f.Memo1->setPlainText(s.story.join(QLatin1Char('\n')));
    f.Memo1->document()->setModified(s.storyModified);
    f.StoryFileName = s.storyFileName;
    f.setWindowTitle(QStringLiteral("Pelmar - ") + s.storyFileName);
    f.BracketLinkChanged();
}

} // namespace pelmar
