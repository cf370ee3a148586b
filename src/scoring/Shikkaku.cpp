// Disqualification: the other contestant wins 8 to 0 at once. The bout is decided: the clock,
// the counts and the undo list stop with it; the display switches stay as they were.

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
    if (BoutDecided)
        return;
    // Final until Reset: neither the clock (Pause) nor the undo list may change it afterwards.
    DecideBout(Decision::Shikkaku, shiro ? Contestant::Aka : Contestant::Shiro);
    (shiro ? Tpiros : Tkek)->start();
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
