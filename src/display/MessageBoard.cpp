#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::bssreUziChange() {}
void TPelmarform::bsssbUziClick() {}

} // namespace pelmar
