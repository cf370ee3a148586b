/*
 * Defines four TPelmarform members with empty bodies, so calling them changes nothing.
 */
#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupLanguage() {}
void TPelmarform::MagyarClick() {}
void TPelmarform::AngolClick() {}
void TPelmarform::NemetClick() {}

} // namespace pelmar
