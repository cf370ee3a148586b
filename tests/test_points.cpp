/*
 * Clicks the award buttons of the console's form and compares what follows with expected texts:
 * score fields, public display, story lines, undo list, model entries, timers and the horn count.
 * The fixture supplies the form as f and helpers that start a bout and set scores; startBout comes
 * first because an award needs a running bout. An award writes its own line and undo item before
 * the win is judged, so the tests count story lines from a point taken before the click. The last
 * cases end bouts with the horn's player closed, by points, by penalty and by Shikkaku.
 */
#include "ScoringFixture.h"

using namespace pelmar;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::ScoringTest;

namespace {

// ---- The win rule, with the lines and the horn it gives ----------------------------------------

struct WinCase {
    const char *name;
    int boutType; // 0 "1 pont", 1 "3 pont"
    bool extension;
    const char *shiro, *aka; // score texts before the award
    // A pointer to member, so the table can name a button before a form exists; the test applies
    // it to f at run time.
    QPushButton *TPelmarform::*button;
    // The other contestant's text is expected to stay as it was before the award.
    const char *after; // the scorer's text after it
    int language;
    const char *winLine; // null: the bout goes on; empty: won, but no line and no horn
};

// GoogleTest finds this through the argument's namespace and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const WinCase &c, std::ostream *os) { *os << c.name; }

// The first button of a side adds 0,5 and the second 1,0. A bout is won when the award lifts the
// scorer from below the target to it or past it (2,5 + 1,0 = 3,5 against 3), when the lead reaches
// 8 (10,0 to 2,0, but not 9,5 to 2,0), or by the first award in an extension, even from 0,0 to 2,0
// behind. A score already above the target does not win again: 2,0 + 0,5 in a "1 pont" bout goes
// on.
const WinCase WinCases[] = {
    {"OnePontFirstHalf", 0, false, "0,0", "0,0", &TPelmarform::BBtnAO1, "0,5", 0, nullptr},
    {"OnePontSecondHalf", 0, false, "0,5", "0,0", &TPelmarform::BBtnAO1, "1,0", 0, " -> Vége SHIRO nyert"},
    {"OnePontHalfThenFull", 0, false, "0,5", "0,0", &TPelmarform::BBtnAO2, "1,5", 1, " -> End SHIRO won"},
    {"OnePontFullAfterReset", 0, false, "00", "00", &TPelmarform::BBtnAKA2, "1,0", 2,
     " -> Ende AKA hat gewonoen"},
    {"OnePontAboveTargetGoesOn", 0, false, "0,0", "2,0", &TPelmarform::BBtnAKA1, "2,5", 0, nullptr},
    {"ThreePont25Plus05", 1, false, "2,5", "1,0", &TPelmarform::BBtnAO1, "3,0", 1, " -> End SHIRO won"},
    {"ThreePont25Plus1", 1, false, "1,0", "2,5", &TPelmarform::BBtnAKA2, "3,5", 0, " -> Vége AKA nyert"},
    {"ThreePont20Plus1", 1, false, "2,0", "0,0", &TPelmarform::BBtnAO2, "3,0", 2,
     " -> Ende SHIRO hat gewonoen"},
    {"ThreePont20Plus05", 1, false, "0,0", "2,0", &TPelmarform::BBtnAKA1, "2,5", 0, nullptr},
    {"LeadOf8", 1, false, "9,5", "2,0", &TPelmarform::BBtnAO1, "10,0", 1, " -> End SHIRO won"},
    {"LeadOf7AndAHalf", 1, false, "9,0", "2,0", &TPelmarform::BBtnAO1, "9,5", 1, nullptr},
    {"AkaLeadOf8", 0, false, "4,0", "11,5", &TPelmarform::BBtnAKA1, "12,0", 1, " -> End AKA won"},
    {"ExtensionFirstPoint", 1, true, "0,0", "0,0", &TPelmarform::BBtnAKA1, "0,5", 1, " -> End AKA won"},
    {"ExtensionFromBehind", 1, true, "2,0", "0,0", &TPelmarform::BBtnAKA1, "0,5", 0, " -> Vége AKA nyert"},
    {"UnknownLanguageWinsSilently", 0, false, "0,5", "0,0", &TPelmarform::BBtnAO1, "1,0", 5, ""},
};

class WinRule : public ScoringTest, public ::testing::WithParamInterface<WinCase> {};

// One click is checked in three stages: scores, the award's own traces, then what a win switches
// off or what a continuing bout leaves on.
TEST_P(WinRule, DecidesTheBoutAndWritesTheUndoEntryFirst)
{
    const WinCase &c = GetParam();
    startBout(c.boutType);
    f->LanguageIndex = c.language;
    f->Model->setExtensionGranted(c.extension);
    setScores(QString::fromUtf8(c.shiro), QString::fromUtf8(c.aka));
    const bool shiro = c.button == &TPelmarform::BBtnAO1 || c.button == &TPelmarform::BBtnAO2;
    const QString shiroAfter = shiro ? QString::fromUtf8(c.after) : QString::fromUtf8(c.shiro);
    const QString akaAfter = shiro ? QString::fromUtf8(c.aka) : QString::fromUtf8(c.after);
    // Starting the bout may have written lines already, so the award's line is looked for at this
    // index and not at a fixed one.
    const int linesBefore = int(story().size());

    (f->*c.button)->click();

    EXPECT_EQ(f->EKek->text(), shiroAfter);
    EXPECT_EQ(f->EPiros->text(), akaAfter);
    expectDisplayScores(shiroAfter, akaAfter);
    // The award's line, undo item and entry come whether or not it won.
    const QStringList lines = story();
    const bool won = c.winLine != nullptr;
    const bool withLine = won && *c.winLine;
    // Must be an ASSERT: the at() below would run out of range if the line were absent.
    ASSERT_EQ(int(lines.size()), linesBefore + 1 + (withLine ? 1 : 0));
    const QString awardLine = lines.at(linesBefore);
    EXPECT_TRUE(awardLine.startsWith(clock())) << awardLine.toStdString();
    // Story lines give AKA's score first. In ThreePont25Plus1 AKA goes from 2,5 to 3,5 against
    // 1,0, so the line ends in "3,5:1,0".
    EXPECT_TRUE(awardLine.endsWith(akaAfter + QLatin1Char(':') + shiroAfter)) << awardLine.toStdString();
    ASSERT_EQ(f->CLBUndo->count(), 1);
    EXPECT_EQ(pelmar::test::undoCount(f), 1);
    EXPECT_FALSE(f->CLBUndo->isChecked(0));

    EXPECT_EQ(f->Tmerkozesido->isActive(), !won);
    // Just the winner's blink timer may run, and neither while the bout goes on.
    EXPECT_EQ(f->Tkek->isActive(), won && shiro);
    EXPECT_EQ(f->Tpiros->isActive(), won && !shiro);
    EXPECT_EQ(horns, withLine ? 1 : 0);
    if (withLine)
        EXPECT_EQ(lines.constLast(), clock() + QString::fromUtf8(c.winLine));
    if (won) {
        expectScoringDisabled();
        EXPECT_FALSE(f->CLBUndo->isEnabled());
        EXPECT_FALSE(f->BBtnStart->isEnabled());
        EXPECT_FALSE(f->BBtnPause->isEnabled());
        EXPECT_FALSE(f->rgTipus->isEnabled());
    } else {
        EXPECT_TRUE(f->BBtnAO1->isEnabled());
        EXPECT_TRUE(f->BBtnPM3->isEnabled());
        EXPECT_TRUE(f->CLBUndo->isEnabled());
    }
}

// The case names become parts of the test names, so they must be unique and hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Points, WinRule, ::testing::ValuesIn(WinCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Lines, undo items and entries of the four buttons ------------------------------------------

using PointsTest = ScoringTest;

TEST_F(PointsTest, EachButtonWritesItsLineUndoItemAndEntryAkaFirst)
{
    struct Award {
        QPushButton *TPelmarform::*button;
        const char *line; // after the clock text
        const char *item;
        float shiroPoints, akaPoints;
    };
    // A "3 pont" bout that nobody wins along the way.
    const Award awards[] = {
        {&TPelmarform::BBtnAO2, " -> SHIRO +2p //0,0:1,0", " -> SHIRO +2p", 1.0f, 0.0f},
        {&TPelmarform::BBtnAKA1, " -> AKA +1 p //0,5:1,0", " -> AKA +1 p", 0.0f, 0.5f},
        {&TPelmarform::BBtnAO1, " -> SHIRO +1p //0,5:1,5", " -> SHIRO +1p", 0.5f, 0.0f},
        {&TPelmarform::BBtnAKA2, " -> AKA +2 p //1,5:1,5", " -> AKA +2 p", 0.0f, 1.0f},
    };
    startBout(1);
    // A fixed clock text makes the start of each line and undo item predictable.
    f->SetClockText(QStringLiteral("01:23"));
    for (int i = 0; i < 4; ++i) {
        (f->*awards[i].button)->click();
        EXPECT_EQ(lastLine(), QStringLiteral("01:23") + QString::fromUtf8(awards[i].line));
        ASSERT_EQ(f->CLBUndo->count(), i + 1);
        EXPECT_EQ(f->CLBUndo->item(i)->text(), QStringLiteral("01:23") + QString::fromUtf8(awards[i].item));
        ASSERT_EQ(pelmar::test::undoCount(f), i + 1);
        // The model counts in half points, so a 1,0 award is stored as 2 halves and 0,5 as 1; the
        // side that did not score gets 0.
        EXPECT_EQ(f->Model->undoEntries()[i].shiroHalves / 2.0f, awards[i].shiroPoints);
        EXPECT_EQ(f->Model->undoEntries()[i].akaHalves / 2.0f, awards[i].akaPoints);
    }
    EXPECT_EQ(f->Model->shiro().value(), 1.5f);
    EXPECT_EQ(f->Model->aka().value(), 1.5f);
    expectDisplayScores(QStringLiteral("1,5"), QStringLiteral("1,5"));
    EXPECT_EQ(horns, 0);
}

TEST_F(PointsTest, ScoresFollowTheirContestantOnASwappedDisplay)
{
    // Swapping moves SHIRO to Edit4 and AKA to Edit3, so the 1,0 and the 0,5 must change places
    // with their owners.
    startBout(1);
    f->CBInvert->click();
    ASSERT_TRUE(f->CBInvert->isChecked());
    f->BBtnAO2->click();
    f->BBtnAKA1->click();
    EXPECT_EQ(pelmar::Display->Edit3->text(), QStringLiteral("0,5"));
    EXPECT_EQ(pelmar::Display->Edit4->text(), QStringLiteral("1,0"));
}

// ---- The winner's blink ------------------------------------------------------------------------

TEST_F(PointsTest, WinnersScoreBlinksOnBothScreensOnItsOwnBlock)
{
    startBout(0);
    f->CBInvert->click(); // SHIRO on the right-hand block
    f->BBtnAO2->click();
    ASSERT_TRUE(f->Tkek->isActive());
    EXPECT_EQ(f->Tkek->interval(), 700);

    // The timer's handler is called by hand, so no real 700 ms pass: the first call hides the
    // score, the second shows it, the third hides it again.
    for (bool shown : {false, true, false}) {
        f->TkekTimer();
        EXPECT_EQ(f->EKek->isHidden(), !shown);
        EXPECT_EQ(pelmar::Display->Edit4->isHidden(), !shown);
        EXPECT_FALSE(f->EPiros->isHidden());
        EXPECT_FALSE(pelmar::Display->Edit3->isHidden());
    }
}

// ---- Refusals: nothing changes -------------------------------------------------------------------

TEST_F(PointsTest, AwardBeyondTheUndoRecordIsRefused)
{
    startBout(1);
    // Far below the target, level, so that no award of the run wins.
    setScores(QStringLiteral("-300,0"), QStringLiteral("-300,0"));
    // SHIRO scores on even steps and AKA on odd ones. With 255 awards SHIRO gets 128 × 0,5 = 64
    // and AKA 127 × 0,5 = 63,5, which gives -236,0 and -236,5. The last step, 254, is even, so the
    // newest entry is SHIRO's.
    for (int i = 0; i < UndoCapacity; ++i)
        (i % 2 ? f->BBtnAKA1 : f->BBtnAO1)->click();
    ASSERT_EQ(pelmar::test::undoCount(f), UndoCapacity);
    ASSERT_EQ(f->CLBUndo->count(), UndoCapacity);
    EXPECT_EQ(f->EKek->text(), QStringLiteral("-236,0"));
    EXPECT_EQ(f->EPiros->text(), QStringLiteral("-236,5"));
    EXPECT_EQ(f->Model->undoEntries().last().akaHalves, 0);
    EXPECT_EQ(f->Model->undoEntries().last().shiroHalves, 1);

    const QString storyBefore = f->Memo1->toPlainText();
    // Stands before the click so that the message box of the refusal is caught in texts.
    MessageBoxRecorder boxes;
    f->BBtnAKA2->click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains(QStringLiteral("255"))) << boxes.texts.first().toStdString();
    EXPECT_EQ(pelmar::test::undoCount(f), UndoCapacity);
    EXPECT_EQ(f->CLBUndo->count(), UndoCapacity);
    EXPECT_EQ(f->EPiros->text(), QStringLiteral("-236,5"));
    EXPECT_EQ(f->Memo1->toPlainText(), storyBefore);
    EXPECT_TRUE(f->BBtnAKA2->isEnabled());
}

// ---- A horn that cannot play stops nothing -----------------------------------------------------------

struct SilentHornCase {
    const char *name;
    QPushButton *TPelmarform::*button;
    const char *lineEnd;
};

class SilentHorn : public ScoringTest, public ::testing::WithParamInterface<SilentHornCase> {};

TEST_P(SilentHorn, BoutStillEndsWithItsLineAndDisplay)
{
    startBout(0);
    f->LanguageIndex = 1;
    // Closed before the deciding click, so the bout ends while the horn has no open file to play.
    f->Duda2->close();
    (f->*GetParam().button)->click();
    EXPECT_EQ(horns, 0);
    EXPECT_TRUE(lastLine().endsWith(QString::fromUtf8(GetParam().lineEnd))) << lastLine().toStdString();
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    expectScoringDisabled();
    // The cases end with different scores, so the display is compared with the form's own fields.
    expectDisplayScores(f->EKek->text(), f->EPiros->text());
}

void PrintTo(const SilentHornCase &c, std::ostream *os) { *os << c.name; }

const SilentHornCase SilentHornCases[] = {
    {"PointWin", &TPelmarform::BBtnAO2, " -> End SHIRO won"},
    {"ThirdPenaltyStep", &TPelmarform::BBtnB3, " SHIRO-> J-3, AKA won //0,0:0,0"},
    {"Shikkaku", &TPelmarform::BBtnSpiros, " -> AKA-> Shikkaku, SHIRO won //00:08"},
};
INSTANTIATE_TEST_SUITE_P(Points, SilentHorn, ::testing::ValuesIn(SilentHornCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
