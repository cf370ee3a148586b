#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupLook() {}

} // namespace pelmar
