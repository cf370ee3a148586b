// The enabled sets shared by every Part that starts or ends a bout, and the clock text.

#include "app/Pelmar.h"

#include "platform/Controls.h"
#include "platform/PreciseTimer.h"
#include "results/ResultRecorder.h"
#include "display/PenaltyTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

void TPelmarform::DisableBoutControls()
{
    for (QPushButton *b : PenaltyButtons())
        b->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{BBtnAO1, BBtnAO2, BBtnAKA1, BBtnAKA2, BBtnSkek, BBtnSpiros, rgTipus,
                                                       BBtnStart, BBtnPause, CBT, CBdisplay, CBInvert, CBPont, CBnev,
                                                       BBtnUndo, BBtnH, CLBUndo})
        w->setEnabled(false);
}

void TPelmarform::EnableBoutControls()
{
    // Penalties given stay given (across the extension too): the buttons show the bout's.
    const auto buttons = PenaltyButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setEnabled(true);
        buttons[i]->setChecked(Model->penalties()[i]);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{BBtnAO1, BBtnAO2, BBtnAKA1, BBtnAKA2, BBtnSkek, BBtnSpiros, BBtnPause,
                                                       BBtnReset, CBPont, CBnev, BBtnUndo, CBdisplay, CBInvert, CLBUndo})
        w->setEnabled(true);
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
    // A win on points or by a third penalty step locks the display switches too.
    if (Model->how() == Decision::Points || Model->how() == Decision::Penalty)
        DisableBoutControls();
    // Nothing of the bout may tick on: a clock or a count left running would write lines
    // under the result and sound horns nobody asked for.
    Tmerkozesido->stop();
    T10mp->stop();
    TimerPie->stop();
    Pie1->setAngles(89, 90);
    // Everything a bout ends with, less the display switches, which stay as the decision left
    // them; then the end and the ten-second count, which would otherwise outlive the bout.
    const bool display = CBdisplay->isEnabled(), invert = CBInvert->isEnabled();
    DisableBoutControls();
    CBdisplay->setEnabled(display);
    CBInvert->setEnabled(invert);
    BBtnVege->setEnabled(false);
    BBtn10mp->setEnabled(false);
    BBtnReset->setEnabled(true);
    CardBoutDecided();
    // In the results file before the decision shows; the closing story lines update it.
    if (Results)
        Results->Decided();
}

bool TPelmarform::BoutUnderWay() const { return Model->underWay(); }

void TPelmarform::SetClockText(const QString &text)
{
    Edit2->setText(text);
    Model->setClockShown(text);
    ShowClockOnDisplay();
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
