// The ten-second count with its pie, and the two-minute waiting count.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using pelmar::FIdo;
using pelmar::KOform;
using pelmar::TMediaPlayer;
using pelmar::test::answerMessageBox;
using pelmar::test::ConsoleTest;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::onNextModal;

namespace {

// Checks the console's ten-second and two-minute counts by calling the timer slots by hand, one
// call for one second, so no test waits for real time. The fixture opens the horns and counts
// their starts, and pausedBout brings a bout to the paused state from which the ten-second count
// begins. The tests then press the count's button, tick it down and compare the console clock, the
// display's clock, the button locks, the story and the horns. Message boxes block the call that
// opens them, so their answers are arranged before the click or tick that brings them up. The
// pie's drawing is tested on a widget of its own, without the console.
class CounterTest : public ConsoleTest {
  protected:
    int horn1 = 0, horn2 = 0;

    void SetUp() override {
        ConsoleTest::SetUp();
        f->AngolClick();
        // A fatal failure here keeps the test body from running, so a missing horn file is not
        // mistaken for a horn that failed to sound.
        ASSERT_TRUE(f->Duda->isOpen() && f->Duda2->isOpen()) << "horn files missing from the build folder";
        QObject::connect(f->Duda, &TMediaPlayer::started, f, [this] { ++horn1; });
        QObject::connect(f->Duda2, &TMediaPlayer::started, f, [this] { ++horn2; });
    }
    // A 03:00 bout run for some seconds and paused there (02:57 by default).
    void pausedBout(int seconds = 3, const char *shown = "02:57") {
        FIdo->BBtnOkClick();
        f->BBtnStartClick();
        for (int i = 0; i < seconds; ++i)
            f->TmerkozesidoTimer();
        f->BBtnPauseClick();
        // A failed ASSERT leaves only this helper: the calling test still runs on, and its later
        // failures may merely follow from this one.
        ASSERT_EQ(f->Edit2->text(), QLatin1String(shown));
        ASSERT_TRUE(f->BBtn10mp->isEnabled());
    }
    QString displayClock() const { return pelmar::Display->Edit2->text(); }
    void tenSecondTicks(int n) {
        for (int i = 0; i < n; ++i)
            f->T10mpTimer();
    }
    // BBtn10mp is left out on purpose: it stays usable during the count, because a second press of
    // it is what stops the count.
    void expectCountLock(bool locked) const {
        EXPECT_EQ(f->GBAO->isEnabled(), !locked);
        EXPECT_EQ(f->GBAKA->isEnabled(), !locked);
        EXPECT_EQ(f->BBtnSkek->isEnabled(), !locked);
        EXPECT_EQ(f->BBtnSpiros->isEnabled(), !locked);
        EXPECT_EQ(f->BBtnPause->isEnabled(), !locked);
    }
};

TEST_F(CounterTest, TenSecondCountStoppedAtFourRunsTheBoutOn) {
    pausedBout();
    const int lines = storyLines().size();
    // click() does nothing on a disabled button, so going through it also proves that the button
    // is enabled, which a direct call of the slot would not.
    f->BBtn10mp->click();
    EXPECT_EQ(storyLines().size(), lines + 1);
    EXPECT_EQ(storyLines().last(), QStringLiteral("02:57 -> 10 second countings"));
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("00:10"));
    EXPECT_EQ(displayClock(), QStringLiteral("00:10"));
    EXPECT_TRUE(f->TimerPie->isActive());
    EXPECT_TRUE(f->T10mp->isActive());
    expectCountLock(true);
    EXPECT_FALSE(f->CBT->isEnabled());

    tenSecondTicks(6);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("00:04"));
    f->TimerPieTimer();

    QString clockDuringMessage;
    bool boutClockStillDuringMessage = false;
    QString text;
    // Set before the click below, which does not return until the box is closed. What the box's
    // moment looks like is stored here and compared afterwards.
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        clockDuringMessage = f->Edit2->text();
        // Neither clock may run while the message is open, or the bout would lose time before the
        // operator has pressed OK.
        boutClockStillDuringMessage = !f->Tmerkozesido->isActive() && !f->T10mp->isActive();
        box->button(QMessageBox::Ok)->click();
    });
    f->BBtn10mp->click();
    EXPECT_EQ(text, QStringLiteral("The contestant continues it!"));
    EXPECT_EQ(clockDuringMessage, QStringLiteral("00:04"));
    EXPECT_TRUE(boutClockStillDuringMessage);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:57"));
    EXPECT_EQ(displayClock(), QStringLiteral("02:57"));
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->Model->clockPaused());
    EXPECT_FALSE(f->Model->tenSecondActive());
    EXPECT_FALSE(f->BBtn10mp->isEnabled());
    EXPECT_FALSE(f->TimerPie->isActive());
    // The pie's resting position, a slice of one degree; the sweep starts again from here.
    EXPECT_EQ(f->Pie1->startAngle(), 89);
    EXPECT_EQ(f->Pie1->endAngle(), 90);
    expectCountLock(false);
    EXPECT_EQ(storyLines().size(), lines + 1);
    EXPECT_EQ(horn1 + horn2, 0);
    // One tick from 02:57 must give 02:56: the bout goes on from the time held at the pause, and
    // the count has used none of it.
    f->TmerkozesidoTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:56"));
}

TEST_F(CounterTest, TenSecondCountRunOutAndGoOnLeavesTheClockPaused) {
    pausedBout(0, "03:00"); // paused before the first second: held as 2 and 60
    f->BBtn10mp->click();
    // Seven ticks leave three seconds, where the first horn sounds. The test above stops at four
    // and expects no horn, so the two together fix the moment.
    tenSecondTicks(7);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("00:03"));
    EXPECT_EQ(horn1, 1);
    EXPECT_EQ(horn2, 0);

    // Return, the Pause key, answers No: the bout goes on.
    QString text, caption;
    auto asked = onNextModal([&](QWidget *w) {
        text = static_cast<QMessageBox *>(w)->text();
        caption = w->windowTitle();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    });
    tenSecondTicks(3);
    EXPECT_TRUE(*asked);
    EXPECT_EQ(text, QStringLiteral("Vége/End/Ende?"));
    EXPECT_EQ(caption, QStringLiteral("10mp-es szabály/10sec rule/10 Sekunden Regel"));
    EXPECT_EQ(horn1, 1);
    EXPECT_EQ(horn2, 1);
    EXPECT_FALSE(f->T10mp->isActive());
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    EXPECT_EQ(displayClock(), QStringLiteral("03:00"));
    // Unlike a count stopped by its button, one that ran out gives back the bout time but leaves
    // the clock standing until Pause is pressed again.
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_TRUE(f->Model->clockPaused());
    EXPECT_FALSE(f->Model->tenSecondActive());
    EXPECT_FALSE(f->BBtn10mp->isEnabled());
    expectCountLock(false);

    f->BBtnPauseClick(); // resumes
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    f->TmerkozesidoTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:59"));
}

TEST_F(CounterTest, TenSecondCountRunOutAndEndedKeepsTheGroupsLockedUntilReset) {
    pausedBout();
    f->BBtn10mp->click();
    // Nine ticks leave one second, so the question comes up only with the tenth tick, after its
    // handler has been set.
    tenSecondTicks(9);
    bool chose = false;
    onNextModal([&](QWidget *w) {
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
        // KOform comes up only once Yes is answered, so its handler is set from inside the first
        // one.
        onNextModal([&](QWidget *next) {
            ASSERT_EQ(next, KOform);
            chose = true;
            KOform->BBtnAKA->click();
        });
    });
    f->T10mpTimer();
    EXPECT_TRUE(chose);
    // The line carries the count's 00:00, not the 02:57 at which the bout was paused.
    EXPECT_EQ(storyLines().last(), QStringLiteral("00:00 -> Vége AKA nyert"));
    EXPECT_TRUE(f->Tpiros->isActive());
    expectCountLock(true);
    // The referees' choice decides the bout: the count cannot bring it back to life.
    EXPECT_FALSE(f->BBtn10mp->isEnabled());
    EXPECT_TRUE(f->BoutDecided());
    EXPECT_FALSE(f->Tmerkozesido->isActive());

    pelmar::test::resetBout(f);
    EXPECT_TRUE(f->GBAO->isEnabled());
    EXPECT_TRUE(f->GBAKA->isEnabled());
    EXPECT_FALSE(f->BBtn10mp->isEnabled());
    EXPECT_FALSE(f->T10mp->isActive());
}

TEST_F(CounterTest, PieSweepsOnceAroundInOneHundredTwentySteps) {
    pausedBout();
    f->BBtn10mp->click();
    f->TimerPieTimer();
    EXPECT_EQ(f->Pie1->startAngle(), 92);
    EXPECT_EQ(f->Pie1->sweep(), 358); // nearly the whole disc at once
    // Steps 2 to 119, so the timer must still be active after 119 calls. The start angle grows by
    // 3 degrees a step from 89: 92 after the first, 89 + 360 = 449 after the last.
    for (int step = 2; step < 120; ++step)
        f->TimerPieTimer();
    EXPECT_TRUE(f->TimerPie->isActive());
    f->TimerPieTimer();
    EXPECT_EQ(f->Pie1->startAngle(), 449);
    EXPECT_EQ(f->Pie1->sweep(), 1);
    EXPECT_FALSE(f->TimerPie->isActive());
    // 78 ms a step, so the sweep takes 9.36 seconds and is over shortly before the ten-second
    // count.
    EXPECT_EQ(f->TimerPie->interval() * 120, 9360);
}

TEST(Pie, FillsCounterClockwiseFromThreeOClock) {
    pelmar::TPie pie;
    pie.resize(68, 65);
    // Takes points as fractions of the size and compares the exact colour, so the sample points
    // must stay well clear of the slice's edges, where blending could change it.
    const auto lime = [&pie](double x, double y) {
        const QImage img = pie.grab().toImage();
        return img.pixelColor(int(x * pie.width()), int(y * pie.height())) == QColor(0, 255, 0);
    };
    pie.setAngles(0, 90); // three o'clock to twelve: the upper right quarter
    EXPECT_TRUE(lime(0.7, 0.3));
    EXPECT_FALSE(lime(0.3, 0.3));
    EXPECT_FALSE(lime(0.7, 0.7));
    pie.setAngles(92, 90); // all but a two-degree gap at twelve o'clock
    EXPECT_TRUE(lime(0.3, 0.3) && lime(0.3, 0.7) && lime(0.7, 0.7) && lime(0.7, 0.3));
    // 449 is 89 after a full turn, so the slice runs from 89 to 90 degrees and misses the four
    // sample points.
    pie.setAngles(449, 90); // one degree by twelve o'clock
    EXPECT_FALSE(lime(0.3, 0.3) || lime(0.3, 0.7) || lime(0.7, 0.7) || lime(0.7, 0.3));
}

TEST_F(CounterTest, TwoMinuteCountStoppedBringsTheMatchTimeBack) {
    FIdo->BBtnOkClick();
    ASSERT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    const int lines = storyLines().size();
    f->BitBtn1->click();
    EXPECT_EQ(storyLines().last(), QStringLiteral("03:00 -> 2 minutes counting"));
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:00"));
    EXPECT_EQ(displayClock(), QStringLiteral("02:00"));
    EXPECT_FALSE(f->BBtnStart->isEnabled());
    EXPECT_FALSE(f->CBT->isEnabled());
    // 120 - 23 = 97 seconds, shown as 01:37.
    for (int i = 0; i < 23; ++i)
        f->Time1percTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("01:37"));

    QString text, clockDuringMessage;
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        clockDuringMessage = f->Edit2->text();
        EXPECT_FALSE(f->Time1perc->isActive());
        box->button(QMessageBox::Ok)->click();
    });
    f->BitBtn1->click();
    EXPECT_EQ(text, QStringLiteral("The contestant arrived!"));
    EXPECT_EQ(clockDuringMessage, QStringLiteral("01:37"));
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    EXPECT_EQ(displayClock(), QStringLiteral("03:00"));
    EXPECT_FALSE(f->Model->twoMinuteActive());
    EXPECT_TRUE(f->BBtnStart->isEnabled());
    EXPECT_TRUE(f->CBT->isEnabled());
    // Only the start of the count is written to the story; the contestant's arrival adds no line.
    EXPECT_EQ(storyLines().size(), lines + 1);
    EXPECT_EQ(horn1 + horn2, 0);
}

TEST_F(CounterTest, TwoMinuteCountRunsOutWithHornOneBeforeAnyConfirmedTime) {
    ASSERT_TRUE(f->Edit2->text().isEmpty());
    f->BitBtn1->click();
    // No time has been confirmed yet, so the clock is empty and nothing stands before the arrow.
    EXPECT_EQ(storyLines().last(), QStringLiteral(" -> 2 minutes counting"));

    MessageBoxRecorder boxes;
    // Sixty ticks and one more cross the minute: 01:00 must be followed by 00:59.
    for (int i = 0; i < 60; ++i)
        f->Time1percTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("01:00"));
    f->Time1percTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("00:59"));
    // 58 more ticks make 119, one second before the end: no horn yet and the timer still running.
    for (int i = 61; i < 119; ++i)
        f->Time1percTimer();
    EXPECT_EQ(horn1, 0);
    EXPECT_TRUE(f->Time1perc->isActive());
    f->Time1percTimer();
    // A box opened through the event loop would appear only now, so the check that none came has
    // to follow this.
    pelmar::test::deliverPostedEvents();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(horn1, 1);
    EXPECT_EQ(horn2, 0);
    EXPECT_FALSE(f->Time1perc->isActive());
    EXPECT_FALSE(f->Model->twoMinuteActive());
    // The dialog's current fields are confirmed: the match time is back on both clocks.
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    EXPECT_EQ(displayClock(), QStringLiteral("03:00"));
    // 03:00 is held as 2 minutes and 60 seconds, 180 in all, and not as 3 and 0.
    EXPECT_EQ(FIdo->MatchMinutes, 2);
    EXPECT_EQ(FIdo->MatchSeconds, 60);
    EXPECT_TRUE(f->BBtnStart->isEnabled());
}

TEST_F(CounterTest, ResetStopsTheTwoMinuteCount) {
    FIdo->BBtnOkClick();
    f->BitBtn1->click();
    // One tick moves the clock off its starting value, so the 03:00 below shows that the reset
    // brought the match time back.
    f->Time1percTimer();
    pelmar::test::resetBout(f);
    EXPECT_FALSE(f->Time1perc->isActive());
    EXPECT_FALSE(f->Model->twoMinuteActive());
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("03:00"));
    EXPECT_EQ(f->Pie1->startAngle(), 89);
    EXPECT_TRUE(f->BitBtn1->isEnabled());
}

} // namespace
