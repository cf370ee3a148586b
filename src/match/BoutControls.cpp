// The console as the view of the bout: the model's notices wired to the console, and the
// controls each phase of the bout enables, as one table.

#include "app/Pelmar.h"

#include "bout/BoutFeed.h"
#include "match/BoutCapture.h"
#include "lang/Texts.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "display/PenaltyTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace pelmar {

namespace {

// The controls a phase change switches, by name; a set stands for its whole list.
enum class Ctl {
    ScoringSet, // what DisableBoutControls disables, less the two display switches
    PlaySet,    // what EnableBoutControls enables
    Start, Pause, Reset, Type, Category, DisplaySwitches, Shikkaku, ScoringGroups,
};

struct Switch {
    Ctl control;
    bool on;
};

// One row: entering `to` (from `from`, or from any phase) switches these controls; every other
// control keeps its state. End, the extension, the ten-second and the two-minute buttons follow
// what the bout offers (Bout::endOffered and the like) after every change instead.
struct PhaseRow {
    Phase to;
    std::optional<Phase> from;
    std::initializer_list<Switch> switches;
};

const PhaseRow PhaseRows[] = {
    // The two-minute count over: the bout may start again.
    {Phase::Idle, Phase::Waiting, {{Ctl::Category, true}, {Ctl::Start, true}}},
    // Reset: a new bout's start.
    {Phase::Idle, std::nullopt,
     {{Ctl::ScoringSet, false}, {Ctl::Type, true}, {Ctl::Start, true}, {Ctl::Reset, false}, {Ctl::Category, true},
      {Ctl::DisplaySwitches, true}, {Ctl::ScoringGroups, true}}},
    {Phase::Waiting, std::nullopt, {{Ctl::Category, false}, {Ctl::Start, false}}},
    // Start.
    {Phase::Running, Phase::Idle, {{Ctl::Category, false}, {Ctl::PlaySet, true}, {Ctl::Start, false}, {Ctl::Type, false}}},
    // The extension: the bout set again, Start, the bout type and the category stay locked.
    {Phase::Running, Phase::TimeOut,
     {{Ctl::ScoringSet, false}, {Ctl::DisplaySwitches, false}, {Ctl::PlaySet, true}}},
    // Out of the ten-second count: what it locked comes back.
    {Phase::Running, Phase::TenSecond, {{Ctl::Shikkaku, true}, {Ctl::Pause, true}, {Ctl::ScoringGroups, true}}},
    {Phase::Paused, Phase::TenSecond, {{Ctl::Shikkaku, true}, {Ctl::Pause, true}, {Ctl::ScoringGroups, true}}},
    {Phase::TimeOut, Phase::TenSecond, {{Ctl::Shikkaku, true}, {Ctl::Pause, true}, {Ctl::ScoringGroups, true}}},
    {Phase::TenSecond, std::nullopt,
     {{Ctl::Shikkaku, false}, {Ctl::Start, false}, {Ctl::Pause, false}, {Ctl::Category, false},
      {Ctl::ScoringGroups, false}}},
    // Decided by the bout's course: everything stops, the display switches too.
    {Phase::Ended, std::nullopt, {{Ctl::ScoringSet, false}, {Ctl::DisplaySwitches, false}, {Ctl::Reset, true}}},
    // Decided by a call: the display switches stay as they were.
    {Phase::Called, std::nullopt, {{Ctl::ScoringSet, false}, {Ctl::Reset, true}}},
};

} // namespace

QList<QWidget *> TPelmarform::ScoringSet() const
{
    QList<QWidget *> set;
    for (QPushButton *b : PenaltyButtons())
        set << b;
    set << BBtnAO1 << BBtnAO2 << BBtnAKA1 << BBtnAKA2 << BBtnSkek << BBtnSpiros << rgTipus << BBtnStart << BBtnPause
        << CBT << CBPont << CBnev << BBtnUndo << BBtnH << CLBUndo;
    return set;
}

QList<QWidget *> TPelmarform::PlaySet() const
{
    QList<QWidget *> set;
    for (QPushButton *b : PenaltyButtons())
        set << b;
    set << BBtnAO1 << BBtnAO2 << BBtnAKA1 << BBtnAKA2 << BBtnSkek << BBtnSpiros << BBtnPause << BBtnReset << CBPont
        << CBnev << BBtnUndo << CBdisplay << CBInvert << CLBUndo;
    return set;
}

void TPelmarform::DisableBoutControls()
{
    for (QWidget *w : ScoringSet())
        w->setEnabled(false);
    CBdisplay->setEnabled(false);
    CBInvert->setEnabled(false);
}

void TPelmarform::EnableBoutControls()
{
    for (QWidget *w : PlaySet())
        w->setEnabled(true);
    // Penalties given stay given (across the extension too): the buttons show the bout's.
    const auto buttons = PenaltyButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(Model->penalties()[i]);
}

void TPelmarform::ShowPhase(bool entered)
{
    const Phase now = Model->phase();
    if (now != ShownPhase || entered) {
        for (const PhaseRow &row : PhaseRows) {
            if (row.to != now || (row.from && *row.from != ShownPhase))
                continue;
            for (const Switch &s : row.switches) {
                switch (s.control) {
                case Ctl::ScoringSet:
                    for (QWidget *w : ScoringSet())
                        w->setEnabled(s.on);
                    break;
                case Ctl::PlaySet:
                    for (QWidget *w : PlaySet())
                        w->setEnabled(s.on);
                    break;
                case Ctl::Start: BBtnStart->setEnabled(s.on); break;
                case Ctl::Pause: BBtnPause->setEnabled(s.on); break;
                case Ctl::Reset: BBtnReset->setEnabled(s.on); break;
                case Ctl::Type: rgTipus->setEnabled(s.on); break;
                case Ctl::Category: CBT->setEnabled(s.on); break;
                case Ctl::DisplaySwitches:
                    CBdisplay->setEnabled(s.on);
                    CBInvert->setEnabled(s.on);
                    break;
                case Ctl::Shikkaku:
                    BBtnSkek->setEnabled(s.on);
                    BBtnSpiros->setEnabled(s.on);
                    break;
                case Ctl::ScoringGroups:
                    GBAO->setEnabled(s.on);
                    GBAKA->setEnabled(s.on);
                    break;
                }
            }
            break;
        }
        ShownPhase = now;
    }
    BBtnVege->setEnabled(Model->endOffered());
    BBtnH->setEnabled(Model->extensionOffered());
    BBtn10mp->setEnabled(Model->countOffered());
    BitBtn1->setEnabled(Model->waitOffered());
}

void TPelmarform::DecideBout(Decision how, Contestant winner) { Command().decide(how, winner); }

void TPelmarform::BoutDecidedNow()
{
    // The winner's score blinks on both screens until Reset; a draw blinks both.
    const bool draw = Model->how() == Decision::Draw;
    if (draw || Model->winner() == Contestant::Shiro)
        Tkek->start();
    if (draw || Model->winner() == Contestant::Aka)
        Tpiros->start();
    ShowPhase();
    ShowClock();
    ShowCount();
    CardBoutDecided();
}

bool TPelmarform::BoutUnderWay() const { return Model->underWay(); }

void TPelmarform::SetClockText(const QString &text)
{
    Model->showClock(text);
    Edit2->setText(text);
    ShowClockOnDisplay();
    BoutChanged();
}

void TPelmarform::ShowClock()
{
    if (Edit2->text() != Model->clockShown()) {
        Edit2->setText(Model->clockShown());
        ShowClockOnDisplay();
    }
    SetTimerRunning(Tmerkozesido, Model->clockRuns());
}

void TPelmarform::BoutChanged()
{
    Feed->changed();
}

void TPelmarform::setupBout()
{
    Feed = new BoutFeed([this](bool withStory) { return CaptureBout(*this, withStory); }, this);
    Model->setQuestions({
        .confirmUndo =
            [this] {
                // Return is the Pause key: it must not take a point back.
                return AskQuestion(lang::u(lang::msg::UndoQuestion), lang::u(lang::msg::UndoCaption),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
            },
        .endAfterCount =
            [] {
                // Return is the Pause key: it must not end the bout.
                return AskQuestion(lang::u(lang::msg::EndQuestion), lang::u(lang::msg::EndCaption),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
            },
        .chooseWinner = [] { KOform->exec(); },
    });
    connect(Model, &Bout::storyLine, this, &TPelmarform::AppendStoryLine);
    connect(Model, &Bout::undoLineAdded, this, [this](const QString &line) { CLBUndo->addLine(line); });
    // A horn sounds, and a word for the operator stands, over the clock and counts as they are
    // at that moment.
    connect(Model, &Bout::horn, this, [this](Bout::Horn horn) {
        ShowClock();
        ShowCount();
        (horn == Bout::Horn::Long ? Duda2 : Duda)->play();
    });
    connect(Model, &Bout::decidedNow, this, &TPelmarform::BoutDecidedNow);
    connect(Model, &Bout::notice, this, [this](Bout::Notice notice) {
        ShowClock();
        ShowCount();
        switch (notice) {
        case Bout::Notice::ExtraTime: ShowMessage(lang::say(lang::msg::ExtraTime, LanguageIndex)); break;
        case Bout::Notice::ContestantContinues:
            ShowMessage(lang::say(lang::msg::ContestantContinues, LanguageIndex));
            break;
        case Bout::Notice::ContestantArrived: ShowMessage(lang::say(lang::msg::ContestantArrived, LanguageIndex)); break;
        }
    });
    // Every change: the console first, then everything that follows the bout.
    connect(Model, &Bout::changed, this, [this] {
        ShowBout();
        ShowClock();
        ShowCount();
        ShowPhase();
        BoutChanged();
    });
}

std::array<QPushButton *, 18> TPelmarform::PenaltyButtons() const
{
    std::array<QPushButton *, 18> buttons{};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = this->*PenaltyControls[i].button;
    return buttons;
}

QString TPelmarform::ScorePair() const { return Model->scorePair(); }

} // namespace pelmar
