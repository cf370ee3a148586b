#include "KeyboardFixture.h"

#include "aids/Bill.h"
#include "aids/KeyTable.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "platform/PreciseTimer.h"
#include "platform/Controls.h"
#include "tournament/Contestants.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using pelmar::test::ConsoleTest;

namespace pelmar {
namespace {

TEST_F(KeyboardTest, EveryKeyClicksItsControl)
{
    // Keys reach the console through whichever widget has the focus, and through the
    // scoreboard when that is the active window.
    const std::array<QWidget *, 3> targets{f, f->CLBUndo, pelmar::Display};
    for (size_t i = 0; i < rows.size(); ++i) {
        Row &row = rows[i];
        const KeyBinding &b = *row.binding;
        SCOPED_TRACE(KeyName(b).toStdString() + " -> " + b.objectName);
        EXPECT_EQ(FindKeyBinding(b.key, b.modifiers), &b) << "key given twice";

        const bool checked = row.control->isChecked();
        press(targets[i % targets.size()], b);
        EXPECT_EQ(row.clicks, 1);
        EXPECT_EQ(row.control->isChecked(), row.control->isCheckable() ? !checked : checked);
        EXPECT_EQ(FBill->EP->text(), CommandText(b));
        EXPECT_EQ(FBill->EE->text(), QStringLiteral("elérhető"));
        EXPECT_EQ(f->LastKeyCode, int(b.key));
    }
    EXPECT_EQ(totalClicks(), int(rows.size()));
}

// The key table, the README, the manual and the keyboard window name each command with the
// caption the Hungarian console shows on its control, accents as the console has them.
TEST_F(ConsoleTest, KeyTableNamesEachCommandAsTheHungarianConsoleCaptionsIt)
{
    test::chooseLanguage(f, 0);
    for (const KeyBinding &b : KeyTable) {
        const auto *control = f->findChild<QAbstractButton *>(QLatin1String(b.objectName));
        ASSERT_NE(control, nullptr) << b.objectName;
        // A caption may name its key after it: "Következő mérkőzés (F2)".
        const QString caption = control->text().remove(QLatin1Char('&')).remove(QStringLiteral(" (%1)").arg(KeyName(b)));
        EXPECT_EQ(QString::fromUtf8(b.command), caption) << b.objectName;
    }
}

TEST_F(KeyboardTest, AKeyWhoseControlCannotBeClickedGoesToTheFocusedControl)
{
    struct Case {
        const char *what;
        std::function<void(QAbstractButton *, bool)> make;
    };
    const Case cases[] = {
        {"disabled", [](QAbstractButton *c, bool on) { c->setEnabled(!on); }},
        {"parent disabled", [](QAbstractButton *c, bool on) { c->parentWidget()->setEnabled(!on); }},
        {"hidden", [](QAbstractButton *c, bool on) { c->setVisible(!on); }},
    };
    for (const Case &c : cases) {
        for (Row &row : rows) {
            SCOPED_TRACE(std::string(c.what) + ": " + row.binding->objectName);
            c.make(row.control, true);
            const bool checked = row.control->isChecked();
            EXPECT_TRUE(down(f, row.binding->key, row.binding->modifiers)) << "the key was swallowed";
            up(f, row.binding->key, row.binding->modifiers);
            EXPECT_EQ(row.clicks, 0);
            EXPECT_EQ(row.control->isChecked(), checked);
            EXPECT_EQ(FBill->EE->text(), QStringLiteral("nem elérhető"));
            c.make(row.control, false);
        }
    }
    // Given, a key stays with the console.
    EXPECT_FALSE(down(f, rows.front().binding->key, rows.front().binding->modifiers));
    EXPECT_EQ(rows.front().clicks, 1);
}

TEST_F(KeyboardTest, AHeldKeyGivesItsCommandOnce)
{
    // A held 8: however the repeats arrive, one half point; a new stroke gives the next one.
    Row &row = *std::find_if(rows.begin(), rows.end(),
                             [](const Row &r) { return r.binding->key == Qt::Key_8; });
    const std::function<void()> repeats[] = {
        [this] { down(f, Qt::Key_8, Qt::NoModifier, true, 1040); },  // marked by the toolkit
        [this] { down(f, Qt::Key_8, Qt::NoModifier, false, 1080); }, // unmarked, no release between
        [this] {                                                     // X11 under load: release and
            up(f, Qt::Key_8, Qt::NoModifier, 1120);                  // press with one time stamp
            down(f, Qt::Key_8, Qt::NoModifier, false, 1120);
        },
    };
    EXPECT_FALSE(down(f, Qt::Key_8, Qt::NoModifier, false, 1000));
    for (const auto &repeat : repeats)
        repeat();
    EXPECT_EQ(row.clicks, 1);
    up(f, Qt::Key_8, Qt::NoModifier, 1200);
    down(f, Qt::Key_8, Qt::NoModifier, false, 1400);
    EXPECT_EQ(row.clicks, 2);
    up(f, Qt::Key_8, Qt::NoModifier, 1450);
    EXPECT_EQ(totalClicks(), 2);
}

TEST_F(KeyboardTest, ThirdStepsNeedShiftWhateverTheLayoutMakesOfTheFullStop)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        const char *clicks; // object name, or null for no command
    };
    const Case cases[] = {
        {Qt::Key_R, Qt::NoModifier, 0, nullptr},          {Qt::Key_R, Qt::ShiftModifier, 0, "BBtnB3"},
        {Qt::Key_F, Qt::NoModifier, 0, nullptr},          {Qt::Key_V, Qt::NoModifier, 0, nullptr},
        {Qt::Key_O, Qt::NoModifier, 0, nullptr},          {Qt::Key_L, Qt::NoModifier, 0, nullptr},
        {Qt::Key_Period, Qt::NoModifier, 0, nullptr},     {Qt::Key_Period, Qt::ShiftModifier, 0, "BBtnPM3"},
        {Qt::Key_Greater, Qt::ShiftModifier, 60, "BBtnPM3"}, // US layout
        {Qt::Key_Colon, Qt::ShiftModifier, 60, "BBtnPM3"},   // Hungarian and German layouts
        {Qt::Key_Colon, Qt::ShiftModifier, 47, nullptr},     // a shifted semicolon (US)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString().toStdString());
        for (Row &row : rows)
            row.clicks = 0;
        down(f, c.key, c.modifiers, false, 0, c.scanCode);
        up(f, c.key, c.modifiers);
        for (const Row &row : rows)
            EXPECT_EQ(row.clicks, c.clicks && row.control->objectName() == QLatin1String(c.clicks) ? 1 : 0)
                << row.binding->objectName;
    }
}

TEST_F(KeyboardTest, SpaceOnTheUndoListTicksItsLineWhateverStartsState)
{
    f->CLBUndo->addLine(QStringLiteral("02:10 -> SHIRO +1p"));
    f->CLBUndo->setCurrentRow(0);
    ASSERT_TRUE(f->BBtnStart->isEnabled());
    EXPECT_TRUE(down(f->CLBUndo, Qt::Key_Space, Qt::NoModifier));
    up(f->CLBUndo, Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(f->CLBUndo->isChecked(0));
    EXPECT_EQ(totalClicks(), 0);
}

TEST_F(KeyboardTest, NothingWhileAModalDialogIsOpen)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Pelmar"), QStringLiteral("?"), QMessageBox::Ok, f);
    auto ran = test::onNextModal([this, &box](QWidget *) {
        for (const Row &row : rows)
            press(f, *row.binding);
        box.button(QMessageBox::Ok)->click();
    });
    box.exec();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(totalClicks(), 0);
}

TEST_F(KeyboardTest, NothingWhileTheMessageIsTypedAndEscapeLeavesIt)
{
    f->show();
    QApplication::setActiveWindow(f);
    f->bssreUzi->setFocus();
    processEvents(20);
    ASSERT_TRUE(f->bssreUzi->hasFocus());
    for (const Row &row : rows) {
        press(f->bssreUzi, *row.binding);
        press(f, *row.binding);
    }
    EXPECT_EQ(totalClicks(), 0);

    press(f->bssreUzi, Qt::Key_Escape, Qt::NoModifier);
    processEvents(20);
    EXPECT_FALSE(f->bssreUzi->hasFocus());
    press(f, *rows.front().binding);
    EXPECT_EQ(rows.front().clicks, 1);
}

TEST_F(KeyboardTest, OtherModifiersGiveNoCommand)
{
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Q, Qt::NoModifier},        // Shikkaku needs Shift
        {Qt::Key_F12, Qt::NoModifier},      // so does Reset
        {Qt::Key_W, Qt::ShiftModifier},     // a penalty key with Shift
        {Qt::Key_R, Qt::NoModifier},        // a third step without it
        {Qt::Key_W, Qt::ControlModifier},
        {Qt::Key_Space, Qt::AltModifier},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier}, // the maintenance key
    };
    for (auto [key, modifiers] : keys)
        press(f, key, modifiers);
    EXPECT_EQ(totalClicks(), 0);
    EXPECT_EQ(f->LastKeyCode, 0);
}

TEST_F(KeyboardTest, KeyboardWindowMarksTheLastKey)
{
    const KeyBinding &pause = *FindKeyBinding(Qt::Key_Return, Qt::NoModifier);
    f->BBtnPause->setEnabled(false);
    press(f, pause);
    EXPECT_EQ(FBill->EP->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(FBill->EK->text().contains(KeyName(pause))) << FBill->EK->text().toStdString();
    EXPECT_EQ(FBill->EE->text(), QStringLiteral("nem elérhető"));
    EXPECT_TRUE(FBill->PM->isVisibleTo(FBill));
    EXPECT_TRUE(FBill->PM->geometry().intersects(FBill->KeyRect(pause)));
    EXPECT_TRUE(FBill->TMutat->isActive());
    // Every key of the table is on the picture.
    for (const KeyBinding &b : KeyTable)
        EXPECT_FALSE(FBill->KeyRect(b).isEmpty()) << b.objectName;
}

TEST_F(ConsoleTest, KeyboardWindowDocksUnderTheConsoleWithinOneTick)
{
    f->show();
    f->Billentyuzet->trigger();
    ASSERT_TRUE(f->Billentyuzet->isChecked());
    EXPECT_TRUE(FBill->isVisible());
    EXPECT_TRUE(f->TBill->isActive());

    f->move(f->x() + 37, f->y() + 23);
    const auto docked = [this] {
        const QRect console = f->frameGeometry();
        return FBill->pos() == QPoint(console.left(), console.top() + console.height());
    };
    QElapsedTimer clock;
    clock.start();
    while (!docked() && clock.elapsed() < f->TBill->interval() + 100)
        processEvents(5);
    EXPECT_TRUE(docked()) << "keyboard window at " << FBill->x() << "," << FBill->y();

    f->Billentyuzet->trigger();
    EXPECT_FALSE(FBill->isVisible());
    EXPECT_FALSE(f->TBill->isActive());
}


// Keys as the window system delivers them: to the active window, and to nobody while a dialog
// blocks the window they were meant for.
class WindowKeysTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
};

TEST_F(WindowKeysTest, TheFirstSpaceAfterTheTimesDialogStartsTheBout)
{
    ASSERT_TRUE(f->Edit2->text().isEmpty());
    // The release of the Space that opened the dialog reaches the console while the dialog
    // blocks it, as a quick keystroke does on a real display: the toolkit drops it.
    auto confirmed = test::onNextModal([this](QWidget *dialog) {
        QTest::keyRelease(f->windowHandle(), Qt::Key_Space);
        EXPECT_EQ(dialog, FIdo);
        FIdo->BBtnOk->click();
    });
    QTest::keyPress(f->windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(*confirmed);
    ASSERT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    QTest::qWaitForWindowActive(f);

    QTest::keyClick(f->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(f->Tmerkozesido->isActive()) << "Hajime, and the clock stood still";
}

TEST_F(WindowKeysTest, BoutKeysAreTypingInTheContestantsWindow)
{
    f->VersenyzokClick();
    QWidget *window = f->FContestants;
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit *field = f->FContestants->Fields[0];
    field->setFocus();
    // Space (Start), 8 (AKA half point), W (SHIRO J-1) and Return (Pause) are all bout keys.
    for (char c : std::string("Oszi Kupa 8W "))
        QTest::keyClick(window->windowHandle(), c);
    EXPECT_EQ(field->text(), QStringLiteral("Oszi Kupa 8W "));
    EXPECT_TRUE(f->BBtnStart->isEnabled()) << "the bout started from a typed space";
    EXPECT_TRUE(f->Memo1->toPlainText().isEmpty());

    // Back on the console, the same keys act again.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    FIdo->BBtnOkClick();
    QTest::keyClick(f->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
}

} // namespace
} // namespace pelmar
