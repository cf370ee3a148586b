// The match story: lines are only ever appended; the memo's modified flag tells whether the
// story changed since it was last saved or loaded.

#include "app/Pelmar.h"

#include <QPlainTextEdit>

namespace pelmar {

void TPelmarform::setupRecord() {}

void TPelmarform::AppendStoryLine(const QString &line)
{
    Memo1->appendPlainText(line);
    Memo1->document()->setModified(true);
}

} // namespace pelmar
