#pragma once

#include "app/Pelmar.h"
#include "match/Ido.h"
#include "platform/Controls.h"

#include <QPushButton>

namespace pelmar::kit {

// The bout the board pictures and their tests share: a 3:00 bout ("3 pont") 37 seconds in,
// the clock still running, SHIRO 1,5 with J-1 and J-2, AKA 1,0 with K-1.
inline void PlayMidBout(TPelmarform &f)
{
    f.rgTipus->setItemIndex(1);
    FIdo->BBtnOkClick();
    f.BBtnStartClick();
    for (int i = 0; i < 37; ++i)
        f.TmerkozesidoTimer();
    f.BBtnAO2->click();
    f.BBtnAO1->click();
    f.BBtnAKA2->click();
    f.BBtnB1->click();
    f.BBtnBP20->click();
}

} // namespace pelmar::kit
