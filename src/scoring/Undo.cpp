// Taking a point award back (tick) or giving it again (untick), each confirmed by the operator.
// The undo record is never changed here and no win is tested.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "scoring/ScoreText.h"

#include <QLineEdit>

namespace pelmar {

void TPelmarform::CLBUndoClickCheck()
{
    const int item = CLBUndo->currentRow();
    if (item < 0 || item >= UndoCount)
        return;
    const bool takenBack = CLBUndo->isChecked(item);
    // The scores of a decided bout are its result.
    if (BoutDecided) {
        CLBUndo->setChecked(item, !takenBack);
        return;
    }
    // Return is the Pause key: it must not take a point back.
    if (AskQuestion(lang::u(lang::msg::UndoQuestion), lang::u(lang::msg::UndoCaption),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        CLBUndo->setChecked(item, !takenBack);
        return;
    }
    bool shiroOk = false, akaOk = false;
    const float shiro = ParseScore(EKek->text(), &shiroOk);
    const float aka = ParseScore(EPiros->text(), &akaOk);
    if (!shiroOk || !akaOk) {
        // The award still counts as before, so the tick goes back with it.
        CLBUndo->setChecked(item, !takenBack);
        const QString unreadable = shiroOk ? EPiros->text() : EKek->text();
        ShowError(lang::say(lang::msg::ScoreUnreadable, LanguageIndex).arg(unreadable));
        return;
    }
    const float sign = takenBack ? -1.0f : 1.0f;
    ShiroScore = shiro + sign * ShiroPoints[size_t(item)];
    AkaScore = aka + sign * AkaPoints[size_t(item)];
    EKek->setText(FormatScore(ShiroScore));
    EPiros->setText(FormatScore(AkaScore));
    const QString line = lang::pick(lang::story::Undo, LanguageIndex);
    if (!line.isEmpty())
        AppendStoryLine(Edit2->text() + line);
    ShowScoresOnDisplay();
}

} // namespace pelmar
