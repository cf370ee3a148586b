#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::setupAids() {}
void TPelmarform::BBtnServiceClick() {}
void TPelmarform::SzervizClick() {}
void TPelmarform::LeirasClick() {}
void TPelmarform::TonboltClick() {}
void TPelmarform::NevjegyClick() {}
void TPelmarform::BillentyuzetClick() {}
void TPelmarform::TBillTimer() {}

} // namespace pelmar
