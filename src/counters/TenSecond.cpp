#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupCounters() {}
void TPelmarform::BBtn10mpClick() {}
void TPelmarform::T10mpTimer() {}
void TPelmarform::TimerPieTimer() {}

} // namespace pelmar
