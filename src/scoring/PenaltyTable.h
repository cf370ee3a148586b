#pragma once
// The eighteen penalty buttons as one table: per contestant three rows (J, K, M) of three
// steps. A row's steps are three consecutive entries, step 1 first, so the step-1 entry of
// entry i is at i - (step - 1). The order is that of TPelmarform::PenaltyButtons().

#include "app/Pelmar.h"
#include "display/Kijelzo.h"

#include <array>

class QPushButton;

namespace pelmar {

struct PenaltyStep {
    QPushButton *TPelmarform::*button;
    void (TPelmarform::*handler)();
    bool shiro; // whose penalty: SHIRO's, else AKA's
    int row;    // 0 J, 1 K, 2 M
    int step;   // 1, 2 or 3
    QColor TDisplay::*indicator;
    // Steps 1 and 2: the line when marked. Step 3: the line before the winner's suffix
    // (" nyert //" ...), which follows the language.
    const char *text;
    const char *releaseText; // steps 1 and 2: after the undo word when released; none for step 3
};

inline constexpr std::array<PenaltyStep, 18> PenaltyTable{{
    {&TPelmarform::BBtnB0, &TPelmarform::BBtnB0Click, true, 0, 1, &TDisplay::EC1W, " SHIRO-> J-1 //",
     "J-1 //"},
    {&TPelmarform::BBtnB1, &TPelmarform::BBtnB1Click, true, 0, 2, &TDisplay::EC1K, " SHIRO-> J-2 //",
     "J-2 //"},
    {&TPelmarform::BBtnB3, &TPelmarform::BBtnB3Click, true, 0, 3, &TDisplay::EC1H, " SHIRO-> J-3, AKA",
     nullptr},
    {&TPelmarform::BBtnB20, &TPelmarform::BBtnB20Click, true, 1, 1, &TDisplay::EC2W, " SHIRO-> K-1 //",
     "K-1 //"},
    {&TPelmarform::BBtnB21, &TPelmarform::BBtnB21Click, true, 1, 2, &TDisplay::EC2K, " SHIRO-> K-2 //",
     "K-2 //"},
    {&TPelmarform::BBtnB23, &TPelmarform::BBtnB23Click, true, 1, 3, &TDisplay::EC2H, " SHIRO-> K-3, AKA",
     nullptr},
    {&TPelmarform::BBtnSM1, &TPelmarform::BBtnSM1Click, true, 2, 1, &TDisplay::eM1, " SHIRO-> M-1 //",
     "M-1 //"},
    {&TPelmarform::BBtnSM2, &TPelmarform::BBtnSM2Click, true, 2, 2, &TDisplay::eM2, " SHIRO-> M-2 //",
     "M-2 //"},
    {&TPelmarform::BBtnSM3, &TPelmarform::BBtnSM3Click, true, 2, 3, &TDisplay::eM3, " SHIRO-> M-3, AKA",
     nullptr},
    {&TPelmarform::BBtnBP0, &TPelmarform::BBtnBP0Click, false, 0, 1, &TDisplay::EPC1W, " AKA-> J-1 //",
     "J-1 //"},
    {&TPelmarform::BBtnBP1, &TPelmarform::BBtnBP1Click, false, 0, 2, &TDisplay::EPC1K, " AKA-> J-2 //",
     "J-2 //"},
    {&TPelmarform::BBtnBP3, &TPelmarform::BBtnBP3Click, false, 0, 3, &TDisplay::EPC1H, " AKA-> J-3, SHIRO",
     nullptr},
    {&TPelmarform::BBtnBP20, &TPelmarform::BBtnBP20Click, false, 1, 1, &TDisplay::EPC2W, " AKA-> K-1 //",
     "K-1 //"},
    {&TPelmarform::BBtnBP21, &TPelmarform::BBtnBP21Click, false, 1, 2, &TDisplay::EPC2K, " AKA-> K-2 //",
     "K-2 //"},
    {&TPelmarform::BBtnBP23, &TPelmarform::BBtnBP23Click, false, 1, 3, &TDisplay::EPC2H, " AKA-> K-3, SHIRO",
     nullptr},
    {&TPelmarform::BBtnPM1, &TPelmarform::BBtnPM1Click, false, 2, 1, &TDisplay::eMP1, " AKA-> M-1 //",
     "M-1 //"},
    {&TPelmarform::BBtnPM2, &TPelmarform::BBtnPM2Click, false, 2, 2, &TDisplay::eMP2, " AKA-> M-2 //",
     "M-2 //"},
    {&TPelmarform::BBtnPM3, &TPelmarform::BBtnPM3Click, false, 2, 3, &TDisplay::eMP3, " AKA-> M-3, SHIRO",
     nullptr},
}};

// The step procedures find a row's other steps by position; keep the table in that shape.
consteval bool PenaltyTableIsInRowOrder()
{
    for (int i = 0; i < int(PenaltyTable.size()); ++i) {
        const PenaltyStep &p = PenaltyTable[size_t(i)];
        if (p.shiro != (i < 9) || p.row != (i / 3) % 3 || p.step != i % 3 + 1)
            return false;
        if (p.text == nullptr || (p.step == 3) != (p.releaseText == nullptr))
            return false;
    }
    return true;
}
static_assert(PenaltyTableIsInRowOrder());

} // namespace pelmar
