// The penalty buttons. The rows' rules (steps 1 and 2 record, step 3 ends the bout for the other
// contestant) are the bout's; a button's state after the click is what the operator asked for.

#include "app/Pelmar.h"

#include "display/PenaltyTable.h"

#include <QPushButton>

namespace pelmar {

void TPelmarform::PenaltyClick(int index)
{
    QPushButton *button = this->*PenaltyControls[size_t(index)].button;
    // A refused click leaves the button as the bout has it.
    if (Command().penalty(index, button->isChecked()) != Bout::Refusal::None)
        button->setChecked(Model->penalties()[size_t(index)]);
}

void TPelmarform::BBtnB0Click() { PenaltyClick(0); }
void TPelmarform::BBtnB1Click() { PenaltyClick(1); }
void TPelmarform::BBtnB3Click() { PenaltyClick(2); }
void TPelmarform::BBtnB20Click() { PenaltyClick(3); }
void TPelmarform::BBtnB21Click() { PenaltyClick(4); }
void TPelmarform::BBtnB23Click() { PenaltyClick(5); }
void TPelmarform::BBtnSM1Click() { PenaltyClick(6); }
void TPelmarform::BBtnSM2Click() { PenaltyClick(7); }
void TPelmarform::BBtnSM3Click() { PenaltyClick(8); }
void TPelmarform::BBtnBP0Click() { PenaltyClick(9); }
void TPelmarform::BBtnBP1Click() { PenaltyClick(10); }
void TPelmarform::BBtnBP3Click() { PenaltyClick(11); }
void TPelmarform::BBtnBP20Click() { PenaltyClick(12); }
void TPelmarform::BBtnBP21Click() { PenaltyClick(13); }
void TPelmarform::BBtnBP23Click() { PenaltyClick(14); }
void TPelmarform::BBtnPM1Click() { PenaltyClick(15); }
void TPelmarform::BBtnPM2Click() { PenaltyClick(16); }
void TPelmarform::BBtnPM3Click() { PenaltyClick(17); }

} // namespace pelmar
