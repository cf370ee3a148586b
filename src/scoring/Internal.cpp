#include "app/Pelmar.h"

namespace pelmar {

void TPelmarform::AwardPoints(bool, float) {}
void TPelmarform::WinSequence(bool) {}
void TPelmarform::PenaltyClick(int) {}
void TPelmarform::Disqualify(bool) {}
void TPelmarform::AreaCommand(int) {}
void TPelmarform::SetLanguage(int index) { LanguageIndex = index; }
void TPelmarform::SetDisplaySizeMode(int mode) { DisplaySizeMode = mode; }
bool TPelmarform::SavePrompt() { return true; }
bool TPelmarform::WriteStory(const QString &) { return false; }
bool TPelmarform::eventFilter(QObject *watched, QEvent *event) { return QWidget::eventFilter(watched, event); }

} // namespace pelmar
