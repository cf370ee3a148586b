#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::BBtnSkekClick() {}
void TPelmarform::BBtnSpirosClick() {}

} // namespace pelmar
