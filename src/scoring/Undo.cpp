#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::CLBUndoClickCheck() {}

} // namespace pelmar
