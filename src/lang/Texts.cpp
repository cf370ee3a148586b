/*
 * Gives the program its words in Hungarian, English and German and picks one of them by language
 * index. pick is the strict lookup, and say builds on it but answers in English when the index is
 * not a known language. The tables are grouped by use: story for the written record of a bout, msg
 * for messages, times and winner for two windows, hall for the large display, and two caption
 * lists for menus and controls. Texts that need no translation are plain strings and bypass both
 * functions.
 */
#include "lang/Texts.h"

namespace pelmar::lang {

// Does not fall back: an index outside the three languages gives an empty string. A caller that
// puts the result straight into a caption would blank it, so use say where something must be
// shown.
QString pick(const Tri &text, int languageIndex)
{
    // A further language needs a case here, a field in Tri and a wider range check in say. Without
    // the wider check, say would go on answering in English for it.
    switch (languageIndex) {
    case Hungarian: return u(text.hu);
    case English: return u(text.en);
    case German: return u(text.de);
    // Returns a null QString, which also counts as empty, so callers can test for it with isEmpty.
    default: return {};
    }
}

// The range test relies on the three language constants being consecutive, with Hungarian lowest
// and German highest. For German + 1, pick gives an empty text while say gives the English one. A
// gap between the constants would pass the test here and still come back empty from pick.
QString say(const Tri &text, int languageIndex)
{
    // Before the start-up step has applied the language, an unknown index falls back to
    // English, the language that step would choose.
    return pick(text, languageIndex >= Hungarian && languageIndex <= German ? languageIndex : English);
}

namespace story {
const Tri Header{"Mérközés története:", "Story of the match:", "Verlauf des Spiels:"};
// Needs no translation, so it is a plain string and must not be handed to pick. The leading space
// and arrow join it to the text before it, as they do in most of the story pieces.
const char *const Start = " -> Start";
const Tri ClockStop{" -> Óramegállítás", " -> Clock stopping", " -> Zeit stop"};
// Brings its own clock reading of 00:00, unlike the pieces that begin with an arrow, so no time
// should be put in front of it.
const Tri ExtensionStarted{"00:00 -> Hosszabbítás", "00:00 -> Extra time", "00:00 -> Extra-Zeit"};
// The length of the count is written into the words, here and in TwoMinuteCount. If a count were
// given another length, all three translations would need editing.
const Tri TenSecondCount{" -> Tízmásodperces számolás", " -> 10 second countings", " -> 10 Sekunden Rechnung"};
const Tri TwoMinuteCount{" -> 2 perces számolás", " -> 2 minutes counting", " -> 2 Minute Rechnung"};
const Tri ShiroWins{" -> Vége SHIRO nyert", " -> End SHIRO won", " -> Ende SHIRO hat gewonoen"};
const Tri AkaWins{" -> Vége AKA nyert", " -> End AKA won", " -> Ende AKA hat gewonoen"};
const Tri Draw{" -> Döntetlen", " -> Standoff", " -> Unentschieden"};
// Ends in a space so that the result can follow directly; trimming it would run the two together.
const Tri FinalResult{"Végeredmény: ", "Final result: ", "Endergebnis: "};
const Tri Undo{" -> Visszavonás", " -> Undo", " -> Aufhebung"};
// Differs from Undo by its closing colon and space, which leave room for what was undone. Undo
// stands alone as a complete entry.
const Tri UndoWord{" Visszavonás: ", " Undo: ", " Aufhebung: "};
// Names the disqualified side first and the winner after it: a shikkaku for SHIRO means that AKA
// won. AkaShikkaku is the mirror image, so exchanging the two would record the wrong winner.
const Tri ShiroShikkaku{" -> SHIRO-> Shikkaku, AKA nyert //", " -> SHIRO-> Shikkaku, AKA won //",
                        " -> SHIRO-> Shikkaku, AKA hat gewonoen //"};
const Tri AkaShikkaku{" -> AKA-> Shikkaku, SHIRO nyert //", " -> AKA-> Shikkaku, SHIRO won //",
                      " -> AKA-> Shikkaku, SHIRO hat gewonoen //"};
// Starts with a space so that it can follow the winner's name, and ends with the same // as the
// shikkaku texts.
const Tri WonSuffix{" nyert //", " won //", " hat gewonoen //"};
const char *const ChosenShiro = " -> Vége AO nyert";
const char *const ChosenAka = " -> Vége AKA nyert";
// The one story text with a marker. It has to be filled with arg before it is added, whereas the
// others are finished pieces.
const Tri Resumed{" -> Mérkőzés folytatva megszakítás után: %1", " -> Bout resumed after an interruption: %1",
                  " -> Kampf nach Unterbrechung fortgesetzt: %1"};
} // namespace story

namespace msg {
const Tri ExtraTime{"Hosszabbítás!", "Extra time!", "Extra-Zeit!"};
const Tri ContestantArrived{"A versenyzo megérkezett!", "The contestant arrived!", "Der Spieler ist angekommen!"};
const Tri ContestantContinues{"A versenyzo folytatja!", "The contestant continues it!", "Der Spieler fahren fort!"};
// Carries all three languages at once, so it can be shown without a language index. The undo and
// end questions below do the same.
const char *const SaveQuestion = "Mentés/Save/Speichern?";
const char *const SaveCaption = "Figyelem/Attention/Achtung!!!";
const char *const UndoQuestion = "Visszavonás/Undo/Aufhebung?";
const char *const UndoCaption = "Visszavonás/Undo/Aufhebung";
const char *const EndQuestion = "Vége/End/Ende?";
const char *const EndCaption = "10mp-es szabály/10sec rule/10 Sekunden Regel";
const char *const NoExtensionTick = "Ha nincs hosszabítás, akkor vedd ki a pipát!";
const char *const SecondsTooLarge = "Túl nagy szám a másodperc mezoben!";
const char *const WarningTooLate = "A figyelmeztetés ideje nem lehet nagyobb, mint a játékido!";
// %2 is a reason in the middle of a sentence, so it should be picked in the same language as the
// rest. The Hungarian "A(z)" covers both forms of the article, since the right one depends on how
// the file name begins.
const Tri CannotRead{"A(z) %1 fájl nem olvasható: %2", "Cannot read the file %1: %2",
                     "Die Datei %1 kann nicht gelesen werden: %2"};
const Tri CannotWrite{"A(z) %1 fájl nem menthető: %2", "Cannot save the file %1: %2",
                      "Die Datei %1 kann nicht gespeichert werden: %2"};
// Reports a save that succeeded, only in another encoding. The letter ő exists in Windows-1250,
// but ñ does not, so a single ñ in the text is enough to bring this message up.
const Tri SavedAsUnicode{"A(z) %1 fájl UTF-8 kódolással készült, mert a szövegében olyan betű is van, amely a "
                        "Windows-1250 kódlapon nem létezik.",
                        "%1 was saved as UTF-8, because its text has letters the Windows-1250 code page lacks.",
                        "%1 wurde als UTF-8 gespeichert, weil sein Text Buchstaben enthält, die die Codepage "
                        "Windows-1250 nicht kennt."};
// This and the next two are lower-case fragments that fit after the colon of CannotRead, not
// messages of their own.
const Tri IsAFolder{"ez egy mappa, nem fájl", "it is a folder, not a file", "das ist ein Ordner, keine Datei"};
const Tri NotText{"nem szövegfájl", "it is not a text file", "das ist keine Textdatei"};
// Has a marker of its own, so it must be filled in before it is used as a reason. With a limit of
// 5 the whole becomes "Cannot read the file notes.txt: it is larger than 5 MB".
const Tri TooLarge{"nagyobb, mint %1 MB", "it is larger than %1 MB", "sie ist größer als %1 MB"};
const Tri SettingsUnreadable{"A beállítások nem olvashatók (%1): %2\nA program az alapbeállításokkal indul.",
                             "The settings cannot be read (%1): %2\nThe console starts with its usual choices.",
                             "Die Einstellungen können nicht gelesen werden (%1): %2\n"
                             "Das Programm startet mit den üblichen Einstellungen."};
// Differs from SettingsUnreadable in its third value, the name under which the damaged file was
// kept. The start goes on with the usual choices in both cases.
const Tri SettingsDamaged{"A beállítások fájlja sérült (%1): %2\nA program az alapbeállításokkal indul; a sérült "
                          "fájl itt maradt meg: %3",
                          "The settings file is damaged (%1): %2\nThe console starts with its usual choices; the "
                          "damaged file is kept as %3",
                          "Die Einstellungsdatei ist beschädigt (%1): %2\nDas Programm startet mit den üblichen "
                          "Einstellungen; die beschädigte Datei bleibt als %3 erhalten."};
// Asks for a save by hand because, without the journal, a crash would take the story with it.
// NotJournalledSign is the short form of the same warning.
const Tri JournalFailed{"A mérkőzés története nem írható a biztonsági naplóba (%1): %2\nMentsd el kézzel!",
                        "The match story cannot be written to its crash journal (%1): %2\nSave it by hand.",
                        "Der Spielverlauf kann nicht ins Sicherungsprotokoll geschrieben werden (%1): %2\n"
                        "Bitte von Hand speichern."};
// %1 is the path of a story already saved, so answering no leaves that file in place.
const Tri StoryRecovered{"A program legutóbb nem zárult be rendesen. A mérkőzés története ide mentve:\n%1\nMegnyitod?",
                         "Pelmar did not close properly last time. Its match story was saved as:\n%1\nOpen it?",
                         "Pelmar wurde zuletzt nicht ordnungsgemäß beendet. Der Spielverlauf wurde gespeichert als:\n%1\n"
                         "Öffnen?"};
const Tri PrintFailed{"A nyomtatás nem indult el: %1", "Printing could not start: %1",
                      "Der Druck konnte nicht gestartet werden: %1"};
// Concerns one horn whose file is absent. HornUnplayable is for a file that exists but cannot be
// played, and HornsNoDevice silences all horns whatever their files are.
const Tri HornMissing{"A dudahang fájlja nem található, ez a duda néma marad:\n%1",
                      "The horn file cannot be found; this horn stays silent:\n%1",
                      "Die Hupendatei ist nicht zu finden; diese Hupe bleibt stumm:\n%1"};
const Tri HornUnplayable{"A dudahang fájlja nem játszható le, ez a duda néma marad:\n%1",
                         "The horn file cannot be played; this horn stays silent:\n%1",
                         "Die Hupendatei kann nicht abgespielt werden; diese Hupe bleibt stumm:\n%1"};
// Promises repeated attempts and a sign in the status bar, so code that shows it has to keep both
// going. The sign's text is HornsNoDeviceSign.
const Tri HornsNoDevice{
    "Nem nyitható meg hangeszköz (nem fut hangkiszolgáló, vagy nincs hangkártya), ezért a dudák nem szólnak.\n"
    "A program néhány másodpercenként újra próbálkozik; amíg a dudák némák, az állapotsor jelzi.",
    "No sound device can be opened (no sound server is running, or there is no sound card), so the horns are "
    "silent.\nThe console keeps trying every few seconds; the status bar shows it for as long as the horns are silent.",
    "Es lässt sich kein Audiogerät öffnen (kein Soundserver läuft oder keine Soundkarte ist vorhanden), daher "
    "bleiben die Hupen stumm.\nDas Programm versucht es alle paar Sekunden erneut; solange die Hupen stumm sind, "
    "zeigt es die Statusleiste an."};
const Tri HornsNoDeviceSign{"Nincs hang: a dudák némák", "No sound: horns are silent", "Kein Ton: Hupen stumm"};
// %1 is the number of awards the list holds. By these words a full list stops further scoring and
// does not drop the oldest award.
const Tri UndoListFull{"A visszavonási lista megtelt (%1 pont). Ebben a mérkőzésben több pont nem adható.",
                       "The undo list is full (%1 awards). No more points can be given in this bout.",
                       "Die Aufhebungsliste ist voll (%1 Punkte). In diesem Kampf können keine Punkte mehr vergeben werden."};
// Its two ways out, the end of the bout or a Reset, must match the condition that blocks opening a
// file.
const Tri OpenDuringBout{"A mérkőzés folyamatban van. Mentett történetet a mérkőzés vége vagy a Reset után lehet megnyitni.",
                         "A bout is under way. A saved story can be opened once the bout has ended or after Reset.",
                         "Ein Kampf läuft. Ein gespeicherter Verlauf kann nach dem Kampfende oder nach Reset geöffnet werden."};
// The manual is present here and only a viewer is lacking, so the path lets the user open it
// elsewhere. In ManualMissing the same marker shows where the file was looked for.
const Tri NoPdfViewer{"A kézikönyvet nem lehet megnyitni: nincs PDF-olvasó telepítve.\nA kézikönyv itt található:\n%1",
                      "The manual cannot be opened: no PDF viewer is installed.\nThe manual is here:\n%1",
                      "Das Handbuch kann nicht geöffnet werden: Es ist kein PDF-Betrachter installiert.\nDas Handbuch liegt hier:\n%1"};
const Tri ManualMissing{"A kézikönyv nem található:\n%1", "The manual cannot be found:\n%1",
                        "Das Handbuch wurde nicht gefunden:\n%1"};
// Answering no must still keep the story as a file, since the text promises it.
const Tri ResumeQuestion{
    "A program legutóbb egy mérkőzés közben állt le.\nFolytatod a mérkőzést ott, ahol abbamaradt?\n"
    "(Nem: a története visszaállított történetként megmarad.)",
    "Pelmar stopped during a bout last time.\nResume that bout exactly where it was?\n"
    "(No: its story is kept as a recovered story file.)",
    "Pelmar wurde zuletzt während eines Kampfes beendet.\nDen Kampf genau dort fortsetzen, wo er stand?\n"
    "(Nein: sein Verlauf bleibt als wiederhergestellte Datei erhalten.)"};
// Worded for a bout that has begun and is undecided, because it says that no result will be kept.
// It would be untrue for a bout whose result is already stored.
const Tri ResetQuestion{
    "A mérkőzés folyamatban van és még nem dőlt el.\nReset: a pontok, a büntetések, az óra és a történet "
    "törlődnek, eredmény nem marad meg. Biztosan új mérkőzést kezdesz?",
    "The bout is under way and not decided.\nReset clears its scores, penalties, clock and story, and no "
    "result is kept. Start a new bout anyway?",
    "Der Kampf läuft und ist noch nicht entschieden.\nReset löscht Punkte, Strafen, Uhr und Verlauf, und "
    "kein Ergebnis bleibt erhalten. Trotzdem einen neuen Kampf beginnen?"};
// %1 counts the skipped records. The bout stands as the last whole record left it, so anything
// that happened after that record is absent.
const Tri ResumeDamaged{
    "A mérkőzés naplója csonka vagy sérült volt: a mérkőzés az utolsó ép bejegyzés szerint folytatódik "
    "(%1 sérült bejegyzés kihagyva).",
    "The bout's journal was cut off or damaged: the bout resumes as its last whole record left it "
    "(%1 damaged record(s) skipped).",
    "Das Protokoll des Kampfes war abgeschnitten oder beschädigt: der Kampf wird nach dem letzten "
    "vollständigen Eintrag fortgesetzt (%1 beschädigte Einträge übersprungen)."};
const Tri NotJournalledSign{"Nincs napló: leálláskor a mérkőzés elvész", "Not journalled: a crash loses the bout",
                            "Kein Protokoll: Absturz verliert den Kampf"};
} // namespace msg

namespace times {
const Tri Window{"Idok egyéni beállítása", "Time custom settings", "Einzeleinstellung der Zeit"};
const Tri MatchTime{"Mérkőzés ido:", "Match time:", "Match-Zeit:"};
const Tri WarningTime{"Figyelmeztetés ido:", "Warning time:", "Warnung-zeit:"};
// The label for the length of extra time; ExtraSwitch labels whether there is any. msg::ExtraTime
// has the same name but is an announcement, so keep the namespace in front when using either.
const Tri ExtraTime{"Hosszabbítás ido:", "Extra time:", "Extra-Zeit:"};
const Tri ExtraSwitch{"Hosszabbítás:", "Extra time On/Off:", "Extra Zeit Ein/Aus:"};
} // namespace times

namespace winner {
// The namespace winner and the text hall::Winner differ only in the case of one letter, and C++
// keeps them apart.
const Tri Question{"Ki nyerte meg a mérkőzést?", "Who won the match?", "Wer hat das Match gewonnen?"};
const Tri Window{"Nyertes választás", "Winning choice", "Gewinner wählen"};
} // namespace winner

// Each row ties a name to its three captions. The name is matched as it is spelt, so it must not
// be translated or corrected on its own. The number in the type has to grow with the list: an
// extra row fails to compile, but a number set too high adds empty rows at the end without a word.
const std::array<Caption, 43> Captions{{
    {"Fajl", {"Fájl", "File", "Dateien"}},
    {"Uj", {"Új", "New", "Neu"}},
    {"Megnyitas", {"Megnyitás", "Open", "Öffnen"}},
    {"Ment", {"Ment", "Save", "Speichern"}},
    {"MentMN", {"Ment más néven...", "Save As...", "Speichern Unter..."}},
    {"NyomtatoB", {"Nyomtató beállítás", "Print Options...", "Drucken Einstellung"}},
    {"Nyomtatas", {"Nyomtatás", "Print", "Drucken"}},
    {"Kilepes", {"Kilépés", "Exit", "Beenden"}},
    {"Szerkesztes", {"Szerkesztés", "Edit", "Bearbeiten"}},
    {"Nyelv", {"Nyelv", "Language", "Sprache"}},
    {"Magyar", {"Magyar", "Hungary", "Ungarisch"}},
    {"Angol", {"Angol", "English", "Englisch"}},
    {"Nemet", {"Német", "German", "Deutsche"}},
    {"Ido", {"Ido", "Time", "Zeit"}},
    {"Kuzdoter", {"Küzdoter hang", "Arena Sound", "Arena Ton"}},
    {"Kijelzo", {"Kijelzo", "Display", "Display"}},
    {"Fix", {"Minimum", "Minimum", "Minimum"}},
    {"FixFull", {"Normál", "Normal", "Normal"}},
    {"Meretezheto", {"Maximum", "Maximum", "Maximum"}},
    {"Szin", {"Vezérlo szín", "Surface color", "Interface Farben"}},
    {"CustomSound", {"Egyéni", "Custom", "Einzeleinstellungen"}},
    {"Sugo", {"Súgó", "Help", "Hilfe"}},
    {"Leiras", {"Leírás", "Manual User", "Bescheibung"}},
    {"Tonbolt", {"Zelk", "Zelk", "Zelk"}},
    {"Nevjegy", {"Névjegy", "About", "Über Software"}},
    {"BBtnAO1", {"0,5 pont", "0,5 point", "0,5 Punkt"}},
    {"BBtnAO2", {"1 pont", "1 point", "1 Punkt"}},
    {"BBtnAKA1", {"0,5 pont", "0,5 point", "0,5 Punkt"}},
    {"BBtnAKA2", {"1 pont", "1 point", "1 Punkt"}},
    {"bsssbUzi", {"Üzenet", "Message", "Botschaft"}},
    {"GBSet", {"Beállítások", "Settings", "Einstellungen"}},
    {"CBdisplay", {"Kijelzo bekapcsolása", "Display switch On/Off", "Display Ein/Aus"}},
    {"CBInvert", {"Kijelzo forditasa", "Display Invert", "Display kehren"}},
    {"Undobox", {"Visszavonás", "Undo", "Aufhebung"}},
    {"GB10", {"Számlálók", "Counters", "Zähler"}},
    {"BBtn10mp", {"10mp", "10sec", "10sek"}},
    {"BitBtn1", {"2perc", "2min", "2min"}},
    {"GroupBox1", {"Óra", "Timer", "Zeit"}},
    {"BBtnH", {"Hosszabítás", "Extra Time", "Extra Zeit"}},
    {"BBtnVege", {"Vege", "End", "Ende"}},
    {"BBtnReset", {"Reset", "Reset", "Reset"}},
    {"BBtnStart", {"Start", "Start", "Start"}},
    {"BBtnPause", {"Pause", "Pause", "Pause"}},
}};

// A list of its own, so code that walks only Captions leaves these commands without a caption.
// Verseny is the Tournament menu named in the results server messages, and renaming it means
// rewording those too.
const std::array<Caption, 6> AddedCaptions{{
    {"Billentyuzet", {"Billentyűzet", "Keyboard", "Tastatur"}},
    {"CsarnokNezet", {"Csarnok nézet", "Hall layout", "Hallenansicht"}},
    {"Verseny", {"Verseny", "Tournament", "Turnier"}},
    {"Versenyzok", {"Versenyzők...", "Contestants...", "Teilnehmer..."}},
    {"SorsolasBe", {"Sorsolás beolvasása (CSV)...", "Import bout list (CSV)...", "Kampfliste importieren (CSV)..."}},
    {"KovetkezoMerkozes", {"Következő mérkőzés", "Next bout", "Nächster Kampf"}},
}};

namespace hall {
// The side names are the same in every language and are therefore plain strings, not Tri objects.
const char *const Shiro = "SHIRO";
const char *const Aka = "AKA";
// PageTexts in NetTexts.cpp copies this and the other Tri texts of this group, so a new wording
// here also changes the network pages.
const Tri Winner{"GYŐZTES", "WINNER", "SIEGER"};
const Tri Draw{"DÖNTETLEN", "DRAW", "UNENTSCHIEDEN"};
// Alike in all three languages, yet kept as a Tri because a row of PageTexts takes one.
const Tri Shikkaku{"SHIKKAKU", "SHIKKAKU", "SHIKKAKU"};
const Tri Extension{"HOSSZABBÍTÁS", "EXTRA TIME", "EXTRA-ZEIT"};
// Announces extra time that is still to come, while Extension is the sign for extra time itself.
// The pages receive the two under separate keys, extensionDue and extension.
const Tri ExtensionNext{"HOSSZABBÍTÁS KÖVETKEZIK", "EXTRA TIME NEXT", "EXTRA-ZEIT FOLGT"};
const Tri TimeUp{"LEJÁRT AZ IDŐ", "TIME UP", "ZEIT ABGELAUFEN"};
const Tri TenSecond{"10 MP", "10 SEC", "10 SEK"};
} // namespace hall

} // namespace pelmar::lang
