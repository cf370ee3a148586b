#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupClock() {}
void TPelmarform::BBtnStartClick() {}
void TPelmarform::BBtnPauseClick() {}
void TPelmarform::BBtnResetClick() {}
void TPelmarform::TmerkozesidoTimer() {}
void TPelmarform::IdoClick() {}
void TPelmarform::CBTChange() {}

} // namespace pelmar
