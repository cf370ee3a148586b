// The bout clock: the tick sequence and its horns, Pause, time out, Reset, the enabled sets of
// the phases, and the story lines these write. The tick is driven by calling its handler.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using pelmar::FIdo;
using pelmar::TPelmarform;
using pelmar::test::ConsoleTest;
using pelmar::test::onNextModal;

namespace {

// Runs the console's bout clock without waiting for real time. A test confirms times through the
// dialog, presses Start, and then calls the tick handler itself, once for each second; the results
// are read back from the clock field, the story memo, the enabled buttons and the list of horns.
// The horns are noted by listening to the two players' started signals. One console serves a whole
// test, so cases that run in a loop reset the bout between them, and the horn counters carry on
// unless a test clears or compares them.
class ClockTest : public ConsoleTest {
protected:
    int horn1 = 0, horn2 = 0;
    QStringList horns; // "1@02:30", "2@00:00": which horn, at which clock text

    void SetUp() override
    {
        ConsoleTest::SetUp();
        ASSERT_TRUE(f->Duda->isOpen() && f->Duda2->isOpen())
            << "no horn recordings: run from the build folder";
        QObject::connect(f->Duda, &pelmar::TMediaPlayer::started, f, [this] {
            ++horn1;
            // The clock is read at the moment the horn starts, so a tick has to write the new time
            // before it sounds the horn, or the text noted here would be a second old.
            horns << QStringLiteral("1@") + clock();
        });
        QObject::connect(f->Duda2, &pelmar::TMediaPlayer::started, f, [this] {
            ++horn2;
            horns << QStringLiteral("2@") + clock();
        });
    }

    void confirm(const char *match, const char *warning = "00:30", bool extensionOn = true)
    {
        FIdo->CBH->setChecked(extensionOn);
        FIdo->MEMIdo->setText(QLatin1String(match));
        FIdo->MEF->setText(QLatin1String(warning));
        FIdo->BBtnOkClick();
        // The comparison is by text, so the match time has to be passed in the form the clock
        // shows, such as 03:00. A failure leaves only this helper, and the caller carries on.
        ASSERT_EQ(clock(), QLatin1String(match)) << "the times dialog refused the times";
    }

    void start(const char *match = "03:00", const char *warning = "00:30", bool extensionOn = true)
    {
        confirm(match, warning, extensionOn);
        f->BBtnStartClick();
        ASSERT_TRUE(f->Tmerkozesido->isActive());
    }

    // Calls the handler whether or not the timer is active, which lets a test try stray ticks on a
    // stopped clock.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            f->TmerkozesidoTimer();
    }
    // Ticks until the clock stops (at most `limit`), as the running timer would.
    int runOut(int limit = 10000)
    {
        // The handler is expected to stop the timer at zero. The limit keeps a clock that never
        // stops from hanging the test.
        int n = 0;
        while (f->Tmerkozesido->isActive() && n < limit) {
            f->TmerkozesidoTimer();
            ++n;
        }
        return n;
    }

    QString clock() const { return f->Edit2->text(); }
    // Empty parts are dropped, so a line break at the end of the memo does not count as a line.
    QStringList story() const { return f->Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST_F(ClockTest, CountsDownSecondBySecondAndStopsAtZero)
{
    start("03:00", "00:30");
    QStringList shown;
    // textChanged comes only when the text really changes, so 180 entries from 180 ticks mean that
    // each tick showed a new time. Entry i stands for 180 - (i + 1) seconds: index 59 is 120
    // seconds, 02:00, and index 172 is 7.
    f->Edit2->connect(f->Edit2, &QLineEdit::textChanged, f, [&](const QString &t) { shown << t; });
    const int n = runOut();
    EXPECT_EQ(n, 180);
    ASSERT_EQ(shown.size(), 180);
    EXPECT_EQ(shown[0], QStringLiteral("02:59"));
    EXPECT_EQ(shown[59], QStringLiteral("02:00"));
    EXPECT_EQ(shown[60], QStringLiteral("01:59"));
    EXPECT_EQ(shown[119], QStringLiteral("01:00"));
    EXPECT_EQ(shown[172], QStringLiteral("00:07"));
    EXPECT_EQ(shown[179], QStringLiteral("00:00"));
    EXPECT_EQ(pelmar::Display->Edit2->text(), QStringLiteral("00:00"));
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(horns, (QStringList{"1@00:30", "2@00:00"}));
    // Nothing runs it past 00:00, not even a stray tick.
    ticks(3);
    EXPECT_EQ(clock(), QStringLiteral("00:00"));
    EXPECT_EQ(horn2, 1);
}

TEST_F(ClockTest, WarningHornSoundsWhenItsTimeIsShown)
{
    struct Case {
        const char *match, *warning;
        QStringList horns;
    };
    // A warning one second below the match time has to sound on the very first tick. With a
    // warning of 00:00 both horns fall on the last tick, and the warning horn must come first.
    const Case cases[] = {
        {"01:30", "00:30", {"1@00:30", "2@00:00"}}, {"01:30", "01:00", {"1@01:00", "2@00:00"}},
        {"01:30", "01:29", {"1@01:29", "2@00:00"}}, {"00:45", "00:00", {"1@00:00", "2@00:00"}},
        {"02:00", "01:59", {"1@01:59", "2@00:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.match) + " warning " + c.warning);
        pelmar::test::resetBout(f);
        horns.clear();
        start(c.match, c.warning);
        runOut();
        EXPECT_EQ(horns, c.horns);
    }
}

TEST_F(ClockTest, PauseStopsWithAStoryLineAndResumesSilently)
{
    // The stop line is compared in Hungarian below, so the language is chosen before anything is
    // written to the story.
    f->MagyarClick();
    start("03:00");
    // 97 ticks from 180 seconds leave 83, shown as 01:23.
    ticks(97);
    ASSERT_EQ(clock(), QStringLiteral("01:23"));
    const int lines = story().size();

    f->BBtnPause->click();
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_TRUE(f->Model->clockPaused());
    EXPECT_TRUE(f->BBtn10mp->isEnabled());
    ASSERT_EQ(story().size(), lines + 1);
    EXPECT_EQ(story().last(), U("01:23 -> Óramegállítás"));

    // The same button pauses and resumes. The clock must go on from the time it held, so the next
    // tick gives 01:22.
    f->BBtnPause->click();
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->Model->clockPaused());
    EXPECT_FALSE(f->BBtn10mp->isEnabled());
    EXPECT_EQ(story().size(), lines + 1);
    ticks(1);
    EXPECT_EQ(clock(), QStringLiteral("01:22"));
}

TEST_F(ClockTest, TimeOutOpensTheWayToTheEndOrTheExtension)
{
    struct Case {
        const char *shiro, *aka;
        bool extensionOn, alreadyGranted;
        bool vege, extension;
    };
    // A bout with a leader goes to its end whatever the other settings. A level one goes to the
    // extension only if extensions are on and none was granted before; otherwise it ends too.
    // Scores are compared as numbers, so "00" equals "0,0".
    const Case cases[] = {
        {"1,0", "0,5", true, false, true, false},
        {"0,5", "2,0", false, false, true, false},
        {"00", "0,0", true, false, false, true}, // level by value
        {"1,5", "1,5", false, false, true, false},
        {"1,5", "1,5", true, true, true, false}, // the one extension was already given
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shiro) + ":" + c.aka + (c.extensionOn ? " on" : " off") +
                     (c.alreadyGranted ? " granted" : ""));
        pelmar::test::resetBout(f);
        start("00:05", "00:03", c.extensionOn);
        // Set after resetBout, because a reset clears the granted flag.
        f->Model->setExtensionGranted(c.alreadyGranted);
        pelmar::test::setScores(f, QLatin1String(c.shiro), QLatin1String(c.aka));
        // The counter runs on from case to case, so each case is measured against its value here.
        const int before = horn2;
        const int lines = story().size();
        runOut();
        EXPECT_EQ(clock(), QStringLiteral("00:00"));
        EXPECT_EQ(f->BBtnVege->isEnabled(), c.vege);
        EXPECT_EQ(f->BBtnH->isEnabled(), c.extension);
        // Running out on a level score marks the extension as granted at once, before its button
        // is pressed.
        EXPECT_EQ(f->Model->extensionGranted(), c.extension || c.alreadyGranted);
        EXPECT_EQ(horn2, before + 1);
        EXPECT_EQ(story().size(), lines) << "time out writes no line";
        EXPECT_TRUE(f->BBtnAO1->isEnabled()) << "scoring stays possible";

        // Pause cannot bring a run-out clock back to life.
        f->BBtnPause->click();
        // Two clicks, because Pause toggles: one of them would be the resume that might start the
        // timer again.
        f->BBtnPause->click();
        EXPECT_FALSE(f->Tmerkozesido->isActive());
        ticks(2);
        EXPECT_EQ(clock(), QStringLiteral("00:00"));
    }
}

TEST_F(ClockTest, StartWithoutConfirmedTimesOpensTheDialogInstead)
{
    ASSERT_TRUE(clock().isEmpty());
    // The answer has to be arranged before Start is pressed, because a modal dialog holds up the
    // caller until it is closed.
    auto shown = onNextModal([](QWidget *w) {
        EXPECT_EQ(w, FIdo);
        FIdo->BBtnOk->click();
    });
    f->BBtnStartClick();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(clock(), QStringLiteral("03:00"));
    // Confirming the times only fills the clock and enables Start. A second press is needed to run
    // it.
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_TRUE(f->BBtnStart->isEnabled());
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_TRUE(story().isEmpty());

    f->BBtnStartClick();
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_EQ(f->Model->clock(), 180 * pelmar::SecondMs);
}

TEST_F(ClockTest, ResetBringsEveryPartOfTheBoutBackToIdle)
{
    // A bout in full swing: paused, scored, penalised, blinking, a count running.
    start("02:00");
    // From here to the reset, parts of the bout are moved away from their idle values, so that the
    // checks afterwards cannot pass merely because nothing had changed.
    ticks(30);
    f->BBtnPause->click();
    pelmar::test::setScores(f, QStringLiteral("2,0"), QStringLiteral("1,0"));
    f->EKek->setVisible(false);
    f->Tkek->start();
    f->Tpiros->start();
    f->CLBUndo->addLine(QStringLiteral("x"));
    f->Model->setUndoEntries({{2, 0, QStringLiteral("x"), false}, {0, 1, QStringLiteral("y"), true}});
    f->Model->setExtensionGranted(true);
    f->BBtnVege->setEnabled(true);
    f->BBtnH->setEnabled(true);
    f->GBAO->setEnabled(false);
    f->GBAKA->setEnabled(false);
    f->T10mp->start();
    f->Pie1->setAngles(200, 90);
    f->TimerPie->start();
    f->Time1perc->start();
    f->Model->setClockState({.phase = pelmar::Phase::Waiting, .twoMinute = true, .countRuns = true});
    f->StoryFileName = QStringLiteral("bout.txt");
    pelmar::TDisplay &d = *pelmar::Display;
    d.Euzenet->setText(QStringLiteral("Szünet"));
    // Only a few colours and lamps are darkened, but all those listed below must be white after
    // the reset.
    d.EC1W = d.eMP3 = Qt::black;
    d.E1->setBrushColor(Qt::black);
    d.sMP3->setBrushColor(Qt::black);

    // The clock is emptied first and gets the match time back at the very end.
    QStringList clocks;
    // Records each change of the clock. It stood at 01:30, so an empty text followed by 02:00
    // shows both steps and their order, which the final text alone would not.
    f->Edit2->connect(f->Edit2, &QLineEdit::textChanged, f, [&](const QString &t) { clocks << t; });
    f->BBtnReset->setEnabled(true);
    pelmar::test::resetBout(f);
    EXPECT_EQ(clocks, (QStringList{QString(), QStringLiteral("02:00")}));
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("02:00"));

    EXPECT_EQ(f->Pie1->startAngle(), 89);
    EXPECT_EQ(f->Pie1->endAngle(), 90);
    for (QTimer *t : {f->TimerPie, f->T10mp, f->Time1perc, f->Tkek, f->Tpiros})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->Model->twoMinuteActive());
    EXPECT_TRUE(f->GBAO->isEnabled() && f->GBAKA->isEnabled());
    EXPECT_TRUE(d.Euzenet->text().isEmpty());
    EXPECT_EQ(f->StoryFileName, QStringLiteral("Blank"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - Blank"));
    EXPECT_EQ(f->EKek->text(), QStringLiteral("00"));
    EXPECT_EQ(f->EPiros->text(), QStringLiteral("00"));
    // Asks whether the fields would show if the form did, so a score hidden in mid-blink is caught
    // even when the form itself is not on screen.
    EXPECT_TRUE(f->EKek->isVisibleTo(f) && f->EPiros->isVisibleTo(f));
    EXPECT_EQ(d.Edit3->text(), QStringLiteral("00"));
    EXPECT_EQ(d.Edit4->text(), QStringLiteral("00"));
    EXPECT_FALSE(f->Model->extensionGranted());
    for (QColor c : {d.EC1W, d.EC1K, d.EC1H, d.EC2W, d.EC2K, d.EC2H, d.eM1, d.eM2, d.eM3, d.EPC1W, d.EPC1K,
                     d.EPC1H, d.EPC2W, d.EPC2K, d.EPC2H, d.eMP1, d.eMP2, d.eMP3})
        EXPECT_EQ(c, QColor(Qt::white));
    for (pelmar::TShape *lamp : {d.E1, d.E2, d.E4, d.E5, d.E6, d.E8, d.sM1, d.sM2, d.sM3, d.EP1, d.EP2, d.EP4,
                                 d.EP5, d.EP6, d.EP8, d.sMP1, d.sMP2, d.sMP3})
        EXPECT_EQ(lamp->brushColor(), QColor(Qt::white)) << lamp->objectName().toStdString();
    // The undo list on the form and the entries in the model are separate, and both were filled
    // above, so each is checked.
    EXPECT_EQ(f->CLBUndo->count(), 0);
    EXPECT_EQ(pelmar::test::undoCount(f), 0);
    EXPECT_EQ(story(), QStringList{pelmar::lang::pick(pelmar::lang::story::Header, f->LanguageIndex)});
    EXPECT_TRUE(f->Memo1->document()->isModified()) << "a story of only the header counts as changed";

    // Refused times leave the clock empty; Start then asks for them.
    pelmar::test::MessageBoxRecorder boxes;
    // A warning at 05:00 lies beyond the match time of 02:00, so the reset cannot confirm the
    // times and reports it in one message box.
    FIdo->MEF->setText(QStringLiteral("05:00"));
    pelmar::test::resetBout(f);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(clock().isEmpty());
    EXPECT_TRUE(d.Edit2->text().isEmpty());
}

TEST_F(ClockTest, EachPhaseHasItsEnabledSet)
{
    const QList<QWidget *> scoring{f->BBtnAO1,    f->BBtnAO2, f->BBtnAKA1, f->BBtnAKA2, f->BBtnSkek,
                                   f->BBtnSpiros, f->BBtnB0,  f->BBtnSM3,  f->BBtnBP1,  f->BBtnPM2};
    const QList<QWidget *> idleOn{f->BBtnStart, f->rgTipus, f->BitBtn1, f->CBdisplay, f->CBInvert, f->CBT};
    const QList<QWidget *> idleOff{f->BBtnPause, f->BBtnReset, f->BBtnH,
                                   f->BBtnVege,  f->BBtn10mp,  f->CLBUndo};
    const QList<QWidget *> runningOn =
        scoring + QList<QWidget *>{f->BBtnPause, f->BBtnReset, f->CLBUndo, f->CBdisplay, f->CBInvert};
    const QList<QWidget *> runningOff{f->BBtnStart, f->rgTipus, f->CBT,     f->BitBtn1,
                                      f->BBtn10mp,  f->BBtnH,   f->BBtnVege};
    // Takes the list by value, so the shared list stays whole for the phases after it.
    auto without = [](QList<QWidget *> list, QWidget *w) {
        list.removeAll(w);
        return list;
    };
    struct Phase {
        const char *name;
        std::function<void()> enter;
        QList<QWidget *> on, off;
    };
    // The phases form one sequence on one bout and cannot be reordered: each step starts from the
    // state the one before it left. Only the button that changes sides is moved between the lists,
    // such as BBtn10mp, which is enabled while paused. No score is entered, so the time runs out
    // level and opens BBtnH.
    const Phase phases[] = {
        {"idle after Reset", [&] { pelmar::test::resetBout(f); }, idleOn, idleOff + scoring},
        {"running", [&] { f->BBtnStartClick(); }, runningOn, runningOff},
        {"paused", [&] { f->BBtnPauseClick(); }, runningOn + QList<QWidget *>{f->BBtn10mp},
         without(runningOff, f->BBtn10mp)},
        {"running again", [&] { f->BBtnPauseClick(); }, runningOn, runningOff},
        {"time out, level", [&] { runOut(); }, runningOn + QList<QWidget *>{f->BBtnH},
         without(runningOff, f->BBtnH)},
        {"idle again", [&] { pelmar::test::resetBout(f); }, idleOn, idleOff + scoring},
    };
    for (const Phase &p : phases) {
        SCOPED_TRACE(p.name);
        p.enter();
        for (QWidget *w : p.on)
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget *w : p.off)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(ClockTest, StoryLinesInEachLanguage)
{
    struct Case {
        int language;
        const char *header, *stop;
    };
    const Case cases[] = {
        {0, "Mérközés története:", "02:59 -> Óramegállítás"},
        {1, "Story of the match:", "02:59 -> Clock stopping"},
        {2, "Verlauf des Spiels:", "02:59 -> Zeit stop"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        // The language comes before the reset, because the reset writes the header in the language
        // then chosen.
        pelmar::test::chooseLanguage(f, c.language);
        pelmar::test::resetBout(f);
        EXPECT_EQ(story(), QStringList{U(c.header)});
        f->BBtnStartClick();
        ticks(1);
        f->BBtnPauseClick();
        f->BBtnPauseClick(); // resuming writes nothing
        // The header stands twice: the reset writes it once and Start writes it again before its
        // own line. One tick later the pause is noted at 02:59.
        EXPECT_EQ(story(), (QStringList{U(c.header), U(c.header), U("03:00 -> Start"), U(c.stop)}));
    }
}

TEST_F(ClockTest, ResetAsksOnlyWhileABoutIsUnderWayAndUndecided)
{
    // How the question is answered: Return and Escape must both keep the bout.
    struct Answer {
        const char *name;
        std::function<void(QMessageBox *)> give;
        bool resets;
    };
    // Builds an answer that sends the key straight to the box. sendEvent delivers at once and does
    // not take the event over, so it can live on the stack.
    auto key = [](int k) {
        return [k](QMessageBox *box) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        };
    };
    const Answer answers[] = {
        {"Return", key(Qt::Key_Return), false},
        {"Escape", key(Qt::Key_Escape), false},
        {"No", [](QMessageBox *box) { box->button(QMessageBox::No)->click(); }, false},
        {"Yes", [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); }, true},
    };
    for (int language = 0; language < 3; ++language) {
        for (const Answer &answer : answers) {
            SCOPED_TRACE(testing::Message() << answer.name << " in language " << language);
            pelmar::test::chooseLanguage(f, language);
            start("03:00");
            ticks(5);
            f->BBtnAO1->click();
            f->BBtnPause->click();
            // Taken after the pause, so the stop line is already in it and a refused reset must
            // leave the story exactly so.
            const QStringList before = story();
            QString text;
            // Runs while the click on Reset is still waiting for its answer, which is why text is
            // filled by the time the click returns.
            auto asked = onNextModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                ASSERT_NE(box, nullptr);
                text = box->text();
                // With No as the default button, Return keeps the bout, as Escape does.
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                answer.give(box);
            });
            f->BBtnReset->click();
            ASSERT_TRUE(*asked);
            EXPECT_EQ(text, pelmar::lang::say(pelmar::lang::msg::ResetQuestion, language));
            if (answer.resets) {
                EXPECT_EQ(f->EKek->text(), QStringLiteral("00"));
                EXPECT_EQ(story().size(), 1);
            } else {
                EXPECT_EQ(f->EKek->text(), QStringLiteral("0,5"));
                EXPECT_EQ(story(), before);
                // Five ticks from 03:00: a refused reset must not put the clock back.
                EXPECT_EQ(clock(), QStringLiteral("02:55"));
                EXPECT_TRUE(f->BBtnReset->isEnabled());
                // The kept bout is cleared here, so that the next answer starts from an idle
                // console.
                pelmar::test::resetBout(f);
            }
        }
    }

    // A decided bout resets at once: no question.
    start("03:00");
    f->BBtnAO2->click(); // "1 pont": SHIRO wins
    ASSERT_TRUE(f->BoutDecided());
    // This handler is there to notice a question, not to answer one: if a box did open, it would
    // be closed and asked would become true.
    auto asked = onNextModal([](QWidget *w) { w->close(); }, 300);
    f->BBtnReset->click();
    // Anything still queued is delivered first, so that a late question would be seen by the check
    // below.
    pelmar::test::deliverPostedEvents();
    EXPECT_FALSE(*asked);
    EXPECT_EQ(f->EKek->text(), QStringLiteral("00"));
    EXPECT_FALSE(f->BoutDecided());
}
