/*
 * Switches the console between its languages and checks what the operator then sees: captions,
 * menu ticks, the settings file, the lines of a running bout, dialogs and open windows. Languages
 * are numbered 0 Hungarian, 1 English and 2 German, and the per-language arrays and tables here
 * rely on that order. Most switches go through chooseLanguage, while a few call the menu handlers
 * directly. The results are read back from the widgets of the fixture's console f and from the
 * global dialogs FIdo and KOform.
 */
#include "Fixture.h"

#include "lang/NetTexts.h"
#include "lang/ResultTexts.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "net/NetBoard.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using pelmar::TPelmarform;
using pelmar::test::ConsoleTest;

namespace {

// One row ties a Qt object name to its caption in each language. The rows are filled by position,
// so a new one must keep the order name, Hungarian, English, German. The texts are UTF-8 and have
// to be read with fromUtf8, or the accented letters would not compare equal.
struct Expected {
    const char *name;
    const char *hu, *en, *de;
};

// The captions the operators know, in the order the language commands set them.
const Expected kCaptions[] = {
    {"Fajl", "Fájl", "File", "Dateien"},
    {"Uj", "Új", "New", "Neu"},
    {"Megnyitas", "Megnyitás", "Open", "Öffnen"},
    {"Ment", "Ment", "Save", "Speichern"},
    {"MentMN", "Ment más néven...", "Save As...", "Speichern Unter..."},
    {"NyomtatoB", "Nyomtató beállítás", "Print Options...", "Drucken Einstellung"},
    {"Nyomtatas", "Nyomtatás", "Print", "Drucken"},
    {"Kilepes", "Kilépés", "Exit", "Beenden"},
    {"Szerkesztes", "Szerkesztés", "Edit", "Bearbeiten"},
    {"Nyelv", "Nyelv", "Language", "Sprache"},
    {"Magyar", "Magyar", "Hungary", "Ungarisch"},
    {"Angol", "Angol", "English", "Englisch"},
    {"Nemet", "Német", "German", "Deutsche"},
    {"Ido", "Ido", "Time", "Zeit"},
    {"Kuzdoter", "Küzdoter hang", "Arena Sound", "Arena Ton"},
    {"Kijelzo", "Kijelzo", "Display", "Display"},
    {"Fix", "Minimum", "Minimum", "Minimum"},
    {"FixFull", "Normál", "Normal", "Normal"},
    {"Meretezheto", "Maximum", "Maximum", "Maximum"},
    {"Szin", "Vezérlo szín", "Surface color", "Interface Farben"},
    {"CustomSound", "Egyéni", "Custom", "Einzeleinstellungen"},
    {"Sugo", "Súgó", "Help", "Hilfe"},
    {"Leiras", "Leírás", "Manual User", "Bescheibung"},
    {"Tonbolt", "Zelk", "Zelk", "Zelk"},
    {"Nevjegy", "Névjegy", "About", "Über Software"},
    {"BBtnAO1", "0,5 pont", "0,5 point", "0,5 Punkt"},
    {"BBtnAO2", "1 pont", "1 point", "1 Punkt"},
    {"BBtnAKA1", "0,5 pont", "0,5 point", "0,5 Punkt"},
    {"BBtnAKA2", "1 pont", "1 point", "1 Punkt"},
    {"bsssbUzi", "Üzenet", "Message", "Botschaft"},
    {"GBSet", "Beállítások", "Settings", "Einstellungen"},
    {"CBdisplay", "Kijelzo bekapcsolása", "Display switch On/Off", "Display Ein/Aus"},
    {"CBInvert", "Kijelzo forditasa", "Display Invert", "Display kehren"},
    {"Undobox", "Visszavonás", "Undo", "Aufhebung"},
    {"GB10", "Számlálók", "Counters", "Zähler"},
    {"BBtn10mp", "10mp", "10sec", "10sek"},
    {"BitBtn1", "2perc", "2min", "2min"},
    {"GroupBox1", "Óra", "Timer", "Zeit"},
    {"BBtnH", "Hosszabítás", "Extra Time", "Extra Zeit"},
    {"BBtnVege", "Vege", "End", "Ende"},
    {"BBtnReset", "Reset", "Reset", "Reset"},
    {"BBtnStart", "Start", "Start", "Start"},
    {"BBtnPause", "Pause", "Pause", "Pause"},
};

// Finds the child by object name and tries one widget type after another, because menus and group
// boxes keep their caption in title() while actions and buttons use text(). "Fajl" is answered by
// the menu branch, "BBtnStart" falls through to the button branch.
QString captionOf(TPelmarform *f, const QString &name)
{
    if (auto *m = f->findChild<QMenu *>(name))
        return m->title();
    if (auto *a = f->findChild<QAction *>(name))
        return a->text();
    if (auto *g = f->findChild<QGroupBox *>(name))
        return g->title();
    if (auto *b = f->findChild<QAbstractButton *>(name))
        return b->text();
    // A name that matches nothing gives a text equal to no caption in the table, so a renamed
    // control fails the comparison by name instead of crashing on a null pointer.
    return QStringLiteral("<missing %1>").arg(name);
}

} // namespace

TEST_F(ConsoleTest, LanguageCommandsSetEveryCaption)
{
    // Hungarian comes first and again last, so each language is entered from a different one. A
    // caption that a command forgot to set would still show the previous language: one skipped by
    // German would keep its Hungarian text from the step before.
    for (int language : {0, 2, 1, 0}) {
        pelmar::test::chooseLanguage(f, language);
        EXPECT_EQ(f->LanguageIndex, language);
        for (const Expected &e : kCaptions) {
            // 0 picks hu, 1 picks en, and the remaining value in the list, 2, falls through to de.
            const char *want = language == 0 ? e.hu : language == 1 ? e.en : e.de;
            EXPECT_EQ(captionOf(f, QLatin1String(e.name)), QString::fromUtf8(want))
                << e.name << " in language " << language;
        }
        // The menu items this console adds follow too.
        const char *keyboard[] = {"Billentyűzet", "Keyboard", "Tastatur"};
        EXPECT_EQ(f->Billentyuzet->text(), QString::fromUtf8(keyboard[language]));
    }
}

TEST_F(ConsoleTest, ExactlyOneLanguageIsChecked)
{
    // Start-up without a settings file comes up in English.
    EXPECT_EQ(f->LanguageIndex, 1);
    EXPECT_TRUE(f->Angol->isChecked());
    // The repeated 2 and 1 choose a language that is already ticked. A menu item that merely
    // toggled would lose its tick on the second choice and the sum below would be 0.
    for (int language : {2, 2, 0, 1, 1}) {
        pelmar::test::chooseLanguage(f, language);
        const int checked = int(f->Magyar->isChecked()) + int(f->Angol->isChecked()) + int(f->Nemet->isChecked());
        EXPECT_EQ(checked, 1);
    }
    // The same repeat through the handler itself, without chooseLanguage: the second call must
    // leave German ticked and the other two clear.
    f->NemetClick();
    f->NemetClick();
    EXPECT_TRUE(f->Nemet->isChecked());
    EXPECT_FALSE(f->Magyar->isChecked());
    EXPECT_FALSE(f->Angol->isChecked());
}

TEST_F(ConsoleTest, StoredLanguageOutOfRangeComesUpEnglishAndIsWrittenBackAsOne)
{
    {
        // The inner scope ends the life of this TIniFile before the console reads the same path.
        pelmar::TIniFile ini(f->SettingsPath);
        ini.writeInteger(QStringLiteral("Language"), QStringLiteral("Type"), 7);
        ASSERT_TRUE(ini.save());
    }
    f->ReadSettings();
    // Reading keeps the stored 7 as it is. It becomes 1 only in TSettingsTimer, so the order of
    // these two calls matters to the expectations.
    EXPECT_EQ(f->LanguageIndex, 7);
    f->TSettingsTimer();
    EXPECT_EQ(f->LanguageIndex, 1);
    EXPECT_EQ(f->Fajl->title(), QStringLiteral("File"));
    ASSERT_TRUE(f->WriteSettings());
    // The fallback is -1, so a missing entry fails here and cannot pass for a stored 1.
    EXPECT_EQ(pelmar::TIniFile(f->SettingsPath).readInteger(QStringLiteral("Language"), QStringLiteral("Type"), -1), 1);
}

TEST_F(ConsoleTest, SwitchingMidBoutKeepsEarlierLinesAndWritesTheNextInTheNewLanguage)
{
    f->MagyarClick();
    // The times are confirmed before Start so that the bout can run without the times dialog
    // having to be answered.
    pelmar::FIdo->BBtnOkClick();
    f->BBtnStartClick();
    f->BBtnPauseClick(); // stop
    f->BBtnPauseClick(); // resume
    const QStringList before = f->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(before.size(), 3);
    // The stop text is still at the end after the resume, so the next stop can be recognised by
    // the one line it adds.
    EXPECT_TRUE(before.last().endsWith(QStringLiteral(" -> Óramegállítás")));

    f->NemetClick();
    // The clock is running again at this point, which makes this click a stop. With n lines
    // before, n + 1 are expected: the language change itself must add none, and the first n must
    // stay word for word in Hungarian.
    f->BBtnPauseClick();
    const QStringList after = f->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.mid(0, before.size()), before);
    EXPECT_TRUE(after.last().endsWith(QStringLiteral(" -> Zeit stop")));
    // Scores and penalty buttons are untouched by a language change.
    EXPECT_EQ(f->EKek->text(), QStringLiteral("0,0"));
    EXPECT_EQ(f->BBtnB0->text(), QStringLiteral("J-1"));
}

TEST_F(ConsoleTest, DialogsTakeTheLanguageWhenNextShown)
{
    struct Case {
        int language;
        const char *timesWindow, *matchLabel, *winnerQuestion, *winnerWindow;
    };
    const Case cases[] = {
        {0, "Idok egyéni beállítása", "Mérkőzés ido:", "Ki nyerte meg a mérkőzést?",
         "Nyertes választás"},
        {1, "Time custom settings", "Match time:", "Who won the match?", "Winning choice"},
        {2, "Einzeleinstellung der Zeit", "Match-Zeit:", "Wer hat das Match gewonnen?",
         "Gewinner wählen"},
    };
    for (const Case &c : cases) {
        pelmar::test::chooseLanguage(f, c.language);
        // FormActivate is called by hand after each choice, in place of showing the dialog; that
        // is the moment its texts are expected to match the new language.
        pelmar::FIdo->FormActivate();
        EXPECT_EQ(pelmar::FIdo->windowTitle(), QString::fromUtf8(c.timesWindow));
        EXPECT_EQ(pelmar::FIdo->Label1->text(), QString::fromUtf8(c.matchLabel));
        pelmar::KOform->FormActivate();
        EXPECT_EQ(pelmar::KOform->Label1->text(), QString::fromUtf8(c.winnerQuestion));
        EXPECT_EQ(pelmar::KOform->windowTitle(), QString::fromUtf8(c.winnerWindow));
    }
}

// Windows and signs that keep a text up follow the choice at once, each through the console's
// LanguageChanged: the network board's window and the results sign (the contestants window,
// the horn and journal signs have tests of their own).
TEST_F(ConsoleTest, OpenWindowsAndSignsFollowTheLanguageChoice)
{
    namespace lang = pelmar::lang;
    f->KijelzoHalozatClick(false); // the window, with its server off
    ASSERT_NE(f->FNetBoard, nullptr);
    // A server that cannot be reached (no socket in that folder): the sign counts what waits.
    pelmar::ServerConfig unreachable;
    unreachable.host = dir.filePath(QStringLiteral("no-server"));
    unreachable.database = QStringLiteral("pelmar");
    unreachable.user = QStringLiteral("pelmar");
    f->Results->setServer(unreachable);
    // Start-up is in English, so beginning with 2 makes even the first pass a real change, and
    // English is tested last as a return.
    for (int language : {2, 0, 1}) {
        SCOPED_TRACE(language);
        pelmar::test::chooseLanguage(f, language);
        // The expected texts come from the same lang tables by index, so this checks that the
        // right entry is on screen at once, not how it is worded.
        EXPECT_EQ(f->FNetBoard->windowTitle(), lang::pick(lang::net::Window, language));
        EXPECT_EQ(f->FNetBoard->LAddress->text(), lang::pick(lang::net::Off, language));
        // The sign's text has a place for a number; no result has been queued in this test, so 0
        // is filled in.
        EXPECT_EQ(f->bssspResults->text(), lang::pick(lang::results::SignNotReaching, language).arg(0));
    }
    f->Results->setServer({});
    f->FNetBoard->close();
}
