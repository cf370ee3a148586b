#pragma once
// The console's side of the penalty steps (bout/Penalties.h): each step's button, its handler,
// the board's indicator for it and the lamp that shows that indicator while the sides are as
// usual, in the same order. With the sides swapped, the lamp of entry i shows the indicator of
// entry (i + 9) % 18: the other contestant's same row and step.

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
    TShape *TDisplay::*lamp;
};

inline constexpr std::array<PenaltyControl, PenaltyCount> PenaltyControls{{
    {&TPelmarform::BBtnB0, &TPelmarform::BBtnB0Click, &TDisplay::EC1W, &TDisplay::E1},
    {&TPelmarform::BBtnB1, &TPelmarform::BBtnB1Click, &TDisplay::EC1K, &TDisplay::E2},
    {&TPelmarform::BBtnB3, &TPelmarform::BBtnB3Click, &TDisplay::EC1H, &TDisplay::E4},
    {&TPelmarform::BBtnB20, &TPelmarform::BBtnB20Click, &TDisplay::EC2W, &TDisplay::E5},
    {&TPelmarform::BBtnB21, &TPelmarform::BBtnB21Click, &TDisplay::EC2K, &TDisplay::E6},
    {&TPelmarform::BBtnB23, &TPelmarform::BBtnB23Click, &TDisplay::EC2H, &TDisplay::E8},
    {&TPelmarform::BBtnSM1, &TPelmarform::BBtnSM1Click, &TDisplay::eM1, &TDisplay::sM1},
    {&TPelmarform::BBtnSM2, &TPelmarform::BBtnSM2Click, &TDisplay::eM2, &TDisplay::sM2},
    {&TPelmarform::BBtnSM3, &TPelmarform::BBtnSM3Click, &TDisplay::eM3, &TDisplay::sM3},
    {&TPelmarform::BBtnBP0, &TPelmarform::BBtnBP0Click, &TDisplay::EPC1W, &TDisplay::EP1},
    {&TPelmarform::BBtnBP1, &TPelmarform::BBtnBP1Click, &TDisplay::EPC1K, &TDisplay::EP2},
    {&TPelmarform::BBtnBP3, &TPelmarform::BBtnBP3Click, &TDisplay::EPC1H, &TDisplay::EP4},
    {&TPelmarform::BBtnBP20, &TPelmarform::BBtnBP20Click, &TDisplay::EPC2W, &TDisplay::EP5},
    {&TPelmarform::BBtnBP21, &TPelmarform::BBtnBP21Click, &TDisplay::EPC2K, &TDisplay::EP6},
    {&TPelmarform::BBtnBP23, &TPelmarform::BBtnBP23Click, &TDisplay::EPC2H, &TDisplay::EP8},
    {&TPelmarform::BBtnPM1, &TPelmarform::BBtnPM1Click, &TDisplay::eMP1, &TDisplay::sMP1},
    {&TPelmarform::BBtnPM2, &TPelmarform::BBtnPM2Click, &TDisplay::eMP2, &TDisplay::sMP2},
    {&TPelmarform::BBtnPM3, &TPelmarform::BBtnPM3Click, &TDisplay::eMP3, &TDisplay::sMP3},
}};

} // namespace pelmar
