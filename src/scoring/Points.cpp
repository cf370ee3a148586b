#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupScoring() {}
void TPelmarform::BBtnAO1Click() {}
void TPelmarform::BBtnAO2Click() {}
void TPelmarform::BBtnAKA1Click() {}
void TPelmarform::BBtnAKA2Click() {}
void TPelmarform::TkekTimer() {}
void TPelmarform::TpirosTimer() {}

} // namespace pelmar
