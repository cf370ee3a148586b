#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QLineEdit>

namespace pelmar {

void TPelmarform::setupDisplay() {}
void TPelmarform::ShowScoresOnDisplay() {}
void TPelmarform::ShowPenaltyLightsOnDisplay() {}
void TPelmarform::CBInvertClick() {}

void TPelmarform::ShowClockOnDisplay()
{
    if (Display)
        Display->Edit2->setText(Edit2->text());
}

} // namespace pelmar
