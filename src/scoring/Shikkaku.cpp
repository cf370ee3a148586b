// Disqualification: the other contestant wins 8 to 0 at once (the rule is the bout's).

#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::BBtnSkekClick() { Command().disqualify(Contestant::Shiro); }
void TPelmarform::BBtnSpirosClick() { Command().disqualify(Contestant::Aka); }

} // namespace pelmar
