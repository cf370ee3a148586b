#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::CBdisplayClick() {}
void TPelmarform::FixClick() {}
void TPelmarform::FixFullClick() {}
void TPelmarform::MeretezhetoClick() {}
void TPelmarform::SzinClick() {}

} // namespace pelmar
