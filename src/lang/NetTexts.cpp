/*
 * Holds, in Hungarian, English and German, the words of the network board, both for the console's
 * window and for the pages it serves. Everything here is constant data: a caller takes one
 * language out of a Tri, for instance with pick, and then puts its values in place of %1 and %2.
 * PageTexts copies its result and clock signs from lang::hall, so the pages and the hall display
 * share one wording. The include has to stay, because a const object at namespace scope is visible
 * to other source files only through the header's extern declaration.
 */
#include "lang/NetTexts.h"

namespace pelmar::lang::net {

const Tri Window{"Kijelző a hálózaton", "Board on the network", "Anzeige im Netzwerk"};
const Tri Address{"Cím", "Address", "Adresse"};
// A label for a choice, not an address, so it must be turned into a real listening address before
// use.
const Tri AllAddresses{"Minden cím", "All addresses", "Alle Adressen"};
// Spelt alike three times because code that picks by language needs a complete Tri.
const Tri Port{"Port", "Port", "Port"};
const Tri SwitchOn{"Bekapcsolás", "Switch on", "Einschalten"};
const Tri SwitchOff{"Kikapcsolás", "Switch off", "Ausschalten"};
// The value follows the colon directly in all three languages, so a space or line break between
// them has to come with the value.
const Tri OpenBoard{"A böngészőbe írandó cím:%1", "Type this address in a browser:%1",
                    "Diese Adresse im Browser öffnen:%1"};
const Tri Pin{"PIN a távirányítóhoz: %1", "PIN for the remote: %1", "PIN für die Fernbedienung: %1"};
const Tri NewPin{"Új PIN", "New PIN", "Neue PIN"};
// The Hungarian and German wording counts the remotes among the pages, so %2 is a part of %1 and
// cannot exceed it. With 5 pages of which 2 are remotes, the English text reads "Pages connected:
// 5, remotes: 2".
const Tri Clients{"Kapcsolódott oldalak: %1, ebből távirányító: %2", "Pages connected: %1, remotes: %2",
                  "Verbundene Seiten: %1, davon Fernbedienungen: %2"};
// Speaks of the network server itself. The page text boardOff is a different state: there the
// server still answers, but the scoreboard is switched off.
const Tri Off{"A hálózati kijelző ki van kapcsolva.", "The board on the network is switched off.",
              "Die Anzeige im Netzwerk ist ausgeschaltet."};
const Tri CannotListen{"A hálózati kijelző nem indítható itt: %1 (%2).",
                       "The board on the network cannot start on %1 (%2).",
                       "Die Anzeige im Netzwerk kann auf %1 nicht starten (%2)."};

// The first string is a lookup name and stays untranslated; only the three texts after it may be
// reworded.
const std::array<Caption, 1> Captions{{
    {"KijelzoHalozat", {"Kijelző a hálózaton…", "Board on the network…", "Anzeige im Netzwerk…"}},
}};

// Fourteen of these names also stand in lang::Captions, some with other words: CBInvert is "Swap
// sides" here and "Display Invert" there, so a change in one table does not reach the other. The
// SHIRO and AKA point buttons carry equal words, which leaves the name as the only way to tell
// them apart.
const std::array<Caption, 15> RemoteWords{{
    {"BBtnAO1", {"0,5 pont", "0,5 point", "0,5 Punkt"}},
    {"BBtnAO2", {"1 pont", "1 point", "1 Punkt"}},
    {"BBtnAKA1", {"0,5 pont", "0,5 point", "0,5 Punkt"}},
    {"BBtnAKA2", {"1 pont", "1 point", "1 Punkt"}},
    {"BBtnStart", {"Start", "Start", "Start"}},
    {"BBtnPause", {"Pause", "Pause", "Pause"}},
    {"BBtnVege", {"Vége", "End", "Ende"}},
    {"BBtnH", {"Hosszabbítás", "Extra time", "Verlängerung"}},
    {"BBtn10mp", {"10 mp", "10 sec", "10 Sek"}},
    {"BitBtn1", {"2 perc", "2 min", "2 Min"}},
    {"BBtnReset", {"Reset", "Reset", "Reset"}},
    {"CBdisplay", {"Kijelző be/ki", "Scoreboard on/off", "Anzeige ein/aus"}},
    {"CBInvert", {"Kijelző fordítása", "Swap sides", "Seiten tauschen"}},
    {"bsssbUzi", {"Üzenet", "Message", "Nachricht"}},
    {"BBtnNextBout", {"Következő mérkőzés", "Next bout", "Nächster Kampf"}},
}};

// The number of rows must equal PageTextCount: one row too many does not compile, while one too
// few leaves a last entry with a null key. The rows from winner to tenSecond copy whole Tri
// objects defined in Texts.cpp, so this array may be filled at run time before main, and static
// initialisers in other files must not read it. Markers such as %1 in pinLocked or winnerOf are
// still in the text when it is picked, so whoever shows it fills them in.
const std::array<PageText, PageTextCount> PageTexts{{
    {"indexTitle", {"Pelmar kijelző", "Pelmar board", "Pelmar Anzeige"}},
    {"boardTitle", {"Csarnok kijelző", "Hall board", "Hallenanzeige"}},
    {"overlayTitle", {"Közvetítési réteg", "Stream overlay", "Stream-Overlay"}},
    {"remoteTitle", {"Távirányító", "Remote", "Fernbedienung"}},
    {"stateTitle", {"Állapot (JSON)", "State (JSON)", "Zustand (JSON)"}},
    {"connecting", {"Kapcsolódás a konzolhoz…", "Connecting to the console…", "Verbindung zur Konsole…"}},
    {"offline", {"Nincs kapcsolat a konzollal", "No connection to the console", "Keine Verbindung zur Konsole"}},
    {"boardOff", {"A kijelző ki van kapcsolva", "The scoreboard is switched off", "Die Anzeige ist ausgeschaltet"}},
    {"pinPrompt", {"A konzolon látható PIN:", "The PIN shown on the console:", "Die PIN auf der Konsole:"}},
    {"pinSend", {"Belépés", "Enter", "Anmelden"}},
    {"pinWrong", {"Hibás PIN", "Wrong PIN", "Falsche PIN"}},
    {"pinLocked", {"Túl sok hibás PIN. Próbálja újra %1 mp múlva.", "Too many wrong PINs. Try again in %1 s.",
                   "Zu viele falsche PINs. In %1 s erneut versuchen."}},
    {"pinEnded", {"A PIN megváltozott, vagy a hálózati kijelző leállt.", "The PIN was changed or the server was switched off.",
                  "Die PIN wurde geändert oder der Server ausgeschaltet."}},
    {"busy", {"A konzol választ vár, ott kell dönteni.", "The console is waiting for an answer there.",
              "Die Konsole wartet dort auf eine Antwort."}},
    {"disabled", {"Ez most nem lehetséges.", "Not possible now.", "Jetzt nicht möglich."}},
    {"confirm", {"Biztosan: %1?", "Really: %1?", "Wirklich: %1?"}},
    {"winner", {lang::hall::Winner}},
    {"draw", {lang::hall::Draw}},
    {"shikkaku", {lang::hall::Shikkaku}},
    {"extension", {lang::hall::Extension}},
    {"extensionDue", {lang::hall::ExtensionNext}},
    {"timeUp", {lang::hall::TimeUp}},
    {"tenSecond", {lang::hall::TenSecond}},
    // The bracket page.
    {"bracketsTitle", {"Ágrajzok", "Brackets", "Turnierbäume"}},
    {"noTournament", {"Még nincs verseny", "No tournament yet", "Noch kein Turnier"}},
    {"category", {"Kategória", "Category", "Kategorie"}},
    {"notDrawn", {"Még nincs sorsolva", "Not drawn yet", "Noch nicht ausgelost"}},
    {"ended", {"Véget ért", "Ended", "Beendet"}},
    {"bout", {"%1. mérkőzés", "Bout %1", "Kampf %1"}},
    {"round", {"%1. forduló", "Round %1", "Runde %1"}},
    {"semiFinal", {"Elődöntő", "Semi-final", "Halbfinale"}},
    {"final", {"Döntő", "Final", "Finale"}},
    {"bronze", {"Bronzmérkőzés", "Bronze bout", "Kampf um Bronze"}},
    {"repechage", {"Vigaszág", "Repechage", "Hoffnungsrunde"}},
    {"ladder", {"Vigaszág %1", "Repechage %1", "Hoffnungsrunde %1"}},
    {"pool", {"Csoport", "Pool", "Pool"}},
    {"decider", {"Döntő mérkőzés holtversenyben", "Deciding bout", "Entscheidungskampf"}},
    {"ready", {"Szólítható", "Ready", "Bereit"}},
    {"running", {"Folyik", "On the tatami", "Auf der Tatami"}},
    {"bye", {"Erőnyerő", "Bye", "Freilos"}},
    {"winnerOf", {"%1. győztese", "Winner of %1", "Sieger aus %1"}},
    {"loserOf", {"%1. vesztese", "Loser of %1", "Verlierer aus %1"}},
    {"beatenByFinalist", {"A döntős legyőzöttje", "Beaten by the finalist", "Vom Finalisten besiegt"}},
    {"walkover", {"Ellenfél nélkül", "Walkover", "Kampflos"}},
    {"calls", {"Következő mérkőzések", "Next bouts", "Nächste Kämpfe"}},
    {"noCalls", {"Nincs szólítható mérkőzés", "No bout is ready", "Kein Kampf bereit"}},
    {"placings", {"Helyezések", "Placings", "Platzierungen"}},
    {"standings", {"Tabella", "Standings", "Tabelle"}},
    {"points", {"Pont", "Points", "Punkte"}},
    {"record", {"Gy–D–V", "W–D–L", "S–U–N"}},
    {"tied", {"holtverseny", "tied", "gleichauf"}},
}};

} // namespace pelmar::lang::net
