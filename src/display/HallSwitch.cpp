// The display menu's hall layout item: the board paints itself scaled for a hall, or keeps
// its fixed layout. The choice is remembered in Settings.ini.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"

#include <QAction>

namespace pelmar {

void TPelmarform::CsarnokNezetClick()
{
    HallLayout = CsarnokNezet->isChecked();
    SettingChanged();
    if (Display)
        Display->SetHallLayout(HallLayout);
}

} // namespace pelmar
