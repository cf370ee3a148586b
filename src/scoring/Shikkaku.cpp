// Disqualification: the other contestant wins 8 to 0 at once. Only the scoring buttons are
// disabled; the undo list, the display switches and the clock buttons stay as they were.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

void TPelmarform::BBtnSkekClick() { Disqualify(true); }
void TPelmarform::BBtnSpirosClick() { Disqualify(false); }

void TPelmarform::Disqualify(bool shiro)
{
    for (QPushButton *b : PenaltyButtons())
        b->setEnabled(false);
    for (QPushButton *b : {BBtnAO1, BBtnAO2, BBtnAKA1, BBtnAKA2, BBtnSkek, BBtnSpiros})
        b->setEnabled(false);
    (shiro ? Tpiros : Tkek)->start();
    Tmerkozesido->stop();
    ShiroScore = shiro ? 0.0f : 8.0f;
    AkaScore = shiro ? 8.0f : 0.0f;
    // The short forms a disqualification has always written; the next change rewrites them.
    EKek->setText(shiro ? QStringLiteral("00") : QStringLiteral("08"));
    EPiros->setText(shiro ? QStringLiteral("08") : QStringLiteral("00"));
    Duda2->play();
    ShowScoresOnDisplay();
    const QString line =
        lang::pick(shiro ? lang::story::ShiroShikkaku : lang::story::AkaShikkaku, LanguageIndex);
    if (!line.isEmpty())
        AppendStoryLine(Edit2->text() + line + ScorePair());
}

} // namespace pelmar
