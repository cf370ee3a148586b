#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::BitBtn1Click() {}
void TPelmarform::Time1percTimer() {}

} // namespace pelmar
