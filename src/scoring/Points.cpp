// The point buttons, the winner's blink, and the console's view of the bout's scores and
// penalties; setupScoring wires every scoring control of the console to the bout.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "display/PenaltyTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

// Wires the controls once; a second call would connect them again and run each handler twice per
// click.
void TPelmarform::setupScoring()
{
    const std::pair<QPushButton *, void (TPelmarform::*)()> points[] = {
        {BBtnAO1, &TPelmarform::BBtnAO1Click},
        {BBtnAO2, &TPelmarform::BBtnAO2Click},
        {BBtnAKA1, &TPelmarform::BBtnAKA1Click},
        {BBtnAKA2, &TPelmarform::BBtnAKA2Click},
    };
    for (const auto &[button, handler] : points)
        connect(button, &QPushButton::clicked, this, handler);
    for (const PenaltyControl &p : PenaltyControls)
        connect(this->*p.button, &QPushButton::clicked, this, p.handler);
    connect(BBtnSkek, &QPushButton::clicked, this, &TPelmarform::BBtnSkekClick);
    connect(BBtnSpiros, &QPushButton::clicked, this, &TPelmarform::BBtnSpirosClick);
    connect(CLBUndo, &TCheckListBox::clickCheck, this, &TPelmarform::CLBUndoClickCheck);
    connect(Tkek, &QTimer::timeout, this, &TPelmarform::TkekTimer);
    connect(Tpiros, &QTimer::timeout, this, &TPelmarform::TpirosTimer);
}

void TPelmarform::BBtnAO1Click() { AwardPoints(true, 1); }
void TPelmarform::BBtnAO2Click() { AwardPoints(true, 2); }
void TPelmarform::BBtnAKA1Click() { AwardPoints(false, 1); }
void TPelmarform::BBtnAKA2Click() { AwardPoints(false, 2); }

// The amount is in half points, so 2 is a full point. A full undo list is the one refusal that
// gets a message here; after others the scores simply stay as they were.
void TPelmarform::AwardPoints(bool shiro, int halves)
{
    if (Command().award(shiro ? Contestant::Shiro : Contestant::Aka, halves) == Bout::Refusal::UndoFull)
        ShowError(lang::say(lang::msg::UndoListFull, LanguageIndex).arg(UndoCapacity));
}

// Copies the bout's state to the controls, one way. Setting a button's check from code emits no
// clicked(), the signal the slots hang on, so this does not feed back into the bout.
void TPelmarform::ShowBout()
{
    EKek->setText(Model->shiro().text());
    EPiros->setText(Model->aka().text());
    const auto &marked = Model->penalties();
    for (size_t i = 0; i < PenaltyControls.size(); ++i) {
        (this->*PenaltyControls[i].button)->setChecked(marked[i]);
        // The board may be absent; the console's own buttons are set all the same.
        if (Display)
            Display->*PenaltyControls[i].indicator = marked[i] ? QColor(Qt::black) : QColor(Qt::white);
    }
    const auto &undo = Model->undoEntries();
    // Stops at the shorter of the bout's record and the list, as no rows are added here.
    for (int row = 0; row < undo.size() && row < CLBUndo->count(); ++row)
        CLBUndo->setChecked(row, undo[row].takenBack);
    ShowPenaltyLightsOnDisplay();
    ShowScoresOnDisplay();
}

// The winner's score blinks on both screens until Reset.
void TPelmarform::TkekTimer()
{
    // isHidden() is the field's own flag. isVisible() would also be false while the whole window
    // is hidden, and the blink would then stop alternating.
    EKek->setVisible(EKek->isHidden());
    ShowScoresOnDisplay();
    BoutChanged();
}

void TPelmarform::TpirosTimer()
{
    EPiros->setVisible(EPiros->isHidden());
    ShowScoresOnDisplay();
    BoutChanged();
}

} // namespace pelmar
