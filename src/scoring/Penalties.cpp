#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::BBtnB0Click() {}
void TPelmarform::BBtnB1Click() {}
void TPelmarform::BBtnB3Click() {}
void TPelmarform::BBtnB20Click() {}
void TPelmarform::BBtnB21Click() {}
void TPelmarform::BBtnB23Click() {}
void TPelmarform::BBtnSM1Click() {}
void TPelmarform::BBtnSM2Click() {}
void TPelmarform::BBtnSM3Click() {}
void TPelmarform::BBtnBP0Click() {}
void TPelmarform::BBtnBP1Click() {}
void TPelmarform::BBtnBP3Click() {}
void TPelmarform::BBtnBP20Click() {}
void TPelmarform::BBtnBP21Click() {}
void TPelmarform::BBtnBP23Click() {}
void TPelmarform::BBtnPM1Click() {}
void TPelmarform::BBtnPM2Click() {}
void TPelmarform::BBtnPM3Click() {}

} // namespace pelmar
