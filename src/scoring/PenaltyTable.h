/*
 * Ties the bout's penalty steps to the console and the board by one constant table of member
 * pointers, so that code holding a step's index reaches its button, its click slot and its light.
 * The table holds no widgets: a pointer is applied to a form or a display at the moment of use.
 * setupScoring connects the slots from it, PenaltyClick finds the button to put back, and ShowBout
 * paints buttons and lights from the bout's marks.
 */
#pragma once
// The console's side of the penalty steps (bout/Penalties.h): each step's button, its handler
// and the board indicator it lights, in the same order.

#include "app/Pelmar.h"
#include "bout/Penalties.h"
#include "display/Kijelzo.h"

#include <array>

class QPushButton;

namespace pelmar {

struct PenaltyControl {
    QPushButton *TPelmarform::*button;
    void (TPelmarform::*handler)();
    QColor TDisplay::*indicator;
};

// The position here is the step's index in the bout, and the slot repeats it: row 3 is BBtnB20,
// whose slot calls PenaltyClick(3). A row moved here needs the number in its slot changed too.
// Missing rows would still compile and leave null pointers at the end.
inline constexpr std::array<PenaltyControl, PenaltyCount> PenaltyControls{{
    {&TPelmarform::BBtnB0, &TPelmarform::BBtnB0Click, &TDisplay::EC1W},
    {&TPelmarform::BBtnB1, &TPelmarform::BBtnB1Click, &TDisplay::EC1K},
    {&TPelmarform::BBtnB3, &TPelmarform::BBtnB3Click, &TDisplay::EC1H},
    {&TPelmarform::BBtnB20, &TPelmarform::BBtnB20Click, &TDisplay::EC2W},
    {&TPelmarform::BBtnB21, &TPelmarform::BBtnB21Click, &TDisplay::EC2K},
    {&TPelmarform::BBtnB23, &TPelmarform::BBtnB23Click, &TDisplay::EC2H},
    {&TPelmarform::BBtnSM1, &TPelmarform::BBtnSM1Click, &TDisplay::eM1},
    {&TPelmarform::BBtnSM2, &TPelmarform::BBtnSM2Click, &TDisplay::eM2},
    {&TPelmarform::BBtnSM3, &TPelmarform::BBtnSM3Click, &TDisplay::eM3},
    {&TPelmarform::BBtnBP0, &TPelmarform::BBtnBP0Click, &TDisplay::EPC1W},
    {&TPelmarform::BBtnBP1, &TPelmarform::BBtnBP1Click, &TDisplay::EPC1K},
    {&TPelmarform::BBtnBP3, &TPelmarform::BBtnBP3Click, &TDisplay::EPC1H},
    {&TPelmarform::BBtnBP20, &TPelmarform::BBtnBP20Click, &TDisplay::EPC2W},
    {&TPelmarform::BBtnBP21, &TPelmarform::BBtnBP21Click, &TDisplay::EPC2K},
    {&TPelmarform::BBtnBP23, &TPelmarform::BBtnBP23Click, &TDisplay::EPC2H},
    {&TPelmarform::BBtnPM1, &TPelmarform::BBtnPM1Click, &TDisplay::eMP1},
    {&TPelmarform::BBtnPM2, &TPelmarform::BBtnPM2Click, &TDisplay::eMP2},
    {&TPelmarform::BBtnPM3, &TPelmarform::BBtnPM3Click, &TDisplay::eMP3},
}};

} // namespace pelmar
