// Point awards and the win rule, the win sequence and the winner's blink; setupScoring wires
// every scoring control of the console.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "scoring/PenaltyTable.h"
#include "scoring/ScoreText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

// The four point buttons. Story and undo texts count half points and are the same in every
// language; AKA's have a blank before the "p".
struct PointAward {
    QPushButton *TPelmarform::*button;
    void (TPelmarform::*handler)();
    bool shiro;
    float value;
    const char *storyText;
    const char *undoText;
};

constexpr PointAward PointAwards[] = {
    {&TPelmarform::BBtnAO1, &TPelmarform::BBtnAO1Click, true, 0.5f, " -> SHIRO +1p //", " -> SHIRO +1p"},
    {&TPelmarform::BBtnAO2, &TPelmarform::BBtnAO2Click, true, 1.0f, " -> SHIRO +2p //", " -> SHIRO +2p"},
    {&TPelmarform::BBtnAKA1, &TPelmarform::BBtnAKA1Click, false, 0.5f, " -> AKA +1 p //", " -> AKA +1 p"},
    {&TPelmarform::BBtnAKA2, &TPelmarform::BBtnAKA2Click, false, 1.0f, " -> AKA +2 p //", " -> AKA +2 p"},
};

const PointAward &awardOf(bool shiro, float value)
{
    for (const PointAward &a : PointAwards)
        if (a.shiro == shiro && a.value == value)
            return a;
    Q_UNREACHABLE();
}

} // namespace

void TPelmarform::setupScoring()
{
    for (const PointAward &a : PointAwards)
        connect(this->*a.button, &QPushButton::clicked, this, a.handler);
    for (const PenaltyStep &p : PenaltyTable)
        connect(this->*p.button, &QPushButton::clicked, this, p.handler);
    connect(BBtnSkek, &QPushButton::clicked, this, &TPelmarform::BBtnSkekClick);
    connect(BBtnSpiros, &QPushButton::clicked, this, &TPelmarform::BBtnSpirosClick);
    connect(CLBUndo, &TCheckListBox::clickCheck, this, &TPelmarform::CLBUndoClickCheck);
    connect(Tkek, &QTimer::timeout, this, &TPelmarform::TkekTimer);
    connect(Tpiros, &QTimer::timeout, this, &TPelmarform::TpirosTimer);
}

void TPelmarform::BBtnAO1Click() { AwardPoints(true, 0.5f); }
void TPelmarform::BBtnAO2Click() { AwardPoints(true, 1.0f); }
void TPelmarform::BBtnAKA1Click() { AwardPoints(false, 0.5f); }
void TPelmarform::BBtnAKA2Click() { AwardPoints(false, 1.0f); }

void TPelmarform::AwardPoints(bool shiro, float value)
{
    if (BoutDecided)
        return;
    // Every award needs its undo entry; past the record's end the award is refused outright
    // so that the list and the record stay in step.
    if (UndoCount >= UndoCapacity) {
        ShowError(lang::say(lang::msg::UndoListFull, LanguageIndex).arg(UndoCapacity));
        return;
    }
    QLineEdit *own = shiro ? EKek : EPiros;
    QLineEdit *other = shiro ? EPiros : EKek;
    // The other score is read too: the lead is measured against what the console shows, which
    // the numeric copies may lag behind (Start zeroes them and keeps the texts).
    bool ownOk = false, otherOk = false;
    const float ownBefore = ParseScore(own->text(), &ownOk);
    const float otherScore = ParseScore(other->text(), &otherOk);
    if (!ownOk || !otherOk) {
        const QString unreadable = ownOk ? other->text() : own->text();
        ShowError(lang::say(lang::msg::ScoreUnreadable, LanguageIndex).arg(unreadable));
        return;
    }
    float &ownScore = shiro ? ShiroScore : AkaScore;
    (shiro ? AkaScore : ShiroScore) = otherScore;
    ownScore = ownBefore + value;
    own->setText(FormatScore(ownScore));

    const PointAward &award = awardOf(shiro, value);
    const QString clock = Edit2->text();
    AppendStoryLine(clock + QLatin1String(award.storyText) + ScorePair());
    CLBUndo->addLine(clock + QLatin1String(award.undoText));
    ShiroPoints[size_t(UndoCount)] = shiro ? value : 0.0f;
    AkaPoints[size_t(UndoCount)] = shiro ? 0.0f : value;
    UndoCodes[size_t(UndoCount)] = 0;
    ++UndoCount;

    const float target = rgTipus->itemIndex() == 1 ? 3.0f : 1.0f;
    if (ExtensionGranted || ownScore - otherScore >= 8.0f || ownScore == target || ownScore == target + 0.5f)
        WinSequence(shiro);
    ShowScoresOnDisplay();
}

void TPelmarform::WinSequence(bool shiro)
{
    Tmerkozesido->stop();
    (shiro ? Tkek : Tpiros)->start();
    DisableBoutControls();
    DecideBout(Decision::Points, shiro ? Contestant::Shiro : Contestant::Aka);
    const QString line = lang::pick(shiro ? lang::story::ShiroWins : lang::story::AkaWins, LanguageIndex);
    if (line.isEmpty())
        return;
    AppendStoryLine(Edit2->text() + line);
    Duda2->play();
}

// The winner's score blinks on both screens until Reset.
void TPelmarform::TkekTimer()
{
    EKek->setVisible(EKek->isHidden());
    ShowScoresOnDisplay();
}

void TPelmarform::TpirosTimer()
{
    EPiros->setVisible(EPiros->isHidden());
    ShowScoresOnDisplay();
}

} // namespace pelmar
