// The bracket window's drawn tree: one box for every bout of the bracket whatever its size or
// format, no two boxes on each other, each later bout right of and between the two that bring
// its contestants; in the window a click on a box chooses the bout for Load, Kiken and Correct,
// a double click loads it, and the ready bouts and the bout on the console are marked in words
// and frames as the list states them.
#include "Fixture.h"
#include "TournamentMaker.h"

#include "competition/BracketTree.h"
#include "competition/BracketWindow.h"
#include "competition/Competition.h"
#include "competition/EntriesWindow.h"
#include "lang/CompetitionTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>

using namespace pelmar;
using bracket::BoutState;
using bracket::BracketBout;
using bracket::Format;
using bracket::Outcome;
using tournamentdb::StoredCategory;
namespace ct = lang::competition;

namespace {

// The bouts the list shows, and so the ones a click can choose.
bool Fought(const BracketBout &b)
{
    return b.state != BoutState::NotNeeded && !(b.result && b.result->outcome == Outcome::NoBout);
}

struct SizeCase {
    const char *name;
    int entries;
    Format format;
    int decided; // how many ready bouts are decided, side a winning 1,5 : 0,5
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class BracketTreeSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BracketTreeSizes, EveryBoutHasOneBoxAndNoBoxLiesOnAnother)
{
    const SizeCase &c = GetParam();
    StoredCategory category = test::MakeCategory(3, QStringLiteral("K"), c.entries, c.format, 100,
                                                        {QStringLiteral("HUN"), QStringLiteral("AUT")});
    test::DecideReady(*category.bracket, c.decided);
    const bracket::Bracket &br = *category.bracket;

    TBracketTree tree;
    tree.setBracket(&category, 0, lang::English);
    const auto &boxes = tree.boxes();

    std::map<int, int> boxesOf;
    for (const TBracketTree::Box &box : boxes)
        ++boxesOf[box.bout];
    EXPECT_EQ(boxes.size(), br.bouts().size());
    for (const BracketBout &b : br.bouts())
        EXPECT_EQ(boxesOf[b.number], 1) << "bout " << b.number;

    // Apart by more than the thick frame of a running bout and the chosen bout's outline.
    const QRectF all(QPointF(0, 0), tree.natural());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(all.contains(boxes[i].rect)) << "bout " << boxes[i].bout << " outside the drawing";
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].rect.adjusted(-5, -5, 5, 5).intersects(boxes[j].rect))
                << "bouts " << boxes[i].bout << " and " << boxes[j].bout;
    }

    for (const BracketBout &b : br.bouts()) {
        const TBracketTree::Box *box = tree.box(b.number);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->selectable, Fought(b)) << "bout " << b.number;
        EXPECT_EQ(box->mark, b.state == BoutState::Ready ? BoutMark::Ready : BoutMark::None) << "bout " << b.number;
        if (b.result && b.result->outcome == Outcome::Win) {
            EXPECT_TRUE(box->a.winner) << "bout " << b.number;
            EXPECT_FALSE(box->b.winner) << "bout " << b.number;
            EXPECT_EQ(box->a.score, QStringLiteral("1,5"));
            EXPECT_EQ(box->b.score, QStringLiteral("0,5"));
        }
        if (b.entryA > 0)
            EXPECT_TRUE(box->a.name.startsWith(QStringLiteral("K "))) << box->a.name.toStdString();
        // A later bout of the tree stands right of the two that bring its contestants, level
        // with a point between them.
        if ((b.stage == bracket::Stage::Main || b.stage == bracket::Stage::Final)
            && b.a.kind == bracket::SlotKind::WinnerOf && b.b.kind == bracket::SlotKind::WinnerOf) {
            const QRectF up = tree.box(b.a.ref)->rect, down = tree.box(b.b.ref)->rect;
            EXPECT_GT(box->rect.left(), up.right()) << "bout " << b.number;
            EXPECT_GT(box->rect.center().y(), up.center().y()) << "bout " << b.number;
            EXPECT_LT(box->rect.center().y(), down.center().y()) << "bout " << b.number;
        }
    }

    // The mouse finds each bout where it is painted, narrow and wide.
    for (const int width : {500, 1600}) {
        tree.resize(width, tree.heightForWidth(width));
        for (const BracketBout &b : br.bouts()) {
            const QRect at = tree.boxRect(b.number);
            ASSERT_FALSE(at.isEmpty());
            EXPECT_EQ(tree.boutAt(at.center()), Fought(b) ? b.number : 0) << "bout " << b.number << " at " << width;
            EXPECT_EQ(tree.boutAt(at.topLeft() - QPoint(3, 3)), 0) << "bout " << b.number << " at " << width;
        }
        // Never shrunk past reading: a narrow window scrolls instead.
        EXPECT_GE(tree.zoom(), 0.75);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BracketTreeSizes,
                         ::testing::Values(SizeCase{"One", 1, Format::Walkover, 0},
                                           SizeCase{"Two", 2, Format::Final, 1},
                                           SizeCase{"TwoBestOfThreeWonInTwo", 2, Format::BestOfThree, 2},
                                           SizeCase{"PoolOfFive", 5, Format::RoundRobin, 6},
                                           SizeCase{"Eight", 8, Format::Repechage, 5},
                                           SizeCase{"ThirteenWithByes", 13, Format::Repechage, 4},
                                           SizeCase{"ThirteenOneBronze", 13, Format::OneBronze, 12},
                                           SizeCase{"SixtyFour", 64, Format::Repechage, 40}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BracketTree, AStartedBoutAndTheBoutOnTheConsoleRunAndTheLoneEntryIsNamed)
{
    StoredCategory category = test::MakeCategory(3, QStringLiteral("K"), 8, Format::OneBronze, 100);
    ASSERT_EQ(category.bracket->start(2), bracket::Refusal::None);
    TBracketTree tree;
    tree.setBracket(&category, 3, lang::German);
    EXPECT_EQ(tree.box(1)->mark, BoutMark::Ready);
    EXPECT_EQ(tree.box(1)->word, QStringLiteral("BEREIT"));
    EXPECT_EQ(tree.box(2)->mark, BoutMark::Running) << "started";
    EXPECT_EQ(tree.box(3)->mark, BoutMark::Running) << "on the console";
    EXPECT_EQ(tree.box(3)->word, QStringLiteral("» LÄUFT «"));
    // A bout still waiting says where its contestants come from.
    EXPECT_EQ(tree.box(5)->a.name, QStringLiteral("Sieger aus 1"));
    EXPECT_FALSE(tree.box(5)->a.known);

    // A category of one: no bout, its entry is named as the winner without a bout.
    const StoredCategory alone = test::MakeCategory(4, QStringLiteral("Solo"), 1, Format::Walkover, 300);
    tree.setBracket(&alone, 0, lang::English);
    EXPECT_TRUE(tree.boxes().empty());
    EXPECT_EQ(tree.boutAt(QPoint(20, 40)), 0);

    // Nothing drawn: nothing to show.
    tree.setBracket(nullptr, 0, lang::English);
    EXPECT_TRUE(tree.boxes().empty());
    EXPECT_TRUE(tree.natural().isEmpty());
}

class BracketTreeWindowTest : public test::ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->AngolClick();
        f->NevezesekClick();
        ASSERT_NE(f->FNevezesek, nullptr);
        w = f->FNevezesek;
    }

    // A category typed into the entries window with `entries` entries, drawn; its id.
    int drawnCategory(const QString &name, int entries, int format)
    {
        w->BBtnUjKat->click();
        w->EKatNev->setText(name);
        w->CBTipus->setCurrentIndex(1);
        w->CBForma->setCurrentIndex(format);
        w->CBKorMerkozes->setChecked(true);
        EXPECT_TRUE(w->SaveCategoryClick());
        for (int i = 1; i <= entries; ++i) {
            w->ENev->setText(QStringLiteral("%1 %2").arg(name).arg(i));
            w->EEgyesulet->setText(QStringLiteral("Club %1").arg(i % 4));
            w->EOrszag->setText(i % 2 ? QStringLiteral("HUN") : QStringLiteral("AUT"));
            w->SEKiemeles->setValue(0);
            EXPECT_TRUE(w->AddEntryClick());
        }
        EXPECT_TRUE(w->DrawClick());
        return w->selectedCategory();
    }

    const bracket::Bracket &bracketOf(int id) const { return *f->Competition->category(id)->bracket; }

    QString listState(TFAgrak *b, int bout) const
    {
        for (int i = 0; i < b->TMerkozesek->topLevelItemCount(); ++i)
            if (b->TMerkozesek->topLevelItem(i)->data(0, Qt::UserRole).toInt() == bout)
                return b->TMerkozesek->topLevelItem(i)->text(5);
        return {};
    }

    TFNevezesek *w = nullptr;
};

TEST_F(BracketTreeWindowTest, AClickChoosesTheBoutForTheButtonsAndTheMarksFollowTheConsole)
{
    const int pool = drawnCategory(QStringLiteral("Pool"), 3, 0);
    const int id = drawnCategory(QStringLiteral("Kumite"), 8, 0);
    f->AgrakClick();
    TFAgrak *b = f->FAgrak;
    ASSERT_NE(b, nullptr);
    b->selectCategory(pool);
    b->selectCategory(id);
    test::deliverPostedEvents();

    // The tree is what the window opens on; the list is the next page.
    EXPECT_EQ(b->TCNezet->currentWidget(), b->SAAgrajz);
    EXPECT_EQ(b->TCNezet->tabText(0), QStringLiteral("Tree"));
    EXPECT_EQ(b->TCNezet->tabText(1), QStringLiteral("List"));
    // The scroll area took the larger bracket's size at once: all of it can be scrolled to.
    EXPECT_GE(b->TAgrajz->width(), b->TAgrajz->minimumSizeHint().width());
    EXPECT_GE(b->TAgrajz->height(), b->TAgrajz->heightForWidth(b->TAgrajz->width()));

    // The tree offers to click exactly the bouts the list lists.
    std::set<int> listed, clickable;
    for (int i = 0; i < b->TMerkozesek->topLevelItemCount(); ++i)
        listed.insert(b->TMerkozesek->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    for (const TBracketTree::Box &box : b->TAgrajz->boxes())
        if (box.selectable)
            clickable.insert(box.bout);
    EXPECT_EQ(clickable, listed);

    // Bout 2 clicked in the tree is the window's bout: Kiken works on it.
    QTest::mouseClick(b->TAgrajz, Qt::LeftButton, {}, b->TAgrajz->boxRect(2).center());
    EXPECT_EQ(b->selectedBout(), 2);
    EXPECT_EQ(b->TAgrajz->selectedBout(), 2);
    // A click beside every box changes nothing.
    QTest::mouseClick(b->TAgrajz, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(b->selectedBout(), 2);
    const int sideB = bracketOf(id).bout(2)->entryB;
    auto answered = test::onNextModal([](QWidget *modal) {
        auto *button = modal->findChild<QPushButton *>(QStringLiteral("WalkoverB"));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    ASSERT_TRUE(b->WalkoverClick());
    EXPECT_TRUE(*answered);
    test::deliverPostedEvents();
    // Drawn again at once: bout 2 ended by walkover, its winner in bold and on in bout 5.
    const TBracketTree::Box *walked = b->TAgrajz->box(2);
    ASSERT_NE(walked, nullptr);
    EXPECT_EQ(walked->word, QStringLiteral("walkover"));
    EXPECT_TRUE(walked->b.winner);
    EXPECT_EQ(walked->mark, BoutMark::None);
    EXPECT_EQ(b->TAgrajz->box(5)->b.name, f->Competition->entry(sideB)->name);
    EXPECT_EQ(b->TAgrajz->selectedBout(), 2) << "the choice stays over the refresh";

    // Choosing in the list shows in the tree.
    b->TMerkozesek->setCurrentItem(b->TMerkozesek->topLevelItem(0));
    EXPECT_EQ(b->TAgrajz->selectedBout(), b->selectedBout());

    // A double click loads bout 3 on the console: it runs, in the tree as in the list.
    QTest::mouseDClick(b->TAgrajz, Qt::LeftButton, {}, b->TAgrajz->boxRect(3).center());
    EXPECT_EQ(f->CardCategory, id);
    EXPECT_EQ(f->CardBracketBout, 3);
    test::deliverPostedEvents();
    b->Refresh();
    const TBracketTree::Box *running = b->TAgrajz->box(3);
    EXPECT_EQ(running->mark, BoutMark::Running);
    EXPECT_EQ(running->word, QStringLiteral("» ON NOW «"));
    EXPECT_EQ(listState(b, 3), running->word);
    EXPECT_EQ(b->TAgrajz->box(4)->mark, BoutMark::Ready);
    EXPECT_EQ(b->TAgrajz->box(4)->word, QStringLiteral("READY"));
    EXPECT_EQ(listState(b, 4), QStringLiteral("READY"));
    EXPECT_EQ(b->TAgrajz->box(6)->mark, BoutMark::None) << "waits for bout 3";

    // Another language, the same marks in its words.
    f->NemetClick();
    EXPECT_EQ(b->TCNezet->tabText(0), lang::say(ct::TreeTab, lang::German));
    EXPECT_EQ(b->TAgrajz->box(4)->word, lang::say(ct::StateReady, lang::German));
}

} // namespace
