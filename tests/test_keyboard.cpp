#include "Fixture.h"

#include "aids/Bill.h"
#include "aids/KeyTable.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

using pelmar::test::ConsoleTest;

namespace pelmar {
namespace {

// Every control of the key table with its handlers replaced by a click counter, enabled and
// shown, so a key's effect is exactly the click it gave.
class KeyboardTest : public ConsoleTest {
protected:
    struct Row {
        const KeyBinding *binding;
        QAbstractButton *control;
        int clicks = 0;
    };
    std::vector<Row> rows;
    QObject counters;

    void SetUp() override
    {
        ConsoleTest::SetUp();
        rows.reserve(KeyTable.size());
        for (const KeyBinding &b : KeyTable) {
            auto *control = f->findChild<QAbstractButton *>(QLatin1String(b.objectName));
            ASSERT_NE(control, nullptr) << b.objectName;
            rows.push_back({&b, control});
        }
        for (Row &row : rows) {
            QObject::disconnect(row.control, nullptr, f, nullptr);
            QObject::connect(row.control, &QAbstractButton::clicked, &counters, [&row] { ++row.clicks; });
            for (QWidget *w = row.control; w && w != f; w = w->parentWidget())
                w->setEnabled(true);
            row.control->setVisible(true);
        }
    }

    static void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }
    static void press(QWidget *target, const KeyBinding &b) { press(target, b.key, b.modifiers); }

    int totalClicks() const
    {
        int n = 0;
        for (const Row &row : rows)
            n += row.clicks;
        return n;
    }
};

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

        // A held key gives its command once.
        press(f, b.key, b.modifiers, true);
        EXPECT_EQ(row.clicks, 1);
    }
    EXPECT_EQ(totalClicks(), int(rows.size()));
}

TEST_F(KeyboardTest, NoClickWhenTheControlCouldNotBeClicked)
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
            press(f, *row.binding);
            EXPECT_EQ(row.clicks, 0);
            EXPECT_EQ(row.control->isChecked(), checked);
            EXPECT_EQ(FBill->EE->text(), QStringLiteral("nem elérhető"));
            c.make(row.control, false);
        }
    }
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

} // namespace
} // namespace pelmar
