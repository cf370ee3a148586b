/*
 * Defines the form's click handlers with empty bodies, so calling one changes nothing.
 */
#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::UjClick() {}
void TPelmarform::MegnyitasClick() {}
void TPelmarform::MentClick() {}
void TPelmarform::MentMNClick() {}
void TPelmarform::NyomtatoBClick() {}
void TPelmarform::NyomtatasClick() {}
void TPelmarform::KilepesClick() {}

} // namespace pelmar
