#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupEndOfBout() {}
void TPelmarform::BBtnVegeClick() {}
void TPelmarform::BBtnHClick() {}

} // namespace pelmar
