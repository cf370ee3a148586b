// Game controllers and the operator's own keys, with SDL's virtual joystick as a real pad: it
// goes through SDL's game controller layer exactly as a USB pad does.

#include "KeyboardFixture.h"

#include "aids/Bill.h"
#include "aids/ControlMap.h"
#include "aids/Remap.h"
#include "platform/Dialogs.h"
#include "platform/Gamepad.h"
#include "platform/PadButtons.h"
#include "platform/IniFile.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QKeySequence>
#include <QTest>

#include <SDL.h>

namespace pelmar {
namespace {

using namespace pelmar::test;

// A pad plugged into SDL for as long as it lives.
class VirtualPad {
public:
    // Attaches the pad, opens it and has it polled before returning, so a test can press buttons
    // on the next line. Axis and button counts are the controller layer's own maxima, so its enum
    // values serve directly as joystick indexes in set(). The checks are EXPECT, since gtest's
    // ASSERT macros return from the function and cannot stand in a constructor.
    VirtualPad()
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(index);
        EXPECT_NE(m_joystick, nullptr) << SDL_GetError();
        // Device indexes shift as pads come and go; the instance id stays with this pad, so
        // unplug() finds it by that.
        m_id = SDL_JoystickInstanceID(m_joystick);
        sync();
    }
    ~VirtualPad() { unplug(); }

    // Takes SDL's own names. The two triggers are axes in SDL and every other name is a button, so
    // they part here; the callers need not know which they press.
    void set(const QString &button, bool down)
    {
        if (button == QLatin1String("lefttrigger") || button == QLatin1String("righttrigger")) {
            const auto axis = button == QLatin1String("lefttrigger") ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                     : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // 32767 is the top of a signed 16-bit axis, so a pressed trigger is at the end of its
            // range.
            SDL_JoystickSetVirtualAxis(m_joystick, axis, down ? 32767 : 0);
        } else {
            const auto b = SDL_GameControllerGetButtonFromString(button.toLatin1().constData());
            EXPECT_NE(b, SDL_CONTROLLER_BUTTON_INVALID) << button.toStdString();
            SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0);
        }
        // Each change is polled on its own. Without this the down and the up in press() could both
        // fall between two looks, and the press would never be seen.
        sync();
    }
    void press(const QString &button)
    {
        set(button, true);
        set(button, false);
    }
    // Called by a test that pulls the pad mid-way and again by the destructor; the null pointer
    // makes the second call do nothing. The joystick is closed first, then detached by whichever
    // device index now carries its id.
    void unplug()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id)
                SDL_JoystickDetachVirtual(i);
        // Polled once more, so the loss of the pad is noticed before the caller goes on.
        sync();
    }

private:
    // What the pad did reaches the console at the watcher's next look, asked for now.
    static void sync()
    {
        // Needs the watcher to exist already: it is used without a null check. The poll comes
        // first, then Qt gets its turn to deliver whatever the poll left in the event queue.
        TGamepads::instance()->poll();
        QApplication::processEvents();
    }
    SDL_Joystick *m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
};

// The order counts as well as the names: the buttons in SDL's enum order, then the left and the
// right trigger, which SDL names through its axis functions.
TEST(PadButtons, AreTheNamesSdlGives)
{
    QStringList sdl;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        sdl << QString::fromLatin1(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)));
    sdl << QString::fromLatin1(SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT))
        << QString::fromLatin1(SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    EXPECT_EQ(PadButtonNames(), sdl);
}

// A map with every pad button taken away, then this one command on `pad`.
TControlMap onlyOnPad(int command, const QString &pad)
{
    // Only the pad side is emptied; the keys stay as a new map has them. The emptying comes first
    // because the default layout has commands of its own on these buttons: "a" is BBtnStart there,
    // and would otherwise belong to two commands.
    TControlMap map;
    for (int i = 0; i < KeyCount; ++i)
        map.setPad(i, PadChord());
    bool ok = false;
    map.setPad(command, PadChord::parse(pad, &ok));
    EXPECT_TRUE(ok) << pad.toStdString();
    return map;
}

// Turns an object name into its index in KeyTable, the number that the control map, the fixture's
// rows and the remap window's table all share. An unknown name is reported as a failure and gives
// 0, so the caller still holds a usable index.
int commandOf(const char *objectName)
{
    for (int i = 0; i < KeyCount; ++i)
        if (qstrcmp(KeyTable[i].objectName, objectName) == 0)
            return i;
    ADD_FAILURE() << objectName;
    return 0;
}

// Waits at least this long while events keep running. A plain sleep would stop Qt's timers, and
// with them the hold that these tests wait for.
void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < ms);
}

using PadTest = KeyboardTest;

TEST_F(PadTest, EveryCommandActsThroughAPadButtonOnlyWhenItsControlCanBeClicked)
{
    // Stops here if there is no watcher, since VirtualPad would call through the null pointer.
    ASSERT_NE(TGamepads::instance(), nullptr);
    VirtualPad pad;
    for (int i = 0; i < KeyCount; ++i) {
        Row &row = rows[i];
        SCOPED_TRACE(row.binding->objectName);
        // A grave command goes by a chord here, so the press acts at once.
        const QString button = row.binding->grave ? QStringLiteral("back+a") : QStringLiteral("a");
        // The map is replaced for every command, so "a" means a different one in each round and
        // nothing else is on the pad.
        f->Controls->active() = onlyOnPad(i, button);
        const int before = totalClicks();
        if (row.binding->grave)
            pad.set(QStringLiteral("back"), true);
        pad.press(QStringLiteral("a"));
        // For a plain command "back" was never down, so letting it go changes nothing.
        pad.set(QStringLiteral("back"), false);
        EXPECT_EQ(row.clicks, 1);
        // One click on this row and one in the total together show that no other control was
        // clicked by the same press.
        EXPECT_EQ(totalClicks(), before + 1);
        EXPECT_EQ(FBill->EP->text(), CommandText(*row.binding));

        // The same press again with the control disabled: the count must stay at 1 and the bill
        // must say why nothing happened.
        row.control->setEnabled(false);
        if (row.binding->grave)
            pad.set(QStringLiteral("back"), true);
        pad.press(QStringLiteral("a"));
        pad.set(QStringLiteral("back"), false);
        EXPECT_EQ(row.clicks, 1) << "a control that cannot be clicked was clicked";
        EXPECT_EQ(FBill->EE->text(), QStringLiteral("nem elérhető"));
        // Enabled again, so the window goes into the next round as it came into this one.
        row.control->setEnabled(true);
    }
    // One click for each command from its enabled press, none from its disabled one.
    EXPECT_EQ(totalClicks(), KeyCount);
}

TEST_F(PadTest, TheDefaultLayoutGivesTheTableOwnCommands)
{
    VirtualPad pad;
    // A chord's held button first, then the pressed one; a trigger counts past half its travel.
    const std::pair<const char *, const char *> presses[] = {
        {"leftshoulder", "BBtnAO1"}, {"righttrigger", "BBtnAKA2"}, {"back+dpleft", "BBtnB0"},
        {"start+y", "BBtnPM2"},      {"a", "BBtnStart"},           {"b", "BBtnPause"},
    };
    for (auto [chord, objectName] : presses) {
        SCOPED_TRACE(chord);
        Row &row = rows[commandOf(objectName)];
        const int before = totalClicks();
        // "back+dpleft" gives two parts: "back" is held around the press of "dpleft". "a" gives
        // one part, which last() returns, and nothing is held.
        const QStringList parts = QString::fromLatin1(chord).split(QLatin1Char('+'));
        if (parts.size() == 2)
            pad.set(parts[0], true);
        pad.press(parts.last());
        if (parts.size() == 2)
            pad.set(parts[0], false);
        EXPECT_EQ(row.clicks, 1);
        EXPECT_EQ(totalClicks(), before + 1);
    }
    // The side buttons alone give nothing: they only choose SHIRO or AKA for a chord.
    const int before = totalClicks();
    pad.press(QStringLiteral("back"));
    pad.press(QStringLiteral("start"));
    EXPECT_EQ(totalClicks(), before);
    // Nor does any button while a question is open: it is answered on the keyboard.
    auto answered = onNextModal([&pad](QWidget *w) {
        // These presses run inside the message box's own event loop, while it is open. The click
        // on OK comes last because it closes the box and lets ShowMessage return.
        pad.press(QStringLiteral("a"));
        pad.press(QStringLiteral("leftshoulder"));
        static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    ShowMessage(QStringLiteral("?"));
    // Without this the test would pass even if the box had never appeared and the two presses had
    // never been made.
    EXPECT_TRUE(*answered);
    EXPECT_EQ(totalClicks(), before);
}

TEST_F(PadTest, AGraveCommandNeedsAChordOrAHalfSecondHoldAndAHeldButtonActsOnce)
{
    VirtualPad pad;
    Row &vege = rows[commandOf("BBtnVege")];
    Row &start = rows[commandOf("BBtnStart")];

    // Y is End, a grave command on a single button: a tap or a short press does nothing.
    pad.press(QStringLiteral("y"));
    pad.set(QStringLiteral("y"), true);
    // Half the hold time is too short to act. The full hold time waited after the release shows
    // that letting go cancels the hold; a timer left running would fire in that second wait.
    waitMs(TPelmarform::PadHoldMs / 2);
    pad.set(QStringLiteral("y"), false);
    waitMs(TPelmarform::PadHoldMs);
    EXPECT_EQ(vege.clicks, 0);
    // Held on, it acts once, and once only however long it stays down.
    pad.set(QStringLiteral("y"), true);
    // The extra 150 ms leaves room for a late timer. The count is read while the button is still
    // down, so the command comes from the hold and not from the release.
    waitMs(TPelmarform::PadHoldMs + 150);
    EXPECT_EQ(vege.clicks, 1);
    // Down for a second full hold time, which would show a hold that starts over after it has
    // acted.
    waitMs(TPelmarform::PadHoldMs + 150);
    pad.set(QStringLiteral("y"), false);
    EXPECT_EQ(vege.clicks, 1);

    // A plain command acts on the press, once, however long the button stays down.
    pad.set(QStringLiteral("a"), true);
    // Checked before the button is let go: the press itself acts.
    EXPECT_EQ(start.clicks, 1);
    waitMs(100);
    pad.set(QStringLiteral("a"), false);
    EXPECT_EQ(start.clicks, 1);

    // Bound to a chord, the same command acts at once.
    TControlMap map;
    bool ok = false;
    // A new map with only this command's pad chord changed, so End leaves Y and needs Back held
    // with the right stick.
    map.setPad(commandOf("BBtnVege"), PadChord::parse(QStringLiteral("back+rightstick"), &ok));
    ASSERT_TRUE(ok);
    f->Controls->active() = map;
    pad.press(QStringLiteral("rightstick"));
    EXPECT_EQ(vege.clicks, 1) << "the chord's second button alone";
    pad.set(QStringLiteral("back"), true);
    pad.press(QStringLiteral("rightstick"));
    pad.set(QStringLiteral("back"), false);
    EXPECT_EQ(vege.clicks, 2);
    // Twice End, once by hold and once by chord, and once Start.
    EXPECT_EQ(totalClicks(), 3);
}

// The real console, not click counters: a pad going and coming mid-bout changes nothing of the
// bout and is told in the status bar.
TEST_F(ConsoleTest, APadUnpluggedMidBoutChangesNothingAndAnotherWorksAtOnce)
{
    auto sign = f->findChild<QLabel *>(QStringLiteral("bssspPad"));
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->isVisible()) << "no sign before any pad was plugged in";
    startBout();
    // On the heap and unplugged by hand further down; its destructor then finds nothing left to
    // do, and the second pad can be plugged in while this object still exists.
    auto pad = std::make_unique<VirtualPad>();
    EXPECT_TRUE(sign->isVisibleTo(f));
    EXPECT_EQ(sign->text(), QStringLiteral("Controller: Virtual Controller"));
    pad->press(QStringLiteral("leftshoulder"));
    EXPECT_EQ(f->Model->shiro().text(), QStringLiteral("0,5"));

    // Unplugged while SHIRO's Shikkaku, on a single button here, is held (its half second not
    // yet up) and SHIRO's side button is down.
    bool ok = false;
    // Changes the map in force in place, so the rest of the default layout still holds for the
    // presses that follow.
    f->Controls->active().setPad(commandOf("BBtnSkek"), PadChord::parse(QStringLiteral("leftstick"), &ok));
    ASSERT_TRUE(ok);
    pad->set(QStringLiteral("leftstick"), true);
    pad->set(QStringLiteral("back"), true);
    // Taken after both buttons went down and before the pad goes, so any line that the loss itself
    // added would show.
    const QStringList story = storyLines();
    const Millis clock = f->Model->clock();
    pad->unplug();
    // Longer than the hold. If losing the pad did not drop the held button, the Shikkaku would be
    // given within this wait.
    waitMs(TPelmarform::PadHoldMs + 150);
    EXPECT_EQ(sign->text(), QStringLiteral("Controller unplugged: Virtual Controller"));
    EXPECT_TRUE(f->Tmerkozesido->isActive()) << "the clock stopped";
    EXPECT_GE(f->Model->clock(), clock);
    EXPECT_EQ(storyLines(), story);
    EXPECT_EQ(f->Model->shiro().text(), QStringLiteral("0,5"));
    EXPECT_FALSE(f->Model->decided());

    // Another pad: nothing is held on it, and it acts at once.
    VirtualPad other;
    EXPECT_EQ(sign->text(), QStringLiteral("Controller: Virtual Controller"));
    // Were "back" still taken as held from the first pad, this would read as "back+dpleft" and
    // give SHIRO J-1. Alone it must leave every penalty unset.
    other.press(QStringLiteral("dpleft"));
    EXPECT_EQ(f->Model->penalties(), (std::array<bool, PenaltyCount>{})) << "a side button held on the pad that went";
    other.press(QStringLiteral("rightshoulder"));
    EXPECT_EQ(f->Model->aka().text(), QStringLiteral("0,5"));
    // The label is tested for null first, so a missing one fails the check instead of crashing the
    // run.
    EXPECT_TRUE(FBill->LPad && FBill->LPad->text().contains(QStringLiteral("SHIRO 0,5 pont")));
}

// ---- The remap window and the profiles -------------------------------------------------------

QString entry(const QString &path, const char *section, const char *key)
{
    // "(none)" tells a key that is absent from one that is there but empty, which in a profile
    // means that the command has no key.
    return TIniFile(path).readString(QLatin1String(section), QLatin1String(key), QStringLiteral("(none)"));
}

TEST_F(ConsoleTest, ANewKeyAndAButtonActAtOnceAndSurviveARestart)
{
    VirtualPad pad;
    const int half = commandOf("BBtnAO1");
    // Set up before the menu action is triggered, because the action returns only when the remap
    // window closes.
    auto ran = onNextModal([&](QWidget *w) {
        auto *remap = qobject_cast<TFRemap *>(w);
        ASSERT_NE(remap, nullptr) << w->metaObject()->className();
        // Column 1 shows the command's key and column 2 its pad button, both still the defaults
        // here.
        EXPECT_EQ(remap->TKiosztas->item(half, 1)->text(), QStringLiteral("2"));
        EXPECT_EQ(remap->TKiosztas->item(half, 2)->text(), QStringLiteral("LB"));
        remap->TKiosztas->selectRow(half);
        remap->BBtnUjBillentyu->click();
        EXPECT_EQ(remap->waiting(), TFRemap::Waiting::Key);
        // A modifier alone waits for its key; the key goes wherever the focus is.
        QTest::keyClick(remap->TKiosztas, Qt::Key_Shift);
        QTest::keyClick(remap->TKiosztas, Qt::Key_Q);
        EXPECT_EQ(remap->TKiosztas->item(half, 1)->text(), QStringLiteral("Q"));
        remap->BBtnUjGomb->click();
        EXPECT_EQ(remap->waiting(), TFRemap::Waiting::Button);
        // While the window waits for a button, the press is taken as the new binding and ends the
        // waiting.
        pad.press(QStringLiteral("rightstick"));
        EXPECT_EQ(remap->TKiosztas->item(half, 2)->text(), QStringLiteral("RS"));
        EXPECT_EQ(remap->waiting(), TFRemap::Waiting::Nothing);
        remap->BBtnBezar->click();
    });
    f->BillentyuzetKiosztas->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(entry(f->SettingsPath, "Controls Default", "BBtnAO1.Key"), QStringLiteral("Q"));
    // The file keeps SDL's name for the button, "rightstick", while the table showed the short
    // label "RS".
    EXPECT_EQ(entry(f->SettingsPath, "Controls Default", "BBtnAO1.Pad"), QStringLiteral("rightstick"));

    // The next start reads them back.
    const QString settings = f->SettingsPath;
    DestroyApplicationWindows();
    CreateApplicationWindows();
    // The fixture's pointer must move to the new window; the old one is gone.
    f = Pelmarform;
    f->Journal->setFolder(dir.path());
    f->Results->setPath(dir.filePath(QStringLiteral("results.sqlite")));
    // The new window is pointed at the test's own folder and settings file before it reads
    // anything, or it would not find what the first one saved.
    f->SettingsPath = settings;
    f->ReadSettings();
    f->TSettingsTimer();
    startBout();
    f->activateWindow();
    QTest::keyClick(f, Qt::Key_2);
    // Both halves of the old binding are tried first, while the count is 0, so a click from either
    // would stand out from the two that follow.
    EXPECT_EQ(f->Model->shiro().halves, 0) << "the old key still acts";
    pad.press(QStringLiteral("leftshoulder"));
    EXPECT_EQ(f->Model->shiro().halves, 0) << "the old button still acts";
    QTest::keyClick(f, Qt::Key_Q);
    EXPECT_EQ(f->Model->shiro().halves, 1);
    pad.press(QStringLiteral("rightstick"));
    EXPECT_EQ(f->Model->shiro().halves, 2);
}

TEST_F(ConsoleTest, AKeyOrButtonAnotherCommandHasIsRefusedWithAMessage)
{
    TFRemap remap(*f, f);
    const TControlMap before = f->Controls->active();
    // Each case has either a key or a pad chord, the other being null. In the last one "a" gives
    // BBtnStart on its own by default, so it cannot also become the held button of a chord.
    const struct {
        const char *command;
        const char *key;  // or
        const char *pad;
        const char *message;
    } cases[] = {
        {"BBtnAO1", "3", nullptr, "3 already gives SHIRO 1 pont. Give that one another first."},
        {"BBtnStart", "Shift+F12", nullptr, "Shift+F12 already gives Reset. Give that one another first."},
        {"BBtnAKA1", nullptr, "leftshoulder", "LB already gives SHIRO 0,5 pont. Give that one another first."},
        {"BBtnB3", nullptr, "back+dpleft", "Back + D-pad left already gives SHIRO J-1. Give that one another first."},
        // Back is SHIRO's side button: alone it would act at the start of every chord.
        {"BBtnStart", nullptr, "back", "Back is held for chords, so it cannot give a command on its own (nor the "
                                       "other way round)."},
        {"BBtnB3", nullptr, "a+dpup", "A is held for chords, so it cannot give a command on its own (nor the other "
                                      "way round)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + (c.key ? c.key : c.pad));
        QString text;
        // The answer is arranged before the call, since a refusal opens a message box that would
        // otherwise wait for a click.
        auto answered = answerMessageBox(QMessageBox::Ok, &text);
        // Stays true for the key cases, where no chord is parsed. For the others it shows that the
        // chord itself was readable, so the refusal comes from the clash.
        bool ok = true;
        const bool taken = c.key ? remap.SetKey(commandOf(c.command), QKeySequence::fromString(QLatin1String(c.key))[0])
                                 : remap.SetPad(commandOf(c.command), PadChord::parse(QLatin1String(c.pad), &ok));
        ASSERT_TRUE(ok);
        EXPECT_FALSE(taken);
        EXPECT_TRUE(*answered);
        EXPECT_EQ(text, QLatin1String(c.message));
        // A refusal must leave the whole map as it was, not only the command that was asked for.
        EXPECT_TRUE(f->Controls->active() == before);
    }
    EXPECT_FALSE(TIniFile(f->SettingsPath).hasSection(QStringLiteral("Controls"))) << "written though refused";
}

TEST_F(ConsoleTest, SettingsKeepNoControlsUntilSomethingIsRemapped)
{
    const QString path = dir.filePath(QStringLiteral("own.ini"));
    // A comment line and Windows line ends, so that a rewrite that drops or changes either is
    // noticed in the byte comparison below.
    const QByteArray own = "; the hall's PC\r\n[Language]\r\nType=1\r\n";
    writeBytes(path, own);
    f->SettingsPath = path;
    f->ReadSettings();
    f->TSettingsTimer();
    {
        // Opening the window and choosing a row is not yet a change, so the save that follows must
        // write nothing about controls.
        TFRemap remap(*f, f);
        remap.TKiosztas->selectRow(3);
    }
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_FALSE(QString::fromUtf8(readBytes(path)).contains(QStringLiteral("Controls")));

    TFRemap remap(*f, f);
    ASSERT_TRUE(remap.SetKey(commandOf("BBtnStart"), QKeyCombination(Qt::Key_G)));
    EXPECT_TRUE(readBytes(path).startsWith(own)) << "the file's own lines were not kept";
    EXPECT_EQ(entry(path, "Controls", "Profile"), QStringLiteral("Default"));
    EXPECT_EQ(entry(path, "Controls Default", "BBtnStart.Key"), QStringLiteral("G"));
    // The defaults are stored by leaving the key out, not by writing the default value: the entry
    // just written must be gone again.
    remap.RestoreDefaults();
    EXPECT_EQ(entry(path, "Controls Default", "BBtnStart.Key"), QStringLiteral("(none)"));
    EXPECT_TRUE(f->Controls->active().isDefault());
}

TEST_F(ConsoleTest, ADamagedControlsSectionFallsBackToTheDefaultsWithAMessage)
{
    // Each line is the only entry of the profile, so the outcome can come from nothing else.
    const struct {
        const char *line;
        bool damaged;
    } cases[] = {
        {"BBtnAO1.Key=Q", false},
        {"BBtnAO1.Key=", false}, // no key at all is a choice
        {"BBtnAO1.Key=Ctrl+Nonsense", true},
        {"BBtnAO1.Key=3", true},             // SHIRO's full point has it
        {"BBtnAO1.Pad=paddle9", true},       // no such button
        {"BBtnAO1.Pad=a+a", true},           // held with itself
        {"BBtnStart.Pad=back", true},        // SHIRO's side button acting alone
        {"BBtnAO1.Pad=leftshoulder+", true}, // a chord without its second button
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = dir.filePath(QStringLiteral("damaged.ini"));
        // One file is written over for each case, with a complete profile list, so only the line
        // under test can be at fault.
        writeBytes(path, QByteArray("[Controls]\nProfile=Default\nProfiles=Default\n[Controls Default]\n") + c.line +
                             "\n");
        f->SettingsPath = path;
        test::MessageBoxRecorder shown;
        f->ReadSettings();
        f->TSettingsTimer();
        // A message that was posted to the event queue must be out before the recorded texts are
        // compared.
        test::deliverPostedEvents();
        if (c.damaged) {
            EXPECT_EQ(shown.texts, QStringList{QStringLiteral(
                                       "The operator profile in Settings.ini cannot be read (Default): the default "
                                       "keys and buttons apply.")});
            EXPECT_TRUE(f->Controls->active().isDefault());
        } else {
            EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join(QLatin1Char('|')).toStdString();
            // Holds for the empty key too: the command has lost its default "2", so the map
            // differs from the default one.
            EXPECT_FALSE(f->Controls->active().isDefault());
        }
    }
}

TEST_F(ConsoleTest, EachOperatorKeepsAProfileChosenFromTheMenu)
{
    TFRemap remap(*f, f);
    // The new profile is in force at once: the key set next goes to Anna, and Default keeps "2".
    ASSERT_TRUE(remap.NewProfile(QStringLiteral("Anna")));
    ASSERT_TRUE(remap.SetKey(commandOf("BBtnAO1"), QKeyCombination(Qt::Key_Q)));
    QString text;
    auto answered = answerMessageBox(QMessageBox::Ok, &text);
    EXPECT_FALSE(remap.NewProfile(QStringLiteral("anna"))) << "a name taken in other letters";
    EXPECT_TRUE(*answered);
    answered = answerMessageBox(QMessageBox::Ok, &text);
    // The file lists the profiles with commas between them, so this name would read back as two.
    EXPECT_FALSE(remap.NewProfile(QStringLiteral("Anna, Bea")));
    EXPECT_TRUE(*answered);

    // The menu lists the profiles, the one in force ticked; a choice is in force at once.
    auto choose = [this](const QString &name) {
        // Sent by hand, the signal has the menu brought up to date without opening it. It is
        // needed before each choice, or the ticks could still show the profile chosen before.
        emit f->Profilok->aboutToShow();
        QAction *chosen = nullptr;
        for (QAction *a : f->Profilok->actions()) {
            if (a->text() == name)
                chosen = a;
            // Runs for each entry, not only for the one looked for, so a second tick or a missing
            // one is caught.
            EXPECT_EQ(a->isChecked(), a->text() == f->Controls->current()) << a->text().toStdString();
        }
        ASSERT_NE(chosen, nullptr) << name.toStdString();
        chosen->trigger();
    };
    choose(QStringLiteral("Default"));
    // In Default the old key works and Q gives -1, no command; in Anna Q gives the half point.
    EXPECT_EQ(f->Controls->active().commandOfKey(Qt::Key_2, Qt::NoModifier), commandOf("BBtnAO1"));
    EXPECT_EQ(f->Controls->active().commandOfKey(Qt::Key_Q, Qt::NoModifier), -1);
    choose(QStringLiteral("Anna"));
    EXPECT_EQ(f->Controls->active().commandOfKey(Qt::Key_Q, Qt::NoModifier), commandOf("BBtnAO1"));
    EXPECT_EQ(entry(f->SettingsPath, "Controls", "Profiles"), QStringLiteral("Default,Anna"));
    EXPECT_EQ(entry(f->SettingsPath, "Controls", "Profile"), QStringLiteral("Anna"));
    EXPECT_EQ(entry(f->SettingsPath, "Controls Anna", "BBtnAO1.Key"), QStringLiteral("Q"));

    // Gone, its section goes with it.
    ASSERT_TRUE(f->Controls->remove(QStringLiteral("Anna")));
    // The profile was removed from the controls directly, so the window has to be told before the
    // file is read again.
    f->ControlsChanged();
    EXPECT_EQ(f->Controls->current(), QStringLiteral("Default"));
    EXPECT_FALSE(TIniFile(f->SettingsPath).hasSection(QStringLiteral("Controls Anna")));
    EXPECT_FALSE(f->Controls->remove(QStringLiteral("Default"))) << "the last profile";
}

} // namespace
} // namespace pelmar
