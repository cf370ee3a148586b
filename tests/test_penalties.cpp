/*
 * Clicks the eighteen penalty buttons of a running bout and checks that the buttons, the
 * indicators, the display's lamps and the story lines agree. Entries 0 to 8 are SHIRO's and 9 to
 * 17 AKA's, in three rows of three steps, so entry i and entry i + 9 are the same step for the two
 * contestants. The tests start a bout, choose the language and click, then compare the last story
 * line and hand expectMarked() the entries that should be down. Steps 1 and 2 can be taken back
 * and leave the bout running, while a step 3 ends it for the other contestant.
 */
#include "ScoringFixture.h"

#include "display/PenaltyTable.h"

using namespace pelmar;
using pelmar::test::ScoringTest;

namespace {

// The lamp of each table entry with the display not swapped; swapped, entry i lights the lamp
// of entry (i + 9) % 18.
constexpr TShape *TDisplay::*Lamps[18] = {
    &TDisplay::E1,  &TDisplay::E2,  &TDisplay::E4,  &TDisplay::E5,  &TDisplay::E6,   &TDisplay::E8,
    &TDisplay::sM1, &TDisplay::sM2, &TDisplay::sM3, &TDisplay::EP1, &TDisplay::EP2,  &TDisplay::EP4,
    &TDisplay::EP5, &TDisplay::EP6, &TDisplay::EP8, &TDisplay::sMP1, &TDisplay::sMP2, &TDisplay::sMP3,
};

// Buttons, indicators and lamps are reached through member pointers on the current window and
// display, by one index, so a single loop can check all three for an entry.
class PenaltiesTest : public ScoringTest {
protected:
    QPushButton *button(int i) const { return f->*PenaltyControls[size_t(i)].button; }
    QColor indicator(int i) const { return pelmar::Display->*PenaltyControls[size_t(i)].indicator; }
    QColor lamp(int i) const
    {
        // Swapped, entry 0 is read from lamp 9, EP1, and entry 12 from (12 + 9) % 18 = 3, which is
        // E5.
        const int shown = f->CBInvert->isChecked() ? (i + 9) % 18 : i;
        return (pelmar::Display->*Lamps[shown])->brushColor();
    }

    // Exactly the given entries are marked: buttons down, indicators and lamps black.
    void expectMarked(std::initializer_list<int> marked) const
    {
        for (int i = 0; i < 18; ++i) {
            // Entries not in the list must be up and white, so an empty list means that nothing is
            // marked at all.
            const bool on = std::find(marked.begin(), marked.end(), i) != marked.end();
            const QColor colour = on ? QColor(Qt::black) : QColor(Qt::white);
            const std::string name = button(i)->objectName().toStdString();
            EXPECT_EQ(button(i)->isChecked(), on) << name;
            EXPECT_EQ(indicator(i), colour) << name;
            EXPECT_EQ(lamp(i), colour) << name;
        }
    }
};

// The other tests address buttons by table index, so their results mean something only if the
// table and the console agree on the order.
TEST_F(PenaltiesTest, TableFollowsTheButtonOrderOfTheConsole)
{
    const auto buttons = f->PenaltyButtons();
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(button(i), buttons[size_t(i)]) << i;
}

// Every step 1 and 2 of both contestants, on a plain and a swapped display: pressing marks it
// with its line, releasing takes it back with the undo word, and nothing else moves.
TEST_F(PenaltiesTest, StepsOneAndTwoMarkAndReleaseOnlyTheirOwnRow)
{
    struct Step {
        int index;
        const char *press, *release;
    };
    // Entries 2, 5, 8, 11, 14 and 17 are missing here: they are the third steps, which end the
    // bout and have their own test below.
    const Step steps[] = {
        {0, " SHIRO-> J-1 //", "J-1 //"},  {1, " SHIRO-> J-2 //", "J-2 //"},  {3, " SHIRO-> K-1 //", "K-1 //"},
        {4, " SHIRO-> K-2 //", "K-2 //"},  {6, " SHIRO-> M-1 //", "M-1 //"},  {7, " SHIRO-> M-2 //", "M-2 //"},
        {9, " AKA-> J-1 //", "J-1 //"},    {10, " AKA-> J-2 //", "J-2 //"},   {12, " AKA-> K-1 //", "K-1 //"},
        {13, " AKA-> K-2 //", "K-2 //"},   {15, " AKA-> M-1 //", "M-1 //"},   {16, " AKA-> M-2 //", "M-2 //"},
    };
    startBout(1);
    f->LanguageIndex = 1;
    setScores(QStringLiteral("1,5"), QStringLiteral("0,5"));
    // The pair in a story line puts AKA first, the reverse of the order in setScores().
    const QString pair = QStringLiteral("0,5:1,5");
    for (bool swapped : {false, true}) {
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (f->CBInvert->isChecked() != swapped)
            f->CBInvert->click();
        for (const Step &s : steps) {
            const bool stepTwo = PenaltySteps[size_t(s.index)].step == 2;
            // Pressing step 2 puts step 1 down with it. For K-2 of SHIRO, entry 4, the row starts
            // at entry 3 and both must be marked.
            const int rowStart = stepTwo ? s.index - 1 : s.index;
            const int lines = int(story().size());
            button(s.index)->click();
            EXPECT_EQ(lastLine(), clock() + QString::fromUtf8(s.press) + pair);
            if (stepTwo)
                expectMarked({rowStart, s.index});
            else
                expectMarked({s.index});
            button(s.index)->click();
            EXPECT_EQ(lastLine(), clock() + QStringLiteral(" Undo: ") + QString::fromUtf8(s.release) + pair);
            // One line for the press and one for the release, even where the press put two buttons
            // down.
            EXPECT_EQ(int(story().size()), lines + 2);
            // Releasing step 2 leaves step 1; release that too for the next entry.
            if (stepTwo) {
                expectMarked({rowStart});
                button(rowStart)->click();
            }
            expectMarked({});
        }
    }
    EXPECT_EQ(f->EKek->text(), QStringLiteral("1,5"));
    EXPECT_EQ(f->EPiros->text(), QStringLiteral("0,5"));
    // Penalties are taken back on their own buttons and leave nothing in the undo list.
    EXPECT_EQ(pelmar::test::undoCount(f), 0);
    EXPECT_EQ(horns, 0);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
}

TEST_F(PenaltiesTest, ReleasingStepOneWithStepTwoDownReleasesTheRowWithOneLine)
{
    struct Case {
        int language;
        const char *undoWord;
    };
    // Language 4 has no undo word: its line goes from the clock text straight to "J-1".
    const Case cases[] = {{0, " Visszavonás: "}, {1, " Undo: "}, {2, " Aufhebung: "}, {4, ""}};
    startBout(1);
    for (const Case &c : cases) {
        f->LanguageIndex = c.language;
        f->BBtnB1->click(); // SHIRO J-2 puts J-1 down with it, one line
        EXPECT_EQ(lastLine(), clock() + QStringLiteral(" SHIRO-> J-2 //0,0:0,0"));
        expectMarked({0, 1});
        const int lines = int(story().size());
        f->BBtnB0->click();
        expectMarked({});
        // Two buttons come up but only one line is written, and it names the step that was
        // clicked.
        EXPECT_EQ(int(story().size()), lines + 1);
        EXPECT_EQ(lastLine(), clock() + QString::fromUtf8(c.undoWord) + QStringLiteral("J-1 //0,0:0,0"));
    }
}

// ---- Step 3 of every row ends the bout ------------------------------------------------------------

struct ThirdStep {
    const char *name;
    int index;
    int language;
    const char *line; // after the clock text, before the score pair
};

// gtest finds this by its name and argument type, and shows the case's name in messages instead of
// its raw bytes.
void PrintTo(const ThirdStep &c, std::ostream *os) { *os << c.name; }

// Each contestant's three rows use languages 0, 1 and 2 once each, so every winning text is
// checked for both sides.
const ThirdStep ThirdSteps[] = {
    {"ShiroJ", 2, 0, " SHIRO-> J-3, AKA nyert //"},
    {"ShiroK", 5, 1, " SHIRO-> K-3, AKA won //"},
    {"ShiroM", 8, 2, " SHIRO-> M-3, AKA hat gewonoen //"},
    {"AkaJ", 11, 1, " AKA-> J-3, SHIRO won //"},
    {"AkaK", 14, 2, " AKA-> K-3, SHIRO hat gewonoen //"},
    {"AkaM", 17, 0, " AKA-> M-3, SHIRO nyert //"},
};

class ThirdStepTest : public PenaltiesTest, public ::testing::WithParamInterface<ThirdStep> {};

TEST_P(ThirdStepTest, MarksTheRowAndTheOtherContestantWins)
{
    const ThirdStep &c = GetParam();
    const bool shiroPenalised = c.index < 9;
    // For entry 2 this is 11 - 2 = 9; for entry 14 it is 23 % 18 - 2 = 3.
    const int otherRowStep1 = (c.index + 9) % 18 - 2; // the same row of the other contestant
    // Step 1 of another row of the same contestant. A first row goes down one, entry 2 giving 3;
    // the others go up one, entry 5 giving 0 and entry 17 giving 12.
    const int neighbourStep1 = c.index - 2 == 0 || c.index - 2 == 9 ? c.index + 1 : c.index - 5;
    startBout(1);
    f->LanguageIndex = c.language;
    // The penalised contestant leads: the scores do not count.
    setScores(shiroPenalised ? QStringLiteral("2,5") : QStringLiteral("0,0"),
              shiroPenalised ? QStringLiteral("0,0") : QStringLiteral("2,5"));
    // These two are put down beforehand to show that the third step leaves other rows as they are,
    // both the opponent's and the contestant's own.
    button(otherRowStep1)->click();
    button(neighbourStep1)->click();
    // Kept for comparison: the end of the bout must not change whether these two buttons can be
    // clicked.
    const bool vegeBefore = f->BBtnVege->isEnabled();
    const bool resetBefore = f->BBtnReset->isEnabled();
    const int lines = int(story().size());

    button(c.index)->click();

    // One click on step 3 also puts down steps 1 and 2 of its row, which were up until now.
    expectMarked({c.index - 2, c.index - 1, c.index, otherRowStep1, neighbourStep1});
    EXPECT_EQ(lastLine(), clock() + QString::fromUtf8(c.line) + f->ScorePair());
    EXPECT_EQ(f->ScorePair(), shiroPenalised ? QStringLiteral("0,0:2,5") : QStringLiteral("2,5:0,0"));
    expectDisplayScores(f->EKek->text(), f->EPiros->text());
    // The winner's timer runs and the loser's does not: Tkek for SHIRO, Tpiros for AKA.
    EXPECT_EQ(f->Tkek->isActive(), !shiroPenalised);
    EXPECT_EQ(f->Tpiros->isActive(), shiroPenalised);
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(horns, 1);
    expectScoringDisabled();
    for (QWidget *w : std::initializer_list<QWidget *>{f->CLBUndo, f->BBtnStart, f->BBtnPause, f->BBtnH, f->CBInvert,
                                                       f->CBdisplay, f->rgTipus})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->BBtnVege->isEnabled(), vegeBefore);
    EXPECT_EQ(f->BBtnReset->isEnabled(), resetBefore);
    EXPECT_EQ(pelmar::test::undoCount(f), 0);
    EXPECT_EQ(int(story().size()), lines + 1) << "the step 3 line is the only record of the result";
}

// The case names become the last part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Penalties, ThirdStepTest, ::testing::ValuesIn(ThirdSteps),
                         [](const auto &info) { return std::string(info.param.name); });

// No text exists for language 3, so no line is written, but the marks, the horn and the win must
// not depend on that. AKA is penalised, so SHIRO's timer runs.
TEST_F(PenaltiesTest, ThirdStepInAnUnknownLanguageEndsTheBoutWithoutALine)
{
    startBout(0);
    f->LanguageIndex = 3;
    const int lines = int(story().size());
    f->BBtnPM3->click();
    EXPECT_EQ(int(story().size()), lines);
    expectMarked({15, 16, 17});
    EXPECT_TRUE(f->Tkek->isActive());
    EXPECT_EQ(horns, 1);
    expectScoringDisabled();
}

TEST_F(PenaltiesTest, SwappedDisplayLightsShiroOnTheRightWithoutMovingIndicators)
{
    startBout(0);
    f->CBInvert->click();
    f->BBtnB0->click();
    // The indicator stays with SHIRO's entry 0 while the lamp moves over to EP1.
    EXPECT_EQ(pelmar::Display->EC1W, QColor(Qt::black));
    EXPECT_EQ(pelmar::Display->EP1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(pelmar::Display->E1->brushColor(), QColor(Qt::white));
    // Swapped back with the penalty still standing: the lit lamp must move at once, with no new
    // click on the penalty.
    f->CBInvert->click();
    EXPECT_EQ(pelmar::Display->E1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(pelmar::Display->EP1->brushColor(), QColor(Qt::white));
}

} // namespace
