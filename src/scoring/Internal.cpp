#include "app/Pelmar.h"

namespace pelmar {


} // namespace pelmar
