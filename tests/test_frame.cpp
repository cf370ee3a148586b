/*
 * Checks the console's windows from creation to release: the order they are made in, the splash's
 * handover to the console, placement, the enabled state of the bout controls, the fit of captions
 * and digits, and the exit when there is no display. Plain tests that need windows make and
 * destroy them themselves, while the fixture's tests find them ready through `f` and the window
 * globals. The fade is driven by calling its handler directly, so only the hold after it depends
 * on real time. Two tests can start a second process, because the platform and its screens are
 * settled from the environment at startup.
 */
#include "Fixture.h"

#include "aids/Aboutus.h"
#include "aids/Bill.h"
#include "aids/Undonf.h"
#include "app/Pelmarmain.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <vector>

using namespace pelmar;

namespace {

// Adds nothing to the console fixture; it only gives these tests a suite name of their own.
class FrameTest : public pelmar::test::ConsoleTest {};

// QWidget's constructor sends every new widget a Create event through the application's
// filters, so the filter sees the windows in the order they are made.
class CreationOrder : public QObject {
public:
    // Not owned, and compared by address only: an object recorded here may be gone by the time the
    // list is read.
    std::vector<QObject *> created;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event arrives while QWidget's constructor is still running, so the object is not yet
        // its derived class. Only its address is kept; its name or type would not be reliable
        // here.
        if (event->type() == QEvent::Create)
            created.push_back(watched);
        // False lets the event go on to its receiver; true would swallow it.
        return false;
    }
};

} // namespace

TEST(Windows, AreCreatedInOrderWithTheirGlobalsAndReleasedTogether)
{
    // Reads the globals afresh at each call, so the same list gives the windows after creation and
    // the nulls after release. Its order is also the creation order the test demands.
    const auto globals = [] {
        return std::vector<QWidget *>{FPelmarMain, Pelmarform, Service, FBill, FIdo, pelmar::Display, KOform, FAboutUs};
    };
    CreationOrder order;
    qApp->installEventFilter(&order);
    CreateApplicationWindows();
    qApp->removeEventFilter(&order);

    const std::vector<QWidget *> expected = globals();
    const QStringList names{"FPelmarMain", "Pelmarform", "Service", "FBill", "FIdo", "Display", "KOform", "FAboutUs"};
    std::vector<QWidget *> seen;
    // Child widgets send Create events too, so everything but the eight windows is dropped while
    // the order is kept: main window, some button, second window leaves the two windows. The cast
    // holds because the address has just matched one of the QWidget pointers.
    for (QObject *o : order.created)
        if (std::find(expected.begin(), expected.end(), o) != expected.end())
            seen.push_back(static_cast<QWidget *>(o));
    EXPECT_EQ(seen, expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Must stop the test on null, since the next checks dereference the pointer.
        ASSERT_NE(expected[i], nullptr) << names[int(i)].toStdString();
        EXPECT_EQ(expected[i]->objectName(), names[int(i)]);
        EXPECT_TRUE(expected[i]->isWindow()) << names[int(i)].toStdString();
        EXPECT_FALSE(expected[i]->isVisible()) << names[int(i)].toStdString() << " shows before the fade";
    }
    EXPECT_EQ(Pelmarform->windowTitle(), QStringLiteral("Pelmar - Blank"));
    EXPECT_EQ(Pelmarform->StoryFileName, QStringLiteral("Blank"));

    DestroyApplicationWindows();
    EXPECT_EQ(globals(), std::vector<QWidget *>(8, nullptr));
}

TEST_F(FrameTest, SplashFadesInFiftyOneTicksThenShowsTheConsoleOnce)
{
    TFPelmarMain *splash = FPelmarMain;
    // From here only the test ticks; the running timer must be stopped by the last tick.
    splash->Timer1->start(3600 * 1000);
    ASSERT_EQ(splash->AlphaBlendValue, 0);
    EXPECT_EQ(splash->windowOpacity(), 0.0);

    for (int tick = 1; tick <= 50; ++tick) {
        splash->Timer1Timer();
        // Each tick adds 5, so tick 50 leaves 250 and the 51st, made after the loop, reaches
        // exactly 255.
        ASSERT_EQ(splash->AlphaBlendValue, 5 * tick);
        // The tolerance is one step of the 255-step scale: at tick 10, 50 / 255 is about 0.196,
        // give or take 0.004.
        EXPECT_NEAR(splash->windowOpacity(), 5 * tick / 255.0, 1.0 / 255);
        EXPECT_TRUE(splash->Timer1->isActive()) << "tick " << tick;
    }
    EXPECT_FALSE(f->isVisible());
    splash->Timer1Timer();
    // Starts after the last tick has returned, so it may read slightly less than the hold really
    // lasted. That is why the lower bound below is 495 ms and not 500.
    QElapsedTimer sinceFade;
    sinceFade.start();
    EXPECT_EQ(splash->AlphaBlendValue, 255);
    EXPECT_EQ(splash->windowOpacity(), 1.0);
    EXPECT_FALSE(splash->Timer1->isActive());

    // Half a second at full strength before the console takes over.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(splash->ConsoleShownCount, 0);
    // The 3000 ms limit keeps a console that is not shown from hanging the test; the assertion
    // after the loop then reports it.
    while (!f->isVisible() && sinceFade.elapsed() < 3000)
        processEvents(5);
    ASSERT_TRUE(f->isVisible());
    EXPECT_GE(sinceFade.elapsed(), 495) << "shown before the half second was over";
    EXPECT_FALSE(splash->isVisible());
    // The hold's one timer has fired: nothing is left that could show it again.
    pelmar::test::deliverPostedEvents();
    EXPECT_EQ(splash->ConsoleShownCount, 1);
}

TEST_F(FrameTest, ConsoleIsCentredThirtyPixelsBelowTheTopOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f->size(), QSize(673, 527));
    // Both halves are integer divisions, 673 / 2 being 336, and must round as the placement does.
    // Adding the screen's origin keeps the check right on a screen that does not start at 0, 0.
    EXPECT_EQ(f->pos(), QPoint(screen.x() + screen.width() / 2 - 673 / 2, screen.y() + 30));
}

// The offscreen platform takes its screens from a configuration file, so the test runs itself
// again on a 1024 × 768 screen.
TEST(Placement, OnA1024PixelScreenTheLeftEdgeIs176)
{
    // Marks the second process. If that one does not get the 1024 screen either, it fails at the
    // assertion instead of starting yet another copy of itself.
    const bool child = qEnvironmentVariableIsSet("PELMAR_TEST_WIDE_SCREEN");
    if (QGuiApplication::primaryScreen()->geometry().width() == 1024 || child) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(), 1024) << "the configured screen was not used";
        CreateApplicationWindows();
        // Copied before the windows are destroyed, because the global is null afterwards. The
        // expected left edge is 1024 / 2 - 336 = 176.
        const QPoint pos = Pelmarform->pos();
        DestroyApplicationWindows();
        EXPECT_EQ(pos, QPoint(176, 30));
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the file, so the child reads the whole configuration. The directory is
    // deleted with `dir`, which outlives the wait for the child.
    config.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    env.insert(QStringLiteral("PELMAR_TEST_WIDE_SCREEN"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=Placement.OnA1024PixelScreenTheLeftEdgeIs176")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a filter that matches no test also ends with 0, for
    // instance after this test is renamed without changing the filter string.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(StatusClock, FormatsDateAndTime)
{
    // Single-digit month, day, hour and second show that each is padded with a zero; the evening
    // time below shows the 24-hour clock.
    const QDateTime t(QDate(2009, 3, 5), QTime(7, 4, 9));
    EXPECT_EQ(TPelmarform::StatusClockText(t), QStringLiteral("2009.03.05.   07:04:09"));
    const QDateTime evening(QDate(2024, 12, 31), QTime(23, 59, 58));
    EXPECT_EQ(TPelmarform::StatusClockText(evening), QStringLiteral("2024.12.31.   23:59:58"));
}

TEST_F(FrameTest, DisableBoutControlsDisablesTheBoutSetOnly)
{
    std::vector<QWidget *> bout{f->BBtnAO1, f->BBtnAO2, f->BBtnAKA1, f->BBtnAKA2, f->BBtnSkek, f->BBtnSpiros, f->rgTipus,
                                f->BBtnStart, f->BBtnPause, f->CBT, f->CBdisplay, f->CBInvert, f->CBPont, f->CBnev,
                                f->BBtnUndo, f->BBtnH, f->CLBUndo};
    for (QPushButton *b : f->PenaltyButtons())
        bout.push_back(b);
    const std::vector<QWidget *> untouched{f->BBtnVege, f->BBtnReset, f->BBtn10mp, f->BitBtn1};
    // Two passes with opposite starting states: a method that wrongly set one of the untouched
    // controls, to either value, would pass one round and fail the other.
    for (bool before : {true, false}) {
        for (QWidget *w : bout)
            w->setEnabled(true);
        for (QWidget *w : untouched)
            w->setEnabled(before);
        f->BBtnB1->setChecked(true);
        f->DisableBoutControls();
        for (QWidget *w : bout)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget *w : untouched)
            EXPECT_EQ(w->isEnabled(), before) << w->objectName().toStdString();
        // A bout that ends keeps its penalties on show.
        EXPECT_TRUE(f->BBtnB1->isChecked());
    }
}

TEST_F(FrameTest, EnableBoutControlsEnablesAndReleasesTheBoutSetOnly)
{
    // Not the mirror of the disabled set: Start, rgTipus, CBT and BBtnH are disabled by the other
    // method but left alone by this one, while BBtnReset is enabled here and left alone there. A
    // control moved between the sets must be changed in both tests.
    std::vector<QWidget *> bout{f->BBtnAO1, f->BBtnAO2, f->BBtnAKA1, f->BBtnAKA2, f->BBtnSkek, f->BBtnSpiros,
                                f->BBtnPause, f->BBtnReset, f->CBPont, f->CBnev, f->BBtnUndo, f->CBdisplay,
                                f->CBInvert, f->CLBUndo};
    for (QPushButton *b : f->PenaltyButtons())
        bout.push_back(b);
    const std::vector<QWidget *> untouched{f->BBtnStart, f->rgTipus, f->CBT, f->BBtnH, f->BBtnVege};
    for (bool before : {true, false}) {
        for (QWidget *w : bout)
            w->setEnabled(false);
        for (QWidget *w : untouched)
            w->setEnabled(before);
        // All are pressed beforehand, so that finding them released afterwards proves the method
        // did it.
        for (QPushButton *b : f->PenaltyButtons())
            b->setChecked(true);
        f->EnableBoutControls();
        for (QWidget *w : bout)
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (QPushButton *b : f->PenaltyButtons())
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        for (QWidget *w : untouched)
            EXPECT_EQ(w->isEnabled(), before) << w->objectName().toStdString();
    }
}

// No caption of the console's small buttons may be clipped, in any language: the picture, the
// gap and the caption must fit inside the frame and padding of the skin.
TEST_F(FrameTest, ButtonCaptionsFitTheirButtonsInEveryLanguage)
{
    const std::vector<QPushButton *> buttons{f->BBtnAO1, f->BBtnAO2, f->BBtnAKA1, f->BBtnAKA2, f->BBtnH, f->BBtnVege,
                                             f->BBtnReset, f->BBtnStart, f->BBtnPause, f->BBtn10mp, f->BitBtn1,
                                             f->bsssbUzi, f->BBtnSkek, f->BBtnSpiros};
    const std::vector<QCheckBox *> boxes{f->CBdisplay, f->CBInvert};
    for (int language : {0, 1, 2}) {
        pelmar::test::chooseLanguage(f, language);
        for (QPushButton *b : buttons) {
            // A button without a picture needs no gap either. With a 16-pixel icon and a 40-pixel
            // caption the sum is 16 + 4 + 40 + 8 = 68 pixels.
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int needed = icon + b->fontMetrics().horizontalAdvance(b->text()) + 2 * 4; // frame and padding
            EXPECT_LE(needed, b->width()) << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\"";
        }
        for (QCheckBox *c : boxes) {
            // Unlike the buttons, the icon's width is counted whether or not an icon is set. A
            // 16-pixel icon and a 60-pixel caption need 13 + 4 + 16 + 4 + 60 = 97 pixels.
            const int needed = 13 + 4 + c->iconSize().width() + 4 + c->fontMetrics().horizontalAdvance(c->text());
            EXPECT_LE(needed, c->width()) << c->objectName().toStdString() << " \"" << c->text().toStdString() << "\"";
        }
    }
}

TEST_F(FrameTest, ScoreAndClockDigitsShrinkOnlyWhenTheTextWouldNotFit)
{
    EXPECT_EQ(f->EKek->font().pixelSize(), 96);
    EXPECT_EQ(f->EKek->font().family(), QStringLiteral("URW Bookman"));
    EXPECT_TRUE(f->EKek->font().bold());
    // The order matters: short texts follow the long ones, so the font must also grow back, and
    // the check for 96 after the loop relies on "9,5" coming last.
    for (const char *score : {"10,5", "100,0", "0,0", "9,5"}) {
        f->EKek->setText(QLatin1String(score));
        const QFontMetrics metrics(f->EKek->font());
        EXPECT_LE(metrics.horizontalAdvance(f->EKek->text()), f->EKek->width() - 4) << score;
        // As large as the edit allows: one pixel more would not fit, or it is the full size.
        QFont larger = f->EKek->font();
        larger.setPixelSize(larger.pixelSize() + 1);
        EXPECT_TRUE(f->EKek->font().pixelSize() == 96 ||
                    QFontMetrics(larger).horizontalAdvance(f->EKek->text()) > f->EKek->width() - 4)
            << score;
    }
    EXPECT_EQ(f->EKek->font().pixelSize(), 96);
    f->SetClockText(QStringLiteral("03:00"));
    EXPECT_EQ(f->Edit2->font().pixelSize(), 64);
}

TEST(Startup, WithoutADisplaySaysSoInOneLine)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the platform this test run itself uses, and find a display
    // after all.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(PELMAR_CONSOLE_EXE), {});
    ASSERT_TRUE(run.waitForFinished(30000));
    // Checked before the exit code, which means nothing if the process crashed.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    // Exactly one newline: the message is a single line and is terminated.
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("no display"))) << errors.toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
}
