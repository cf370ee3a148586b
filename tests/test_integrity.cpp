// A decided bout stays decided, and a bout under way cannot be begun again by accident: after
// each kind of decision every command, key-reachable or not, every timer and the times dialog
// leave the scores, the clock, the story and the horns alone until Reset.

#include "ScoringFixture.h"

#include "lang/Texts.h"
#include "aids/Bill.h"
#include "match/Ko.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>

#include <functional>

using namespace pelmar;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::onNextModal;
using pelmar::test::ScoringTest;

namespace {

// What a decided bout has to keep, taken as the console shows it and compared as a whole. The
// defaulted comparison takes in any field added here, but snapshot() fills the fields by position
// and PrintTo names them one by one, so both must be extended with it.
struct Snapshot {
    QString shiro, aka, clock, story;
    int undoCount;
    bool operator==(const Snapshot &) const = default;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside Snapshot; a
// failed comparison then prints readable scores and story instead of raw bytes.
void PrintTo(const Snapshot &s, std::ostream *os)
{
    *os << s.shiro.toStdString() << " : " << s.aka.toStdString() << " at " << s.clock.toStdString() << ", "
        << s.undoCount << " awards, story:\n"
        << s.story.toStdString();
}

class IntegrityTest : public ScoringTest {
protected:
    // Starts of Duda, counted by the connection made for each case; the inherited `horns` is
    // cleared and checked together with it.
    int horn1 = 0;

    Snapshot snapshot() const
    {
        return {f->EKek->text(), f->EPiros->text(), f->Edit2->text(), f->Memo1->toPlainText(), pelmar::test::undoCount(f)};
    }

    // Runs the bout clock out: the time out at 00:00 with the scores as they stand.
    void timeOut()
    {
        // One second is left, so a single tick takes the clock to 00:00 through the timer's own
        // handler, with whatever that handler does at time out. A failed assertion leaves only
        // this helper, and the calling test goes on.
        f->Model->setClock(1 * pelmar::SecondMs);
        f->TmerkozesidoTimer();
        ASSERT_EQ(clock(), QStringLiteral("00:00"));
    }

    // The ten-second count run out; `yes` ends the bout with the winner chosen, SHIRO.
    void tenSecondsRunOut(bool yes)
    {
        // The count is started from a paused bout; the next line checks that the pause made its
        // button available.
        f->BBtnPauseClick();
        ASSERT_TRUE(f->BBtn10mp->isEnabled());
        f->BBtn10mpClick();
        // Nine ticks here and the tenth below: the answer must be arranged before the tick that
        // raises the question.
        for (int i = 0; i < 9; ++i)
            f->T10mpTimer();
        // The answer to the choice of winner is arranged inside the answer to the question, so it
        // is waiting when the second window opens.
        onNextModal([yes](QWidget *w) {
            qobject_cast<QMessageBox *>(w)->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            if (yes)
                onNextModal([](QWidget *) { KOform->BBtnAO->click(); });
        });
        f->T10mpTimer();
    }

    // Everything an operator, a key or a timer could still fire at a decided bout.
    void tryEverything()
    {
        MessageBoxRecorder boxes; // any question or notice is answered and recorded
        TPelmarform &c = *f;
        // The handlers are called directly, because clicking a disabled button does nothing and
        // would prove nothing about the handler. Pause is listed twice to try a second press on
        // whatever the first one left.
        const std::function<void()> commands[] = {
            [&c] { c.BBtnStartClick(); }, [&c] { c.BBtnPauseClick(); }, [&c] { c.BBtnPauseClick(); },
            [&c] { c.BBtn10mpClick(); },  [&c] { c.BBtnVegeClick(); },  [&c] { c.BBtnHClick(); },
            [&c] { c.BBtnAO1Click(); },   [&c] { c.BBtnAO2Click(); },   [&c] { c.BBtnAKA1Click(); },
            [&c] { c.BBtnAKA2Click(); },  [&c] { c.BBtnSkekClick(); },  [&c] { c.BBtnSpirosClick(); },
            [&c] { c.BBtnB3Click(); },    [&c] { c.BBtnPM3Click(); },
        };
        for (const auto &command : commands)
            command();
        // Twelve ticks are more than the ten a count needs, so a count wrongly revived would run
        // out and its question would land in `boxes`.
        for (int i = 0; i < 12; ++i) {
            f->TmerkozesidoTimer();
            f->T10mpTimer();
        }
        // A decision reached without awards can leave the list empty, and item(0) would then be
        // null.
        if (f->CLBUndo->count() > 0)
            f->CLBUndo->item(0)->setCheckState(Qt::Checked);
        FIdo->BBtnOkClick(); // new times from the menu
        // Queued handlers must run while `boxes` is still there and before the snapshot is
        // compared, or their effects would be missed.
        pelmar::test::deliverPostedEvents();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    }
};

TEST_F(IntegrityTest, EveryDecisionIsFinalUntilReset)
{
    struct Case {
        const char *name;
        std::function<void()> decide;
    };
    // Each entry starts from a freshly begun bout and must leave it decided. An assertion failing
    // inside a lambda ends only that lambda; the check of BoutDecided() after it stops the test.
    const Case cases[] = {
        {"points", [this] { f->BBtnAO2Click(); }},
        {"third step", [this] {
             f->BBtnBP21->click();
             f->BBtnBP23->click();
         }},
        {"Shikkaku, paused",
         [this] {
             f->BBtnPauseClick(); // the ten-second count was reachable
             f->BBtnSpirosClick();
         }},
        {"Vége",
         [this] {
             // Vége needs a leader to decide here: on level scores in normal time it grants an
             // extension instead.
             f->BBtnAKA1Click();
             timeOut();
             f->BBtnVegeClick();
         }},
        {"extension names the leader",
         [this] {
             timeOut();
             ASSERT_TRUE(f->BBtnH->isEnabled());
             // The lead is set only after time ran out level, which is what makes the extension
             // button available; pressing it then decides the bout instead of extending it.
             setScores(QStringLiteral("0,5"), QStringLiteral("0,0"));
             f->BBtnHClick();
         }},
        {"draw after the extension",
         [this] {
             // The first time out ends normal time and the second ends the extension, so Vége now
             // closes a level bout.
             timeOut();
             f->BBtnHClick();
             timeOut();
             f->BBtnVegeClick();
         }},
        {"referees' choice", [this] { tenSecondsRunOut(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pelmar::test::resetBout(f);
        startBout();
        // Without this, the counters of earlier cases would stay connected, and in the third case
        // one start would count three times.
        QObject::disconnect(f->Duda, nullptr, f, nullptr);
        QObject::connect(f->Duda, &TMediaPlayer::started, f, [this] { ++horn1; });
        c.decide();
        ASSERT_TRUE(f->BoutDecided());
        const Snapshot decided = snapshot();
        // Cleared after the decision, whose own horn is legitimate.
        horns = horn1 = 0;

        tryEverything();

        EXPECT_EQ(snapshot(), decided);
        EXPECT_EQ(horns + horn1, 0) << "a horn sounded with no command";
        for (QTimer *t : {static_cast<QTimer *>(f->Tmerkozesido), f->T10mp, f->TimerPie, f->Time1perc})
            EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
        // Asked of the draw too; which side blinks is left open.
        EXPECT_TRUE(f->Tkek->isActive() || f->Tpiros->isActive()) << "the winner no longer blinks";
        // Among the bout's controls only Reset acts.
        expectScoringDisabled();
        for (QWidget *w : std::initializer_list<QWidget *>{f->BBtnStart, f->BBtnPause, f->BBtnVege, f->BBtnH,
                                                           f->BBtn10mp, f->CLBUndo, f->rgTipus, f->BitBtn1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f->BBtnReset->isEnabled());

        // Reset starts the next bout as usual.
        pelmar::test::resetBout(f);
        EXPECT_FALSE(f->BoutDecided());
        startBout();
        EXPECT_TRUE(f->Tmerkozesido->isActive());
        EXPECT_TRUE(f->BBtnAO1->isEnabled());
    }
}

TEST_F(IntegrityTest, TheTenSecondCountGivesTheBoutBackWithoutOfferingAFreshStart)
{
    struct Case {
        const char *name;
        bool extension;
        bool stoppedByButton; // else run out and answered No
    };
    const Case cases[] = {
        {"stopped", false, true},
        {"run out, No", false, false},
        {"stopped in the extension", true, true},
        {"run out in the extension, No", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pelmar::test::resetBout(f);
        startBout();
        f->BBtnB0->click(); // SHIRO J-1 stays given
        if (c.extension) {
            timeOut();
            f->BBtnHClick();
        }
        // Counted before the ten seconds begin and compared afterwards: one more header in the
        // story would mean the bout was begun anew.
        const int headers = int(story().count(lang::pick(lang::story::Header, f->LanguageIndex)));
        if (c.stoppedByButton) {
            f->BBtnPauseClick();
            f->BBtn10mpClick();
            // Set up after the count has started, so it records just the notice raised by the
            // second press, which stops the count.
            MessageBoxRecorder notice;
            f->BBtn10mpClick();
            EXPECT_EQ(notice.texts.size(), 1);
        } else {
            tenSecondsRunOut(false);
        }
        EXPECT_FALSE(f->BBtnStart->isEnabled()) << "Start would begin the bout again from the full time";
        EXPECT_FALSE(f->rgTipus->isEnabled());
        EXPECT_TRUE(f->BBtnPause->isEnabled());
        EXPECT_TRUE(f->BBtnB0->isChecked());
        EXPECT_EQ(int(story().count(lang::pick(lang::story::Header, f->LanguageIndex))), headers);
        EXPECT_EQ(f->Model->extensionGranted(), c.extension);
        EXPECT_FALSE(f->BoutDecided());
    }
}

TEST_F(IntegrityTest, NewTimesWaitForTheNextBout)
{
    startBout();
    // The tick moves the clock off its full time before the pause, so the value compared is that
    // of a bout under way.
    f->TmerkozesidoTimer();
    f->BBtnPauseClick();
    const QString shown = clock();
    FIdo->MEMIdo->setText(QStringLiteral("02:00"));
    FIdo->BBtnOkClick();
    EXPECT_EQ(clock(), shown) << "the paused bout's clock";
    pelmar::test::resetBout(f);
    EXPECT_EQ(clock(), QStringLiteral("02:00"));
}

TEST_F(IntegrityTest, ExtensionGrantedByVegeKeepsThePenaltiesGiven)
{
    startBout();
    f->BBtnBP1->click(); // AKA J-2, with J-1
    setScores(QStringLiteral("0,5"), QStringLiteral("0,0"));
    timeOut(); // SHIRO ahead: Vége is offered
    // Levelled only after the time out, so that Vége, offered for a leader, meets equal scores and
    // restarts the clock for an extension.
    setScores(QStringLiteral("0,0"), QStringLiteral("0,0")); // an undo made it level
    MessageBoxRecorder notice;
    f->BBtnVegeClick();
    ASSERT_EQ(notice.texts.size(), 1);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_TRUE(f->BBtnBP0->isChecked());
    EXPECT_TRUE(f->BBtnBP1->isChecked());
    EXPECT_EQ(pelmar::Display->EPC1K, QColor(Qt::black));
}

} // namespace

namespace {

TEST_F(IntegrityTest, OnOneScreenTheBoardNeverCoversTheConsole)
{
    // The expectations below hold for a single screen, so the test stops at once on any other
    // setup.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    f->show();
    for (bool whole : {true, false}) {
        whole ? f->MeretezhetoClick() : f->FixFullClick();
        ASSERT_TRUE(pelmar::Display->isVisible());
        EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(f->isVisible());
    }
    // Qt hides a window whose flags are changed with setWindowFlags until it is shown again, so
    // visibility is checked along with the flag.
    f->CBdisplay->click(); // the board off: the console is an ordinary window again
    EXPECT_FALSE(pelmar::Display->isVisible());
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(IntegrityTest, TheStoryAndTheKeyboardWindowReadAsLaidOut)
{
    // Liberation Sans has Arial's metrics.
    EXPECT_EQ(f->Memo1->font().pixelSize(), 14);
    // QFontInfo reports the font really used after matching, while font() gives the one asked for;
    // this fails where Liberation Sans is not installed.
    EXPECT_EQ(QFontInfo(f->Memo1->font()).family(), QStringLiteral("Liberation Sans"));
    // One column for all six: from x 512, 161 wide, the last pixel is at 512 + 161 - 1 = 672.
    for (const char *name : {"Label1", "EP", "Label2", "EK", "Label3", "EE"}) {
        const QWidget *w = FBill->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->x(), 512) << name;
        EXPECT_EQ(w->width(), 161) << name;
    }
}

} // namespace
