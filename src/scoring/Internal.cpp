#include "app/Pelmar.h"

namespace pelmar {

bool TPelmarform::SavePrompt() { return true; }
bool TPelmarform::WriteStory(const QString &) { return false; }

} // namespace pelmar
