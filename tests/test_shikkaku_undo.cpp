/*
 * Checks on the console form how a disqualification ends a bout and how the undo list takes awards
 * back and returns them. Each test starts a bout through the fixture, clicks the form's own
 * buttons, then compares the edit fields, the model, the display, the log and the timers. The
 * disqualification test runs once per row of a table. The undo tests mostly work through flip,
 * which ticks an item and answers the question this opens, so the steps of a test build on the
 * score left by the ones before.
 */
#include "ScoringFixture.h"

#include "display/PenaltyTable.h"

#include <QListWidgetItem>

using namespace pelmar;
using pelmar::test::answerMessageBox;
using pelmar::test::onNextModal;
using pelmar::test::ScoringTest;

namespace {

// ---- Shikkaku ------------------------------------------------------------------------------------

struct ShikkakuCase {
    // Becomes part of the test's name through the generator at the instantiation, so it may hold
    // only letters, digits and underscores and must be unique.
    const char *name;
    bool shiro; // SHIRO disqualified, else AKA
    int language;
    bool swapped;
    const char *line; // after the clock text; null: no line in this language
};

void PrintTo(const ShikkakuCase &c, std::ostream *os) { *os << c.name; }

// The score at the end of the log line has AKA first, whether or not the sides are swapped: 08:00
// when SHIRO is disqualified, 00:08 when AKA is. Language 6 has no text, so there the result must
// change without a line.
const ShikkakuCase ShikkakuCases[] = {
    {"ShiroHungarian", true, 0, false, " -> SHIRO-> Shikkaku, AKA nyert //08:00"},
    {"AkaEnglishSwapped", false, 1, true, " -> AKA-> Shikkaku, SHIRO won //00:08"},
    {"ShiroGerman", true, 2, false, " -> SHIRO-> Shikkaku, AKA hat gewonoen //08:00"},
    {"AkaUnknownLanguage", false, 6, false, nullptr},
};

// ScoringTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShikkakuTest : public ScoringTest, public ::testing::WithParamInterface<ShikkakuCase> {};

TEST_P(ShikkakuTest, OtherWinsEightToNilAndOnlyScoringStops)
{
    const ShikkakuCase &c = GetParam();
    startBout(1);
    f->LanguageIndex = c.language;
    if (c.swapped)
        f->CBInvert->click();
    f->BBtnAO1->click();
    // Both sides hold points beforehand, so 00 and 08 can only appear if the old scores are
    // replaced, not added to.
    setScores(QStringLiteral("2,5"), QStringLiteral("0,5"));
    f->BBtnB0->click();   // SHIRO J-1
    f->BBtnBP21->click(); // AKA K-2, with K-1
    QList<bool> enabledBefore;
    // These three must keep whatever state they had, enabled or not, so it is recorded just before
    // the disqualification and compared in the same order afterwards.
    const std::initializer_list<QWidget *> untouched{f->BBtnReset, f->CBInvert, f->CBdisplay};
    for (QWidget *w : untouched)
        enabledBefore << w->isEnabled();
    // Counted after the setup clicks, so only lines written by the disqualification make a
    // difference.
    const int lines = int(story().size());

    (c.shiro ? f->BBtnSkek : f->BBtnSpiros)->click();

    // The disqualified side drops to 00 and the other gets 08, whatever stood there before.
    const QString shiro = c.shiro ? QStringLiteral("00") : QStringLiteral("08");
    const QString aka = c.shiro ? QStringLiteral("08") : QStringLiteral("00");
    EXPECT_EQ(f->EKek->text(), shiro);
    EXPECT_EQ(f->EPiros->text(), aka);
    EXPECT_EQ(f->Model->shiro().value(), c.shiro ? 0.0f : 8.0f);
    EXPECT_EQ(f->Model->aka().value(), c.shiro ? 8.0f : 0.0f);
    expectDisplayScores(shiro, aka);
    // The winner's timer runs and the loser's does not: Tpiros for AKA, Tkek for SHIRO.
    EXPECT_EQ(f->Tpiros->isActive(), c.shiro);
    EXPECT_EQ(f->Tkek->isActive(), !c.shiro);
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(horns, 1);
    if (c.line) {
        EXPECT_EQ(int(story().size()), lines + 1);
        EXPECT_EQ(lastLine(), clock() + QString::fromUtf8(c.line));
    } else {
        EXPECT_EQ(int(story().size()), lines);
    }
    expectScoringDisabled();
    int i = 0;
    for (QWidget *w : untouched)
        EXPECT_EQ(w->isEnabled(), enabledBefore[i++]) << w->objectName().toStdString();
    // Final until Reset: no clock, count or undo can change the result.
    for (QWidget *w : std::initializer_list<QWidget *>{f->BBtnPause, f->CLBUndo, f->BBtn10mp, f->BBtnVege, f->BBtnH,
                                                       f->BBtnStart})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Penalties stay as given, on the buttons and on the lamps.
    EXPECT_TRUE(f->BBtnB0->isChecked());
    EXPECT_TRUE(f->BBtnBP20->isChecked());
    EXPECT_TRUE(f->BBtnBP21->isChecked());
    EXPECT_EQ(pelmar::Display->EC1W, QColor(Qt::black));
    EXPECT_EQ(pelmar::Display->EPC2K, QColor(Qt::black));
    // With the sides swapped the same penalties light the lamps of the opposite set, EP1 and E6
    // instead of E1 and EP6.
    EXPECT_EQ((c.swapped ? pelmar::Display->EP1 : pelmar::Display->E1)->brushColor(), QColor(Qt::black));
    EXPECT_EQ((c.swapped ? pelmar::Display->E6 : pelmar::Display->EP6)->brushColor(), QColor(Qt::black));
    // Only the single BBtnAO1 award is listed; neither the penalties nor the disqualification adds
    // an item.
    EXPECT_EQ(pelmar::test::undoCount(f), 1);
}

INSTANTIATE_TEST_SUITE_P(Shikkaku, ShikkakuTest, ::testing::ValuesIn(ShikkakuCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Undo ------------------------------------------------------------------------------------------

class UndoTest : public ScoringTest {
protected:
    // The operator flips the tick of an item and answers the question.
    void flip(int row, QMessageBox::StandardButton answer)
    {
        QString text, caption;
        bool noByDefault = false;
        // Has to be installed before the tick: the question is modal, so setCheckState does not
        // return until it is answered. The lambda fills locals by reference, which is sound only
        // because the box opens and closes within this call.
        auto answered = pelmar::test::onNextModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            caption = box->windowTitle();
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(answer)->click();
        });
        QListWidgetItem *item = f->CLBUndo->item(row);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Without a question the texts below would still be empty, so the test stops here with a
        // clear reason.
        ASSERT_TRUE(*answered) << "no question was asked";
        EXPECT_TRUE(noByDefault) << "Return, the Pause key, would take the point back";
        EXPECT_EQ(text, QStringLiteral("Visszavonás/Undo/Aufhebung?"));
        EXPECT_EQ(caption, QStringLiteral("Visszavonás/Undo/Aufhebung"));
    }

    // Compares the form's fields and the display together, so one cannot change without the other.
    void expectScores(const char *shiro, const char *aka)
    {
        EXPECT_EQ(f->EKek->text(), QString::fromUtf8(shiro));
        EXPECT_EQ(f->EPiros->text(), QString::fromUtf8(aka));
        expectDisplayScores(QString::fromUtf8(shiro), QString::fromUtf8(aka));
    }
};

TEST_F(UndoTest, TickAndUntickWithYesAndNo)
{
    struct Step {
        int row;
        QMessageBox::StandardButton answer;
        int language;
        bool tickedAfter;
        const char *shiro, *aka;
        const char *line; // null: nothing written
    };
    // Rows follow the order of the awards: 1,0 and 0,5 first, then 0,5 twice for SHIRO. From 2,0 :
    // 0,5, ticking row 0 gives 1,0 and unticking it 2,0 again; row 1 takes AKA to 0,0; rows 2 and
    // 3 bring SHIRO to 1,5 and 1,0. A No leaves tick and score alone. Each step starts from the
    // last, so they cannot be reordered.
    const Step steps[] = {
        {0, QMessageBox::Yes, 0, true, "1,0", "0,5", " -> Visszavonás"},
        {0, QMessageBox::Yes, 0, false, "2,0", "0,5", " -> Visszavonás"},
        {1, QMessageBox::No, 1, false, "2,0", "0,5", nullptr},
        {1, QMessageBox::Yes, 1, true, "2,0", "0,0", " -> Undo"},
        {1, QMessageBox::No, 2, true, "2,0", "0,0", nullptr},
        {2, QMessageBox::Yes, 2, true, "1,5", "0,0", " -> Aufhebung"},
        {3, QMessageBox::Yes, 5, true, "1,0", "0,0", nullptr},
    };
    startBout(1);
    // Sets a known clock text, since each undo line in the log begins with it.
    f->SetClockText(QStringLiteral("02:10"));
    f->BBtnAO2->click();
    f->BBtnAKA1->click();
    f->BBtnAO1->click();
    f->BBtnAO1->click(); // SHIRO 2,0, AKA 0,5 in a "3 pont" bout
    // The awards as recorded, without their ticks.
    const auto awards = [this] {
        QList<std::pair<int, int>> list;
        for (const pelmar::UndoEntry &e : f->Model->undoEntries())
            list << std::pair{e.shiroHalves, e.akaHalves};
        return list;
    };
    const auto recorded = awards();

    for (const Step &s : steps) {
        SCOPED_TRACE(s.row);
        f->LanguageIndex = s.language;
        // Taken anew for each step, so the comparison covers the whole log and also catches a line
        // changed further up.
        const QString before = f->Memo1->toPlainText();
        flip(s.row, s.answer);
        EXPECT_EQ(f->CLBUndo->isChecked(s.row), s.tickedAfter);
        expectScores(s.shiro, s.aka);
        if (s.line)
            EXPECT_EQ(f->Memo1->toPlainText(), before + QStringLiteral("\n02:10") + QString::fromUtf8(s.line));
        else
            EXPECT_EQ(f->Memo1->toPlainText(), before);
    }
    // The last step changed the score but wrote no line: it had no language.
    EXPECT_EQ(f->EKek->text(), QStringLiteral("1,0"));
    EXPECT_EQ(f->Model->shiro().value(), 1.0f);
    EXPECT_EQ(f->Model->aka().value(), 0.0f);
    EXPECT_EQ(pelmar::test::undoCount(f), 4);
    // Undo works through the ticks alone; the recorded awards stay whole, which is what lets an
    // item be given back later.
    EXPECT_EQ(awards(), recorded);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_EQ(horns, 0);
}

// Only a new award may end the bout. Rows 0 and 1 are the two half points and row 2 the full
// point, so flipping row 2 brings 2,0 back to 1,0.
TEST_F(UndoTest, GivingBackNeverTestsForAWin)
{
    startBout(0);
    f->BBtnAO1->click();
    flip(0, QMessageBox::Yes);
    expectScores("0,0", "0,0");
    f->BBtnAO1->click();
    expectScores("0,5", "0,0");
    flip(0, QMessageBox::Yes); // given back: SHIRO reaches the target, and the bout goes on
    expectScores("1,0", "0,0");
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->Tkek->isActive());
    EXPECT_TRUE(f->BBtnAO1->isEnabled());
    f->BBtnAO2->click(); // 2,0 is neither the target nor half a point over it
    expectScores("2,0", "0,0");
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    flip(2, QMessageBox::Yes);
    expectScores("1,0", "0,0");
    // The new half point makes 1,5, half a point over the target of 1,0, and this time the win is
    // found, the horn sounds and the list is closed.
    f->BBtnAO1->click();
    expectScores("1,5", "0,0");
    EXPECT_TRUE(f->Tkek->isActive());
    EXPECT_FALSE(f->CLBUndo->isEnabled());
    EXPECT_EQ(horns, 1);
}

TEST_F(UndoTest, AfterShikkakuTheUndoListCannotChangeTheResult)
{
    startBout(1);
    f->BBtnAO1->click();
    f->BBtnAKA2->click();
    f->BBtnSkek->click();
    expectScores("00", "08");
    EXPECT_FALSE(f->CLBUndo->isEnabled());
    // A tick that reaches the list all the same (a stray event) goes back without a question.
    const QString before = f->Memo1->toPlainText();
    pelmar::test::MessageBoxRecorder boxes;
    // Setting the state in code reaches the item although the list is disabled, which a click
    // would not.
    f->CLBUndo->item(0)->setCheckState(Qt::Checked);
    // Lets whatever the tick has queued run before the checks.
    pelmar::test::deliverPostedEvents();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(f->CLBUndo->isChecked(0));
    expectScores("00", "08");
    EXPECT_EQ(f->Memo1->toPlainText(), before);
    EXPECT_TRUE(f->Tpiros->isActive()) << "AKA's win still blinks";
}

} // namespace
