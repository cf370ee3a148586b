#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupSound() {}
void TPelmarform::ZADU1A1Click() {}
void TPelmarform::ZADU2B1Click() {}
void TPelmarform::ZADU3C1Click() {}
void TPelmarform::ZADU4D1Click() {}
void TPelmarform::ZADU5E1Click() {}
void TPelmarform::ZADU6F1Click() {}
void TPelmarform::CustomSoundClick() {}
void TPelmarform::CBSChange() {}
void TPelmarform::BitBtn2Click() {}
void TPelmarform::BitBtn3Click() {}

} // namespace pelmar
