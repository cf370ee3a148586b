// Closing a bout at time out: Vége, Hosszabbítás and the winner choice after the count.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using pelmar::FIdo;
using pelmar::KOform;
using pelmar::test::answerMessageBox;
using pelmar::test::ConsoleTest;
using pelmar::test::onNextModal;

namespace {

// Plays a bout to 00:00 on the console's main form and checks how its end is settled from the
// scores, in the journal, on the buttons and by the winner timers. Tests that play a bout pick a
// language, start it, set the scores and run the clock out before pressing BBtnVege or BBtnH.
// Unequal scores name a winner; level scores lead to the extension if one is still open, otherwise
// to a draw. Tkek runs for SHIRO, Tpiros for AKA and both for a draw. The last two tests open
// KOform directly, with no count behind it.
class EndOfBoutTest : public ConsoleTest {
  protected:
    // Starts a bout with the given extension.
    void startBout(const QString &extension = QStringLiteral("01:00"), bool extensionOn = true) {
        // The dialog's fields are filled before the base class starts the bout, so the bout begins
        // with this extension.
        FIdo->CBH->setChecked(extensionOn);
        FIdo->MEH->setText(extension);
        ConsoleTest::startBout();
    }
    // The last second of the bout.
    void runOut() {
        // With one second left, a single direct call of the timer's handler ends the count, so no
        // test waits in real time. A failed ASSERT leaves only this helper, and the calling test
        // carries on.
        f->Model->setClock(1 * pelmar::SecondMs);
        f->TmerkozesidoTimer();
        ASSERT_EQ(f->Edit2->text(), QStringLiteral("00:00"));
        ASSERT_FALSE(f->Tmerkozesido->isActive());
    }
    // SHIRO comes first here, but the journal's result line puts AKA first: "3,0" and "1,5" end up
    // as "1,5:3,0".
    void setScores(const char *shiro, const char *aka) {
        pelmar::test::setScores(f, QString::fromUtf8(shiro), QString::fromUtf8(aka));
    }
    // Joins the newest n journal lines with '|', so one comparison checks both their wording and
    // their order.
    QString lastLines(int n) const {
        return storyLines().mid(storyLines().size() - n).join(QLatin1Char('|'));
    }
    // True only if every scoring and penalty button is disabled. A false result therefore proves
    // no more than that at least one can be pressed.
    bool scoringLocked() const {
        for (QPushButton *b : f->PenaltyButtons())
            if (b->isEnabled())
                return false;
        return !f->BBtnAO1->isEnabled() && !f->BBtnAO2->isEnabled() && !f->BBtnAKA1->isEnabled() &&
               !f->BBtnAKA2->isEnabled() && !f->BBtnSkek->isEnabled() && !f->BBtnSpiros->isEnabled();
    }
};

TEST_F(EndOfBoutTest, VegeGivesTheLeaderTheBoutOnce) {
    f->MagyarClick();
    startBout();
    setScores("3,0", "1,5");
    runOut();
    // click() does nothing on a disabled button, so the enabled state is asserted before the press
    // is relied on.
    ASSERT_TRUE(f->BBtnVege->isEnabled());

    f->BBtnVege->click();
    EXPECT_EQ(lastLines(2), QStringLiteral("00:00 -> Vége SHIRO nyert|Végeredmény: 1,5:3,0"));
    EXPECT_TRUE(f->Tkek->isActive());
    EXPECT_FALSE(f->Tpiros->isActive());
    EXPECT_TRUE(scoringLocked());
    EXPECT_FALSE(f->BBtnPause->isEnabled());
    EXPECT_FALSE(f->BBtnH->isEnabled());
    EXPECT_TRUE(f->BBtnReset->isEnabled());

    // The result stands: a second press writes nothing more.
    const int lines = storyLines().size();
    f->BBtnVege->click();
    EXPECT_EQ(storyLines().size(), lines);
    EXPECT_FALSE(f->Tmerkozesido->isActive());
}

TEST_F(EndOfBoutTest, VegeGivesAkaTheBoutInEnglishByValue) {
    f->AngolClick();
    startBout();
    setScores("9,5", "10,0"); // "10,0" sorts below "9,5" as text
    runOut();
    f->BBtnVege->click();
    EXPECT_EQ(lastLines(2), QStringLiteral("00:00 -> End AKA won|Final result: 10,0:9,5"));
    EXPECT_TRUE(f->Tpiros->isActive());
    EXPECT_FALSE(f->Tkek->isActive());
}

TEST_F(EndOfBoutTest, LevelWithoutExtensionIsADraw) {
    f->AngolClick();
    startBout(QStringLiteral("00:00"), false);
    setScores("00", "0,0"); // level by value after Reset's short form
    runOut();
    EXPECT_FALSE(f->BBtnH->isEnabled());
    ASSERT_TRUE(f->BBtnVege->isEnabled());
    f->BBtnVege->click();
    // The scores are written as they stand on the board, not in one common form: AKA's "0,0", then
    // SHIRO's "00".
    EXPECT_EQ(lastLines(2), QStringLiteral("00:00 -> Standoff|Final result: 0,0:00"));
    EXPECT_TRUE(f->Tkek->isActive());
    EXPECT_TRUE(f->Tpiros->isActive());
}

TEST_F(EndOfBoutTest, ExtensionByHosszabbitasThenLevelAgainIsADraw) {
    f->NemetClick();
    startBout(QStringLiteral("02:30"));
    setScores("1,0", "1,0");
    runOut();
    ASSERT_TRUE(f->BBtnH->isEnabled());
    // While an extension is still open at level scores, only BBtnH can be pressed. After the
    // second time out below it is the other way round.
    EXPECT_FALSE(f->BBtnVege->isEnabled());

    const int lines = storyLines().size();
    f->BBtnH->click();
    EXPECT_EQ(storyLines().size(), lines + 1);
    // The line carries 00:00, the time at which the extension was granted, although the clock
    // shows 02:30 straight afterwards.
    EXPECT_EQ(storyLines().last(), QStringLiteral("00:00 -> Extra-Zeit"));
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:30"));
    EXPECT_EQ(pelmar::Display->Edit2->text(), QStringLiteral("02:30"));
    // 02:30 is 2 * 60 + 30 = 150 seconds.
    EXPECT_EQ(f->Model->clock(), 150 * pelmar::SecondMs);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->BBtnH->isEnabled());
    EXPECT_TRUE(f->BBtnAO1->isEnabled()); // the bout goes on
    // One tick from 150 to 149 seconds shows that the count runs from the new time, not just that
    // the text was replaced.
    f->TmerkozesidoTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:29"));

    runOut();
    EXPECT_FALSE(f->BBtnH->isEnabled());
    ASSERT_TRUE(f->BBtnVege->isEnabled());
    f->BBtnVege->click();
    EXPECT_EQ(lastLines(2), QStringLiteral("00:00 -> Unentschieden|Endergebnis: 1,0:1,0"));
    EXPECT_TRUE(f->Tkek->isActive() && f->Tpiros->isActive());
}

TEST_F(EndOfBoutTest, VegeGrantsTheExtensionWhenTheScoresBecameLevel) {
    f->AngolClick();
    startBout(QStringLiteral("01:00"));
    setScores("1,0", "0,5");
    runOut();
    ASSERT_TRUE(f->BBtnVege->isEnabled());
    ASSERT_FALSE(f->Model->extensionGranted());
    // The buttons were set for 1,0 against 0,5, so BBtnVege stays enabled. The press has to
    // compare the scores afresh instead of relying on the state at time out.
    setScores("1,0", "1,0"); // AKA's point given after the horn

    const int lines = storyLines().size();
    QString text;
    bool clockStillDuringMessage = false;
    int linesDuringMessage = -1;
    // The handler is set up before the click, because the message box holds up the click until it
    // is answered.
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        clockStillDuringMessage = !f->Tmerkozesido->isActive();
        linesDuringMessage = storyLines().size();
        box->button(QMessageBox::Ok)->click();
    });
    f->BBtnVege->click();
    EXPECT_EQ(text, QStringLiteral("Extra time!"));
    EXPECT_TRUE(clockStillDuringMessage);
    // Neither the journal nor the clock moves while the message is open; the extension begins only
    // after OK.
    EXPECT_EQ(linesDuringMessage, lines);
    EXPECT_EQ(storyLines().size(), lines + 1);
    EXPECT_EQ(storyLines().last(), QStringLiteral("00:00 -> Extra time"));
    EXPECT_TRUE(f->Model->extensionGranted());
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("01:00"));
    EXPECT_EQ(f->Model->clock(), 60 * pelmar::SecondMs);
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(scoringLocked());
    EXPECT_TRUE(f->BBtnPause->isEnabled());
    EXPECT_TRUE(f->BBtnVege->isEnabled());
    EXPECT_FALSE(f->BBtnH->isEnabled());
    EXPECT_FALSE(f->Tkek->isActive() || f->Tpiros->isActive());

    // Pressed again during the extension, level: a draw, and the clock stops there.
    f->TmerkozesidoTimer();
    f->BBtnVege->click();
    // One tick took the extension from 60 to 59 seconds, hence 00:59. The extension is already
    // granted, so level scores now end the bout.
    EXPECT_EQ(lastLines(2), QStringLiteral("00:59 -> Standoff|Final result: 1,0:1,0"));
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_FALSE(f->BBtnVege->isEnabled());
}

TEST_F(EndOfBoutTest, NeverConfirmedExtensionRunsFromTheDialogsTime) {
    f->AngolClick();
    // Cancel sets a match time but leaves the extension at 00:00.
    FIdo->MEH->setText(QStringLiteral("01:30"));
    FIdo->BBtnCClick();
    f->BBtnStartClick();
    ASSERT_TRUE(f->Tmerkozesido->isActive());
    setScores("0,5", "0,5");
    runOut();
    ASSERT_TRUE(f->BBtnH->isEnabled());
    f->BBtnH->click();
    // With the extension at 00:00, the match time of 01:30 is used in its place.
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("01:30"));
    EXPECT_EQ(f->Model->clock(), 90 * pelmar::SecondMs);
    // Ninety ticks use up the 90 seconds exactly; the clock must reach zero and stop by itself.
    for (int i = 0; i < 90; ++i)
        f->TmerkozesidoTimer();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("00:00"));
    EXPECT_FALSE(f->Tmerkozesido->isActive());
}

TEST_F(EndOfBoutTest, HosszabbitasOnDifferentScoresNamesTheLeader) {
    f->MagyarClick();
    startBout();
    setScores("1,0", "1,0");
    runOut();
    ASSERT_TRUE(f->BBtnH->isEnabled());
    int horns = 0;
    // Connected only after the time out, so a horn sounded there is not counted, only one caused
    // by the press below.
    QObject::connect(f->Duda2, &pelmar::TMediaPlayer::started, f, [&] { ++horns; });
    setScores("0,5", "1,0"); // SHIRO's point taken back

    // With the scores no longer level, BBtnH settles the bout as BBtnVege would: no extension, and
    // the clock stays stopped.
    f->BBtnH->click();
    EXPECT_EQ(lastLines(2), QStringLiteral("00:00 -> Vége AKA nyert|Végeredmény: 1,0:0,5"));
    EXPECT_TRUE(f->Tpiros->isActive());
    EXPECT_FALSE(f->Tkek->isActive());
    EXPECT_FALSE(f->Tmerkozesido->isActive());
    EXPECT_EQ(horns, 0);
    EXPECT_FALSE(f->BBtnH->isEnabled());
}

TEST_F(EndOfBoutTest, WinnerChoiceWritesTheSameLineInEveryLanguage) {
    struct Case {
        int language;
        const char *question;
        const char *caption;
        bool shiro;
        const char *line;
    };
    // The question and caption follow the language, but the expected journal line stays Hungarian
    // and says AO, not SHIRO.
    const Case cases[] = {
        {0, "Ki nyerte meg a mérkőzést?", "Nyertes választás", true, "01:12 -> Vége AO nyert"},
        {1, "Who won the match?", "Winning choice", true, "01:12 -> Vége AO nyert"},
        {2, "Wer hat das Match gewonnen?", "Gewinner wählen", false, "01:12 -> Vége AKA nyert"},
        {1, "Who won the match?", "Winning choice", false, "01:12 -> Vége AKA nyert"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Each choice on a bout of its own: a decided bout takes no second one.
        f->Model->setDecision(false, pelmar::Decision::None, pelmar::Contestant::None, {});
        // Both timers are stopped first, so the checks at the end of the pass see only what this
        // choice started.
        f->Tkek->stop();
        f->Tpiros->stop();
        f->LanguageIndex = c.language;
        // No clock runs here; the 01:12 put into this field is the time expected at the head of
        // the journal line.
        f->Edit2->setText(QStringLiteral("01:12"));
        QString question, caption;
        bool stayedAfterEscape = false;
        onNextModal([&](QWidget *w) {
            ASSERT_EQ(w, KOform);
            question = KOform->Label1->text();
            caption = KOform->windowTitle();
            // Neither Escape nor close() may dismiss the dialog; only choosing a winner does. Both
            // act at once, so visibility can be read right after them.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(KOform, &escape);
            KOform->close();
            stayedAfterEscape = KOform->isVisible();
            (c.shiro ? KOform->BBtnAO : KOform->BBtnAKA)->click();
        });
        KOform->exec();
        EXPECT_EQ(question, QString::fromUtf8(c.question));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(stayedAfterEscape);
        EXPECT_FALSE(KOform->isVisible());
        EXPECT_EQ(storyLines().last(), QString::fromUtf8(c.line));
        EXPECT_EQ(f->Tkek->isActive(), c.shiro);
        EXPECT_EQ(f->Tpiros->isActive(), !c.shiro);
    }
}

// The referees point at the contestants: their names stand under the two buttons, and a bout
// without names shows the dialog as it always was.
TEST_F(EndOfBoutTest, WinnerChoiceNamesTheContestantsWhenTheBoutHasNames) {
    const QString shiro = QStringLiteral("Kovács Péter"), aka = QStringLiteral("Иванов Иван");
    // The pass without names comes second, so it also shows that the labels and the extra height
    // disappear again.
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "no names");
        pelmar::BoutCard card;
        if (named) {
            card.shiro.name = shiro;
            card.aka.name = aka;
        }
        ASSERT_TRUE(f->SetCard(card));
        QStringList shown;
        QSize size;
        onNextModal([&](QWidget *) {
            // A hidden label is recorded as an empty string, whatever text it still holds.
            for (QLabel *l : {KOform->LShiroName, KOform->LAkaName})
                shown << (l->isVisible() ? l->text() : QString());
            size = KOform->size();
            KOform->BBtnAKA->click();
        });
        KOform->exec();
        EXPECT_EQ(shown, named ? QStringList({shiro, aka}) : QStringList({QString(), QString()}));
        // The names add 18 pixels of height, 146 against 128, and leave the width alone.
        EXPECT_EQ(size, named ? QSize(339, 146) : QSize(339, 128));
        // The choice of AKA has decided this bout, so it is reset before the next card is set.
        pelmar::test::resetBout(f);
    }
}

} // namespace
