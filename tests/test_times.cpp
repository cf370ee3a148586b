// The times dialog: what OK accepts and how it hands the times over, what it refuses and in
// which order it says so, and how leaving the dialog without OK acts as Cancel.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pelmar::FIdo;
using pelmar::TPelmarform;
using pelmar::test::ConsoleTest;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::onNextModal;

namespace {

// The tests compare these texts, in order, with the ones the message boxes showed, so one list
// checks both which refusals came and in which turn.
const QString TooLarge = QString::fromUtf8(pelmar::lang::msg::SecondsTooLarge);
const QString TooLate = QString::fromUtf8(pelmar::lang::msg::WarningTooLate);
const QString NoTick = QString::fromUtf8(pelmar::lang::msg::NoExtensionTick);

class TimesTest : public ConsoleTest {
protected:
    // Only fills the three edits. Nothing is checked or taken over until an OK runs, so each test
    // calls BBtnOkClick or clicks the button afterwards.
    void type(const char *match, const char *warning, const char *extension)
    {
        FIdo->MEMIdo->setText(QLatin1String(match));
        FIdo->MEF->setText(QLatin1String(warning));
        FIdo->MEH->setText(QLatin1String(extension));
    }

    // The six numbers the dialog holds after an OK, as minutes and seconds of match, warning and
    // extension. The expected values in the tables rely on this order.
    struct Held {
        int mm, ms, wm, ws, em, es;
        bool operator==(const Held &) const = default;
    };
    static Held held()
    {
        // The values are matched to Held by position and are all ints, so two swapped entries
        // would still compile and quietly compare the wrong fields.
        return {FIdo->MatchMinutes,   FIdo->MatchSeconds,     FIdo->WarningMinutes,
                FIdo->WarningSeconds, FIdo->ExtensionMinutes, FIdo->ExtensionSeconds};
    }

    // Shows the dialog modally and runs `whileOpen` inside it, as the operator would act.
    static void withDialogOpen(std::function<void()> whileOpen)
    {
        // Has to be set up before exec, which blocks until the dialog closes.
        auto ran = onNextModal([whileOpen](QWidget *w) {
            ASSERT_EQ(w, FIdo);
            whileOpen();
        });
        // Returns only once the dialog is closed, so whileOpen must end with something that leaves
        // it, otherwise the test hangs here.
        FIdo->exec();
        EXPECT_TRUE(*ran) << "the dialog never came up";
        EXPECT_FALSE(FIdo->isVisible());
    }

    // Static, so the lambdas in the case table can call it without capturing the test.
    static void press(Qt::Key key)
    {
        // A real key goes to the field with the focus. What the field does not accept, Qt passes
        // on to its parent, which is how Enter and Escape can reach the dialog.
        QWidget *target = FIdo->focusWidget() ? FIdo->focusWidget() : FIdo;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

} // namespace

TEST_F(TimesTest, AcceptedTimesAreHeldAsTheClockRunsThem)
{
    struct Case {
        const char *match, *warning, *extension;
        bool extensionOn;
        TimesTest::Held expected;
        const char *clock;
    };
    // Match and extension hold a whole minute as one minute less and 60 seconds: 03:00 becomes 2
    // and 60, while 02:30 stays 2 and 30. The warning is held as typed, so 01:00 is 1 and 0. The
    // clock text shows 2 and 60 as 03:00 again.
    const Case cases[] = {
        {"03:00", "00:30", "01:00", true, {2, 60, 0, 30, 0, 60}, "03:00"},
        {"02:30", "00:30", "01:00", true, {2, 30, 0, 30, 0, 60}, "02:30"},
        {"10:00", "01:00", "00:45", true, {9, 60, 1, 0, 0, 45}, "10:00"},
        {"00:01", "00:00", "02:00", true, {0, 1, 0, 0, 1, 60}, "00:01"},
        // A blank first minute digit is a 0.
        {"_3:00", "_0:30", "_1:00", true, {2, 60, 0, 30, 0, 60}, "03:00"},
        // Unticking puts 00:00 into the extension, held as -1 and 60 and never used.
        {"04:00", "00:30", "", false, {3, 60, 0, 30, -1, 60}, "04:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.match);
        // Ticking writes 01:00 into the extension field, so it comes before the typing. The case's
        // own setting follows the typing, because unticking overwrites the field with 00:00.
        FIdo->CBH->setChecked(true);
        type(c.match, c.warning, c.extension);
        FIdo->CBH->setChecked(c.extensionOn);
        // Set beforehand so that the check at the end of the loop shows the accepted OK taking it
        // back.
        f->Model->setExtensionGranted(true);
        MessageBoxRecorder boxes;
        FIdo->BBtnOkClick();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(held() == c.expected);
        EXPECT_EQ(f->Edit2->text(), QLatin1String(c.clock));
        EXPECT_EQ(pelmar::Display->Edit2->text(), QLatin1String(c.clock));
        EXPECT_TRUE(FIdo->Accepted);
        EXPECT_FALSE(f->Model->extensionGranted());
    }
}

TEST_F(TimesTest, RefusedTimesSpeakInTurnAndChangeNothing)
{
    struct Case {
        const char *match, *warning, *extension;
        QStringList messages;
        bool accepted;
    };
    // The warning must be less than the match time: 03:00 against 03:00 is refused. The checks do
    // not stop at the first bad field: 03:75 with 03:80 gives one message for each field's seconds
    // and a third because 3:80 is not below 3:75.
    const Case cases[] = {
        {"03:75", "00:30", "01:00", {TooLarge}, true},
        {"03:75", "00:75", "01:00", {TooLarge, TooLarge}, true},
        {"01:30", "00:45", "01:99", {TooLarge}, true},
        {"03:00", "03:00", "01:00", {TooLate}, true},
        {"00:00", "00:30", "01:00", {TooLate}, true},
        {"02:00", "10:00", "01:00", {TooLate}, true},
        {"03:75", "03:80", "01:00", {TooLarge, TooLarge, TooLate}, true},
        // The extension check comes first and alone.
        {"03:75", "00:75", "00:00", {NoTick}, false},
    };
    // Times confirmed before stay the ones the clock runs, and the clock keeps showing them.
    type("02:00", "00:20", "01:30");
    FIdo->BBtnOkClick();
    // Here 1 and 60, 0 and 20, 1 and 30, from 02:00, 00:20 and 01:30. None of the cases below
    // types these times, so a refused value that slipped through would show.
    const TimesTest::Held before = held();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.match) + " " + c.warning + " " + c.extension);
        type(c.match, c.warning, c.extension);
        // Cleared by hand because most cases leave it true, which would hide that the extension
        // refusal does not set it.
        FIdo->Accepted = false;
        f->Model->setExtensionGranted(true);
        MessageBoxRecorder boxes;
        FIdo->BBtnOkClick(); // hidden, as Reset and the two-minute count run it
        EXPECT_EQ(boxes.texts, c.messages);
        EXPECT_EQ(FIdo->Accepted, c.accepted);
        EXPECT_TRUE(held() == before);
        EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:00"));
        EXPECT_TRUE(f->Model->extensionGranted());
    }
}

TEST_F(TimesTest, OnScreenTheFocusGoesToTheLastFieldRefused)
{
    type("03:75", "00:75", "01:00");
    QStringList shown;
    withDialogOpen([&] {
        MessageBoxRecorder boxes;
        FIdo->BBtnOk->click();
        // Copied out because the recorder ends with this lambda, before the texts are compared.
        shown = boxes.texts;
        EXPECT_TRUE(FIdo->isVisible()) << "a refused OK leaves the dialog open";
        // Match and warning are both refused, and the warning comes second, so its field has the
        // focus.
        EXPECT_EQ(FIdo->focusWidget(), FIdo->MEF);
        FIdo->MEMIdo->setText(QStringLiteral("03:15"));
        FIdo->MEF->setText(QStringLiteral("00:15"));
        // With both fields corrected this OK is accepted and closes the dialog, which lets exec
        // return.
        press(Qt::Key_Return); // Enter is OK
    });
    EXPECT_EQ(shown, (QStringList{TooLarge, TooLarge}));
    EXPECT_EQ(FIdo->MatchMinutes, 3);
    EXPECT_EQ(FIdo->MatchSeconds, 15);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("03:15"));
}

TEST_F(TimesTest, LeavingWithoutAnAcceptedOkActsAsCancel)
{
    // The flag cancels tells whether leaving puts the match time back to 03:00 or keeps the
    // confirmed 02:00.
    struct Case {
        const char *how;
        std::function<void()> leave;
        bool cancels;
    };
    const Case cases[] = {
        {"Cancel", [] { FIdo->BBtnC->click(); }, true},
        {"Escape", [] { press(Qt::Key_Escape); }, true},
        {"window closed", [] { FIdo->close(); }, true},
        {"extension check refused, then Escape",
         [] {
             FIdo->MEH->setText(QStringLiteral("00:00"));
             MessageBoxRecorder boxes;
             FIdo->BBtnOk->click();
             EXPECT_EQ(boxes.texts, QStringList{NoTick});
             EXPECT_FALSE(FIdo->Accepted);
             press(Qt::Key_Escape);
         },
         true},
        // Past the extension check the OK counts as given: closing keeps the times confirmed
        // before, which the clock still shows.
        {"seconds refused, then Escape",
         [] {
             FIdo->MEMIdo->setText(QStringLiteral("03:75"));
             MessageBoxRecorder boxes;
             FIdo->BBtnOk->click();
             EXPECT_EQ(boxes.texts, QStringList{TooLarge});
             press(Qt::Key_Escape);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Typed and confirmed anew for each case, since the one before may have changed the edits
        // and the held times.
        type("02:00", "00:30", "01:00");
        FIdo->BBtnOkClick();
        ASSERT_EQ(f->Edit2->text(), QStringLiteral("02:00"));
        // The OK above left Accepted true, so the cancelling cases also depend on showing the
        // dialog to clear it.
        withDialogOpen(c.leave);
        const QString clock = c.cancels ? QStringLiteral("03:00") : QStringLiteral("02:00");
        EXPECT_EQ(f->Edit2->text(), clock);
        EXPECT_EQ(pelmar::Display->Edit2->text(), clock);
        EXPECT_EQ(FIdo->MatchMinutes, c.cancels ? 2 : 1);
        // The same either way: 03:00 is held as 2 and 60, 02:00 as 1 and 60.
        EXPECT_EQ(FIdo->MatchSeconds, 60);
        // Cancel leaves the warning and the extension as they were.
        EXPECT_EQ(FIdo->WarningSeconds, 30);
        EXPECT_EQ(FIdo->ExtensionSeconds, 60);
    }
    // The edits keep what was typed: the next Reset confirms it again.
    FIdo->MEMIdo->setText(QStringLiteral("02:00"));
    // The last case left 03:75 in the match field, which Reset would have refused, hence the 02:00
    // typed first.
    pelmar::test::resetBout(f);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("02:00"));
}

TEST_F(TimesTest, ExtensionSwitchSetsTheExtensionField)
{
    FIdo->MEH->setText(QStringLiteral("02:30"));
    // A check box signals only a change, so this relies on the box being ticked at the start.
    FIdo->CBH->setChecked(false);
    EXPECT_FALSE(FIdo->MEH->isEnabled());
    EXPECT_EQ(FIdo->MEH->text(), QStringLiteral("00:00"));
    // Ticking again gives 01:00 and not the 02:30 typed before.
    FIdo->CBH->setChecked(true);
    EXPECT_TRUE(FIdo->MEH->isEnabled());
    EXPECT_EQ(FIdo->MEH->text(), QStringLiteral("01:00"));
}

TEST_F(TimesTest, CaptionsFollowTheLanguageAtEachShowing)
{
    struct Case {
        int language;
        const char *window, *match, *warning, *extra, *extraSwitch;
    };
    const Case cases[] = {
        {0, "Idok egyéni beállítása",
         "Mérkőzés ido:", "Figyelmeztetés ido:", "Hosszabbítás ido:", "Hosszabbítás:"},
        {1, "Time custom settings", "Match time:", "Warning time:", "Extra time:", "Extra time On/Off:"},
        {2, "Einzeleinstellung der Zeit",
         "Match-Zeit:", "Warnung-zeit:", "Extra-Zeit:", "Extra Zeit Ein/Aus:"},
    };
    for (const Case &c : cases) {
        // Set directly, without the language menu, so only the showing that follows can bring the
        // new captions.
        f->LanguageIndex = c.language;
        withDialogOpen([] {
            EXPECT_FALSE(FIdo->Accepted);
            FIdo->BBtnC->click();
        });
        EXPECT_EQ(FIdo->windowTitle(), QString::fromUtf8(c.window));
        EXPECT_EQ(FIdo->Label1->text(), QString::fromUtf8(c.match));
        EXPECT_EQ(FIdo->Label2->text(), QString::fromUtf8(c.warning));
        EXPECT_EQ(FIdo->Label3->text(), QString::fromUtf8(c.extra));
        EXPECT_EQ(FIdo->CBH->text(), QString::fromUtf8(c.extraSwitch));
    }
}

TEST(TimesText, ReadsDigitByDigit)
{
    struct Case {
        const char *text;
        int minutes, seconds;
    };
    // Blanks, underscores and absent digits count as 0, and there is no range check: 99:99 reads
    // as 99 and 99. Refusing seconds that are too large is left to OK.
    const Case cases[] = {
        {"03:00", 3, 0}, {"99:99", 99, 99}, {"_3:07", 3, 7}, {" 3:07", 3, 7},
        {"3:07", 3, 7},  {":", 0, 0},       {"", 0, 0},
    };
    for (const Case &c : cases) {
        // Starting from -1 proves that both results are written, even for an empty text, which
        // must give 0 and 0.
        int m = -1, s = -1;
        pelmar::TFIdo::ReadTime(QLatin1String(c.text), &m, &s);
        EXPECT_EQ(m, c.minutes) << c.text;
        EXPECT_EQ(s, c.seconds) << c.text;
    }
}
