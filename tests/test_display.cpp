/*
 * Drives the scoreboard window (d) from the operator's console (f) and checks what the board then
 * shows. Tests set console widgets or the indicator colours held in TDisplay, then call a Show
 * method or flip a switch, because a colour written to an indicator reaches a lamp only when the
 * lights are redrawn. Member pointer tables let one index name the same place on either side, and
 * picture() takes a copy of the board for comparison. Simulated keys, modal dialog hooks and pixel
 * scans cover what widget properties alone can't show.
 */
#include "Fixture.h"

#include "aids/Aboutus.h"
#include "app/Colours.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>

using pelmar::TDisplay;
using pelmar::TShape;
using pelmar::test::ConsoleTest;

namespace {

using Indicator = QColor TDisplay::*;
using Lamp = TShape *TDisplay::*;

// Each contestant's nine indicators and the nine lamps of each block, in the same order
// (row 1 left to right, row 2, the M row).
const std::array<Indicator, 9> ShiroIndicators{&TDisplay::EC1W, &TDisplay::EC1K, &TDisplay::EC1H,
                                               &TDisplay::EC2W, &TDisplay::EC2K, &TDisplay::EC2H,
                                               &TDisplay::eM1,  &TDisplay::eM2,  &TDisplay::eM3};
const std::array<Indicator, 9> AkaIndicators{&TDisplay::EPC1W, &TDisplay::EPC1K, &TDisplay::EPC1H,
                                             &TDisplay::EPC2W, &TDisplay::EPC2K, &TDisplay::EPC2H,
                                             &TDisplay::eMP1,  &TDisplay::eMP2,  &TDisplay::eMP3};
// Index i ties an indicator to its lamp on both sides. For i = 4, EC2K feeds E6 in the usual
// layout and EP6 when the sides are swapped, so reordering one table alone breaks the pairing.
const std::array<Lamp, 9> LeftLamps{&TDisplay::E1,  &TDisplay::E2,  &TDisplay::E4,
                                    &TDisplay::E5,  &TDisplay::E6,  &TDisplay::E8,
                                    &TDisplay::sM1, &TDisplay::sM2, &TDisplay::sM3};
const std::array<Lamp, 9> RightLamps{&TDisplay::EP1,  &TDisplay::EP2,  &TDisplay::EP4,
                                     &TDisplay::EP5,  &TDisplay::EP6,  &TDisplay::EP8,
                                     &TDisplay::sMP1, &TDisplay::sMP2, &TDisplay::sMP3};

// Everything the board shows, to compare two pictures of it.
struct Picture {
    // picture() fills this struct by position, so a change in member order must be made there too.
    QString left, right;
    bool leftShown, rightShown;
    QColor leftBlock, rightBlock;
    // Indexes 0 to 8 are the left lamps and 9 to 17 the right ones, each half in the order of the
    // lamp tables.
    std::array<QColor, 18> lamps;
    // Member by member comparison, so a field added here takes part in it by itself.
    bool operator==(const Picture &) const = default;
};

// Visibility is read with isHidden(), not isVisible(): a child of a window that isn't on screen is
// never visible, yet isHidden() still tells whether the field itself was hidden. That lets tests
// compare pictures without showing the board.
Picture picture(TDisplay *d)
{
    Picture p{d->Edit3->text(),
              d->Edit4->text(),
              !d->Edit3->isHidden(),
              !d->Edit4->isHidden(),
              d->Panel1->color(),
              d->Panel2->color(),
              {}};
    for (int i = 0; i < 9; ++i) {
        p.lamps[i] = (d->*LeftLamps[i])->brushColor();
        p.lamps[9 + i] = (d->*RightLamps[i])->brushColor();
    }
    return p;
}

// Rows of `image` holding at least one pixel of `ink`, grouped into bands of text lines.
int inkBands(const QImage &image, QColor ink)
{
    // A band starts at a row with ink that follows a row without any, so blank rows separate
    // lines. The colour must match exactly, which leaves out blended edge pixels. A letter with a
    // gap in its height, such as the dot of an i, could split one line into two bands.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool hit = false;
        for (int x = 0; x < image.width() && !hit; ++x)
            hit = image.pixelColor(x, y) == ink;
        if (hit && !inBand)
            ++bands;
        inBand = hit;
    }
    return bands;
}

// The box around every pixel darker than mid grey.
QRect darkInk(const QImage &image)
{
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // An image with no dark pixel therefore returns an empty box, which callers must check before
    // using its edges.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Delivers the press and release straight to the widget before returning, so neither focus nor a
// turn of the event loop is needed. The text matters as well as the key, since a text edit inserts
// what the event carries as text.
void typeKey(QWidget *w, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

class DisplayTest : public ConsoleTest {
  protected:
    // Borrowed from the pelmar::Display global; the fixture doesn't delete it.
    TDisplay *d = nullptr;
    void SetUp() override
    {
        // The base set-up goes first, so that the global is read only once the console fixture is
        // ready.
        ConsoleTest::SetUp();
        d = pelmar::Display;
    }
    // Types into the console's message edit one character at a time, so its change handling runs
    // for each of them. A line break is sent as the Return key.
    void type(const QString &text)
    {
        for (QChar c : text)
            typeKey(f->bssreUzi, c == QLatin1Char('\n') ? Qt::Key_Return : c.unicode(), QString(c));
    }
};

} // namespace

TEST_F(DisplayTest, LaysItselfOutForAnySize)
{
    // Expected positions for one window size. block is the width of both halves; lamp i takes its
    // top from entry i / 3 of rowTops and, on the right, its left edge from entry i % 3 of
    // rightColumns.
    struct Case {
        int W, H;
        int block, panel2Left, edit3Left, label1Left, panel4Left, panel4Top;
        std::array<int, 3> rowTops, rightColumns;
        int euzenetTop;
    };
    // The widths follow W / 2 - 13 in whole numbers: 998 gives 486 and 1920 gives 947, with Panel2
    // starting 25 further on, at 511 and 972. 999 halves to 499 too, so the odd pixel moves
    // nothing. Extra height is shared evenly: 390 more rows lower Panel4 and the lamps by 195.
    const Case cases[] = {
        {998, 690, 486, 511, 98, 480, 240, 277, {485, 547, 609}, {17, 134, 251}, 93},
        {1920, 1080, 947, 972, 559, 941, 701, 472, {680, 742, 804}, {478, 595, 712}, 288},
        {999, 690, 486, 511, 98, 480, 240, 277, {485, 547, 609}, {17, 134, 251}, 93},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        d->resize(c.W, c.H);
        // Called by hand because Qt holds back the resize event of a hidden window until it is
        // shown.
        d->FormResize();
        EXPECT_EQ(d->Panel1->geometry(), QRect(0, 0, c.block, c.H));
        EXPECT_EQ(d->Panel2->geometry(), QRect(c.panel2Left, 0, c.block, c.H));
        EXPECT_EQ(d->Edit3->geometry(), QRect(c.edit3Left, 4, 369, 305));
        EXPECT_EQ(d->Edit4->geometry(), QRect(17, 4, 371, 305));
        EXPECT_EQ(d->Label1->geometry(), QRect(c.label1Left, 80, 33, 112));
        EXPECT_EQ(d->Panel4->geometry(), QRect(c.panel4Left, c.panel4Top, 512, 198));
        // Lamp 5, for instance, is column 2 of row 1: on the left x is 239 and, at 998x690, its
        // top is 547.
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ((d->*LeftLamps[i])->geometry(),
                      QRect(std::array{5, 122, 239}[i % 3], c.rowTops[i / 3], 113, 58))
                << "left lamp " << i;
            EXPECT_EQ((d->*RightLamps[i])->geometry(),
                      QRect(c.rightColumns[i % 3], c.rowTops[i / 3], 113, 58))
                << "right lamp " << i;
        }
        EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, c.W, c.H));
        EXPECT_EQ(d->Euzenet->geometry(), QRect(-1, c.euzenetTop, c.W, 505));
    }
    // A window narrower than the gap leaves the blocks empty rather than negative.
    d->resize(20, 20);
    d->FormResize();
    // Half of 20 less 13 would be -3, so the width stops at 0, and Panel2 still keeps its 25 pixel
    // offset.
    EXPECT_EQ(d->Panel1->width(), 0);
    EXPECT_EQ(d->Panel2->geometry(), QRect(25, 0, 0, 20));
}

TEST_F(DisplayTest, ShownWindowFollowsResizeAndActivation)
{
    // Here the window is really shown, so the resize below reaches the layout through Qt's own
    // event, with no direct call to FormResize().
    f->CBdisplay->setChecked(true);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rizoro dezeduv     ") + QLatin1String(pelmar::WebAddress));
    EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
    d->resize(1920, 1080);
    processEvents(20);
    EXPECT_EQ(d->Panel2->x(), 972);

    // Activation alone lays it out again.
    f->show();
    QApplication::setActiveWindow(f);
    processEvents(20);
    // The board must have lost activation first, or activating it again would be no change and
    // send no event.
    ASSERT_FALSE(d->isActiveWindow());
    // Put in a wrong place on purpose: only a new layout can bring it back to 701, 472.
    d->Panel4->move(0, 0);
    QApplication::setActiveWindow(d);
    processEvents(20);
    ASSERT_TRUE(d->isActiveWindow());
    EXPECT_EQ(d->Panel4->pos(), QPoint(701, 472));
}

TEST_F(DisplayTest, MirrorsScoresLampsAndBlocksOnEitherSide)
{
    // Every indicator a colour of its own, so a lamp fed from the wrong one shows it.
    for (int i = 0; i < 9; ++i) {
        // With i = 4, SHIRO's indicator is red 14 and AKA's green 14, so both a wrong index and a
        // wrong side would show.
        d->*ShiroIndicators[i] = QColor(10 + i, 0, 0);
        d->*AkaIndicators[i] = QColor(0, 10 + i, 0);
    }
    f->EKek->setText(QStringLiteral("2,0"));
    f->EPiros->setText(QStringLiteral("1,0"));
    f->EKek->hide(); // SHIRO's winner blink in its dark phase

    for (bool swapped : {true, false}) { // each a change of the switch, so its handler runs
        SCOPED_TRACE(swapped ? "swapped" : "usual");
        f->CBInvert->setChecked(swapped); // runs CBInvertClick
        const Picture p = picture(d);
        EXPECT_EQ(p.left, swapped ? "1,0" : "2,0");
        EXPECT_EQ(p.right, swapped ? "2,0" : "1,0");
        // SHIRO's field is the hidden one, so the dark side is the left in the usual layout and
        // the right when swapped.
        EXPECT_EQ(p.leftShown, swapped);
        EXPECT_EQ(p.rightShown, !swapped);
        EXPECT_EQ(p.leftBlock, swapped ? pelmar::AkaRed : pelmar::ShiroWhite);
        EXPECT_EQ(p.rightBlock, swapped ? pelmar::ShiroWhite : pelmar::AkaRed);
        for (int i = 0; i < 9; ++i) {
            // The index applies before the member pointer: the table is chosen first, then its
            // entry i, then that colour is read from d.
            EXPECT_EQ(p.lamps[i], d->*(swapped ? AkaIndicators : ShiroIndicators)[i]) << "left lamp " << i;
            EXPECT_EQ(p.lamps[9 + i], d->*(swapped ? ShiroIndicators : AkaIndicators)[i])
                << "right lamp " << i;
        }
    }
    // Nothing on the console changed.
    EXPECT_EQ(f->EKek->text(), "2,0");
    EXPECT_EQ(f->EPiros->text(), "1,0");
    // This is the console's own Panel2, not the board's panel of the same name.
    EXPECT_EQ(f->Panel2->color(), pelmar::ShiroWhite);
}

TEST_F(DisplayTest, SwappingTwiceRestoresThePicture)
{
    f->EKek->setText(QStringLiteral("2,0"));
    f->EPiros->setText(QStringLiteral("1,0"));
    d->EC1W = Qt::black;
    d->eMP2 = Qt::black;
    // The texts and colours set above don't count as shown until these two calls copy them to the
    // board, so the first picture has to come after them.
    f->ShowScoresOnDisplay();
    f->ShowPenaltyLightsOnDisplay();
    const Picture before = picture(d);
    EXPECT_EQ(d->E1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(d->sMP2->brushColor(), QColor(Qt::black));

    f->CBInvert->setChecked(true);
    EXPECT_FALSE(picture(d) == before);
    // The black of EC1W has moved from the left lamp to its partner on the right, while E1 now
    // shows EPC1W, which is still white.
    EXPECT_EQ(d->EP1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(d->E1->brushColor(), QColor(Qt::white));
    f->CBInvert->setChecked(false);
    EXPECT_TRUE(picture(d) == before);
}

TEST_F(DisplayTest, WhiteIndicatorsLightNoLampOnEitherSide)
{
    // The lamps are turned black first, so finding them white later proves an update rather than
    // their starting state. The white values are only stored; flipping the switch below is what
    // redraws the lamps.
    for (int i = 0; i < 9; ++i)
        d->*ShiroIndicators[i] = d->*AkaIndicators[i] = Qt::black;
    f->ShowPenaltyLightsOnDisplay();
    for (int i = 0; i < 9; ++i)
        d->*ShiroIndicators[i] = d->*AkaIndicators[i] = Qt::white;
    for (bool swapped : {true, false}) {
        f->CBInvert->setChecked(swapped);
        for (const QColor &c : picture(d).lamps)
            EXPECT_EQ(c, QColor(Qt::white)) << (swapped ? "swapped" : "usual");
    }
}

TEST_F(DisplayTest, ClosingTheWindowUnticksTheSwitch)
{
    f->CBdisplay->setChecked(true);
    ASSERT_TRUE(d->isVisible());
    // Closing goes through the window itself, not the switch, so the console has to learn of it
    // and untick its box.
    d->close();
    processEvents();
    EXPECT_FALSE(f->CBdisplay->isChecked());
    EXPECT_FALSE(d->isVisible());
    // The window is only hidden: it comes back with the switch.
    f->CBdisplay->setChecked(true);
    EXPECT_TRUE(d->isVisible());
    f->CBdisplay->setChecked(false);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DisplayTest, SwitchRefusesDuringStartUp)
{
    // A running TSettings timer is what makes the switch spring back, so it has to be started
    // before the box is ticked.
    f->TSettings->start(); // as in the first second after start
    f->CBdisplay->setChecked(true);
    EXPECT_FALSE(f->CBdisplay->isChecked());
    EXPECT_FALSE(d->isVisible());
    // A mode chosen then is prepared, not shown.
    f->Meretezheto->trigger();
    // The mode is recorded and its menu item ticked even though the window stays hidden.
    EXPECT_EQ(f->DisplaySizeMode, 2);
    EXPECT_TRUE(f->Meretezheto->isChecked());
    EXPECT_FALSE(f->CBdisplay->isChecked());
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DisplayTest, SizeModesPrepareTheWindowAndSwitchItOn)
{
    // The start-up step prepared Normal without showing the board.
    EXPECT_TRUE(f->FixFull->isChecked());
    EXPECT_FALSE(d->isVisible());
    // Taken before any mode is chosen, as the later rows change the window's bounds.
    const QRect designBounds = d->geometry();
    const QRect screen = TDisplay::TargetScreen()->geometry();

    struct Case {
        QAction *pelmar::TPelmarform::*item;
        int mode;
        bool minimised;
        QRect bounds;
    };
    // The rows run in order on one window, each starting from the state the last one left. FixFull
    // therefore expects the design bounds in row two but the screen's bounds in row four, after
    // Meretezheto has enlarged the window. Moving a row changes what the others must expect.
    const Case cases[] = {
        {&pelmar::TPelmarform::Fix, 0, true, designBounds},
        {&pelmar::TPelmarform::FixFull, 1, false, designBounds},
        {&pelmar::TPelmarform::Meretezheto, 2, false, screen}, // also out of Normal's minimised state
        {&pelmar::TPelmarform::FixFull, 1, false, screen},     // Normal keeps Maximum's bounds
        {&pelmar::TPelmarform::Fix, 0, true, screen},
        {&pelmar::TPelmarform::Meretezheto, 2, false, screen}, // out of Minimum's state
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        (f->*c.item)->trigger();
        processEvents();
        EXPECT_EQ(f->DisplaySizeMode, c.mode);
        EXPECT_EQ(f->Fix->isChecked(), c.mode == 0);
        EXPECT_EQ(f->FixFull->isChecked(), c.mode == 1);
        EXPECT_EQ(f->Meretezheto->isChecked(), c.mode == 2);
        // Choosing a mode also ticks the switch and shows the board; the test never ticks it
        // itself.
        EXPECT_TRUE(f->CBdisplay->isChecked());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->isMinimized(), c.minimised);
        // Only the size is compared for every mode; the position is checked just for the full
        // screen one.
        EXPECT_EQ(d->size(), c.bounds.size());
        if (c.mode == 2)
            EXPECT_EQ(d->pos(), screen.topLeft());
    }
}

TEST_F(DisplayTest, NormalComesUpCentredOnItsScreen)
{
    f->CBdisplay->setChecked(true);
    const QRect screen = TDisplay::TargetScreen()->geometry();
    // One pixel of tolerance, because QRect::center() works in whole pixels and rounds when a side
    // is even.
    EXPECT_NEAR(d->geometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(d->geometry().center().y(), screen.center().y(), 1);
    EXPECT_EQ(d->size(), QSize(998, 690));
}

TEST_F(DisplayTest, ColourDialogRecoloursOnlyTheConsoleBand)
{
    const QColor chosen(12, 160, 90);
    const QColor blocks[] = {d->Panel1->color(), d->Panel2->color()};
    // Cancelling comes first, while the band is still white. The other way round, the band would
    // already hold the chosen colour and the white check would fail.
    for (bool confirm : {false, true}) {
        // The hook is set before the menu item is triggered, since the modal dialog holds up that
        // call until it is answered. The returned flag shows that the dialog really appeared.
        auto answered = pelmar::test::onNextModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Set color");
            dialog->setCurrentColor(chosen);
            confirm ? dialog->accept() : dialog->reject();
        });
        f->Szin->trigger();
        EXPECT_TRUE(*answered);
        EXPECT_EQ(f->sColor->color(), confirm ? chosen : QColor(Qt::white));
    }
    EXPECT_EQ(d->Panel1->color(), blocks[0]);
    EXPECT_EQ(d->Panel2->color(), blocks[1]);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DisplayTest, MessageCurtainFollowsEveryKeystroke)
{
    f->CBdisplay->setChecked(true);
    // Down with an empty edit: a plain black board.
    f->bsssbUzi->click();
    ASSERT_TRUE(f->bsssbUzi->isChecked());
    EXPECT_FALSE(d->Panel3->isHidden());
    EXPECT_FALSE(d->Euzenet->isHidden());
    // The list type is spelled out because the widgets are of different classes and need a common
    // base pointer.
    for (QWidget *w : std::initializer_list<QWidget *>{d->Panel1, d->Panel2, d->Panel4, d->Label1})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(d->Euzenet->text(), "");

    type(QStringLiteral("KUMITE"));
    EXPECT_EQ(d->Euzenet->text(), "KUMITE");
    typeKey(f->bssreUzi, Qt::Key_Backspace);
    EXPECT_EQ(d->Euzenet->text(), "KUMIT");
    type(QStringLiteral("\nSZUNET"));
    EXPECT_EQ(d->Euzenet->text(), "KUMIT\nSZUNET");
    // The break reaches the board as a second line of white letters.
    d->resize(1920, 1080);
    processEvents(20);
    // Capital letters without accents have no blank rows inside them, so each text line makes
    // exactly one band.
    EXPECT_EQ(inkBands(d->Euzenet->grab().toImage(), Qt::white), 2);

    // 40 characters at most.
    type(QString(40, QLatin1Char('x')));
    // The edit already held 12 characters, the line break included, so 28 of the 40 typed are
    // taken and the rest dropped.
    EXPECT_EQ(f->bssreUzi->toPlainText().size(), 40);
    EXPECT_EQ(d->Euzenet->text(), f->bssreUzi->toPlainText());

    // Hiding and showing the board leaves the message up.
    f->CBdisplay->setChecked(false);
    f->CBdisplay->setChecked(true);
    EXPECT_FALSE(d->Panel3->isHidden());
    EXPECT_EQ(d->Euzenet->text(), f->bssreUzi->toPlainText());
}

TEST_F(DisplayTest, ScoreboardReturnsUpToDateFromUnderTheMessage)
{
    f->bssreUzi->setPlainText(QStringLiteral("Hello"));
    EXPECT_EQ(d->Euzenet->text(), "Hello"); // written even while the message is down
    f->bsssbUzi->click();
    EXPECT_EQ(d->Euzenet->text(), "Hello");

    // These changes arrive while the scoreboard is covered. They must reach its hidden widgets at
    // once, as nothing in the test sends them again after the message is lifted.
    f->EKek->setText(QStringLiteral("3,0"));
    f->ShowScoresOnDisplay();
    d->eM1 = Qt::black;
    f->ShowPenaltyLightsOnDisplay();
    f->SetClockText(QStringLiteral("01:17"));

    f->bsssbUzi->click();
    ASSERT_FALSE(f->bsssbUzi->isChecked());
    EXPECT_TRUE(d->Panel3->isHidden());
    EXPECT_TRUE(d->Euzenet->isHidden());
    // Lifting the message empties the board's label but not the console's edit, so the same text
    // stays at hand.
    EXPECT_EQ(d->Euzenet->text(), "");
    EXPECT_EQ(f->bssreUzi->toPlainText(), "Hello");
    for (QWidget *w : std::initializer_list<QWidget *>{d->Panel1, d->Panel2, d->Panel4, d->Label1})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(d->Edit3->text(), "3,0");
    EXPECT_EQ(d->sM1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(d->Edit2->text(), "01:17");
}

TEST_F(DisplayTest, BigTextsSitWholeInTheMiddleOfTheirBoxes)
{
    const struct {
        pelmar::TTextBox *box;
        const char *family;
        int pixels;
    } fonts[] = {{d->Edit3, "Liberation Sans", 267},
                 {d->Edit4, "Liberation Sans", 267},
                 {d->Edit2, "Liberation Sans", 200},
                 {d->Euzenet, "Liberation Sans", 107},
                 {d->Label1, "URW Bookman", 96}};
    for (const auto &font : fonts) {
        // QFontInfo describes the font actually found, not the one asked for, so a missing family
        // shows up here as a substitute. Only the start of the name is compared, as some systems
        // add a suffix.
        const QFontInfo info(font.box->font());
        EXPECT_TRUE(info.family().startsWith(QLatin1String(font.family))) << info.family().toStdString();
        EXPECT_EQ(info.pixelSize(), font.pixels) << font.box->objectName().toStdString();
        EXPECT_TRUE(info.bold()) << font.box->objectName().toStdString();
    }

    f->SetClockText(QStringLiteral("00:00"));
    f->EKek->setText(QStringLiteral("00")); // as after Reset
    f->ShowScoresOnDisplay();
    for (auto box : {&TDisplay::Edit3, &TDisplay::Edit2}) {
        pelmar::TTextBox *t = d->*box;
        SCOPED_TRACE(t->objectName().toStdString());
        const QImage img = t->grab().toImage();
        // Inside the bevel.
        const QRect ink = darkInk(img.copy(2, 2, img.width() - 4, img.height() - 4)).translated(2, 2);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), img.height() / 2); // large
        // bottom() and right() name the last inked pixel, hence the extra 1. In a box 305 high
        // with ink in rows 50 to 250, above is 50 and below is 54, just within the tolerance of 4.
        const int above = ink.top(), below = img.height() - 1 - ink.bottom();
        const int before = ink.left(), after = img.width() - 1 - ink.right();
        // Ink is searched only from 2 pixels inwards, so a margin of exactly 2 means the text
        // touches the edge of the crop and may be cut.
        EXPECT_GT(std::min({above, below, before, after}), 2); // nothing cut at the edge
        EXPECT_NEAR(above, below, 4);                          // centred
        EXPECT_NEAR(before, after, 8);
    }
}

TEST_F(DisplayTest, ResetLeavesTheBoardNeutralOnEitherSide)
{
    for (bool swapped : {true, false}) {
        SCOPED_TRACE(swapped ? "swapped" : "usual");
        f->CBInvert->setChecked(swapped);
        // The board is filled with a score, a hidden field and black lamps first, so that every
        // neutral value checked below has to come from the reset.
        f->EKek->setText(QStringLiteral("2,5"));
        f->EPiros->hide();
        for (int i = 0; i < 9; ++i)
            d->*ShiroIndicators[i] = d->*AkaIndicators[i] = Qt::black;
        f->ShowScoresOnDisplay();
        f->ShowPenaltyLightsOnDisplay();

        // Must exist before the reset to catch its message boxes; the check at the end expects
        // that none were raised.
        pelmar::test::MessageBoxRecorder boxes;
        pelmar::test::resetBout(f);
        const Picture p = picture(d);
        EXPECT_EQ(p.left, "00");
        EXPECT_EQ(p.right, "00");
        EXPECT_TRUE(p.leftShown && p.rightShown);
        for (const QColor &c : p.lamps)
            EXPECT_EQ(c, QColor(Qt::white));
        EXPECT_EQ(d->Edit2->text(), f->Edit2->text());
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
}

TEST_F(DisplayTest, ResetWithTheMessageUpLeavesAnEmptyCurtain)
{
    f->CBdisplay->setChecked(true);
    f->bssreUzi->setPlainText(QStringLiteral("Szunet"));
    f->bsssbUzi->click();
    pelmar::test::resetBout(f);
    // Reset clears the text on the board only: the button stays down and the edit keeps its
    // content.
    EXPECT_TRUE(f->bsssbUzi->isChecked());
    EXPECT_FALSE(d->Panel3->isHidden());
    EXPECT_EQ(d->Euzenet->text(), "");
    EXPECT_EQ(f->bssreUzi->toPlainText(), "Szunet");

    // The next keystroke brings back the whole text, not just the new character.
    f->bssreUzi->moveCursor(QTextCursor::End);
    type(QStringLiteral("!"));
    EXPECT_EQ(d->Euzenet->text(), "Szunet!");
    f->bsssbUzi->click();
    EXPECT_TRUE(d->Panel3->isHidden());
    EXPECT_FALSE(d->Panel1->isHidden());
    // The reset also reached the score field under the curtain, so lifting the message shows the
    // cleared score.
    EXPECT_EQ(d->Edit3->text(), "00");
}
