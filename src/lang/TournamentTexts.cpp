/*
 * Defines the wording the tournament commands show or write, one Tri per text, as constants in
 * static storage. The strings in each Tri stand in the order Hungarian, English, German, which is
 * the order LanguageIndex counts in, so swapping two of them shows the wrong language without a
 * compile error. Placeholders such as %1 keep the same number and meaning in all three strings,
 * even where the word order differs. The header's extern declarations must be seen first: a
 * namespace-level const is otherwise private to its source file, and other users would not link.
 */
#include "lang/TournamentTexts.h"

namespace pelmar::lang::tournament {

const Tri Window{"Versenyzők", "Contestants", "Teilnehmer"};
const Tri Tournament{"Verseny", "Tournament", "Turnier"};
const Tri Area{"Tatami", "Area (tatami)", "Fläche (Tatami)"};
const Tri Category{"Kategória", "Category", "Kategorie"};
const Tri BoutNumber{"Mérkőzés száma", "Bout number", "Kampfnummer"};
// English and German agree here, yet both are written out: a string left out of the braces would
// still compile and become a null pointer.
const Tri Name{"Név", "Name", "Name"};
const Tri Club{"Klub", "Club", "Verein"};
const Tri Country{"Ország", "Country", "Land"};
const Tri ListCaption{"Sorsolás", "Bout list", "Kampfliste"};
const Tri DoneColumn{"Kész", "Done", "Fertig"};
const Tri Import{"Sorsolás beolvasása (CSV)...", "Import bout list (CSV)...", "Kampfliste importieren (CSV)..."};
const Tri LoadSelected{"Kijelölt betöltése", "Load selected", "Auswahl laden"};
const Tri NextBout{"Következő mérkőzés", "Next bout", "Nächster Kampf"};
const Tri Clear{"Törlés", "Clear", "Leeren"};

const Tri PreviewWindow{"Sorsolás beolvasása: %1", "Import bout list: %1", "Kampfliste importieren: %1"};
// The two counts do not overlap: 37 good rows and 3 bad ones read "37 bouts to import, 3 bad rows
// left out."
const Tri PreviewSummary{"%1 mérkőzés beolvasható, %2 hibás sor kimarad.", "%1 bouts to import, %2 bad rows left out.",
                         "%1 Kämpfe werden importiert, %2 fehlerhafte Zeilen ausgelassen."};
const Tri PreviewEncoding{"Kódolás: %1, elválasztó: %2", "Encoding: %1, separator: %2",
                          "Kodierung: %1, Trennzeichen: %2"};
const Tri PreviewIgnored{"Figyelmen kívül hagyott oszlopok: %1", "Columns not used: %1", "Nicht verwendete Spalten: %1"};
const Tri BadLine{"%1. sor: %2 — %3", "Line %1: %2 — %3", "Zeile %1: %2 — %3"};
// This and the next three are fragments for the middle of BadLine, hence no capital and no full
// stop.
const Tri BrokenQuoting{"hibás idézőjelek", "broken quoting", "fehlerhafte Anführungszeichen"};
const Tri TooManyFields{"több mező, mint a fejlécben", "more fields than the header", "mehr Felder als die Kopfzeile"};
const Tri NoNames{"hiányzik egy versenyző neve", "a contestant's name is missing", "ein Teilnehmername fehlt"};
const Tri TooLong{"túl hosszú mező", "a field is too long", "ein Feld ist zu lang"};
const Tri ImportButton{"&Beolvasás", "&Import", "&Importieren"};
const Tri ReplacesList{"A mostani sorsolás helyére kerül (%1 mérkőzése még nincs kész).",
                       "It replaces the current bout list (%1 of its bouts are not done yet).",
                       "Sie ersetzt die jetzige Kampfliste (%1 Kämpfe davon sind noch offen)."};
// Stands as %2 of PreviewEncoding, where the tab character itself would show only as a gap.
const Tri Tab{"tabulátor", "tab", "Tabulator"};
const Tri KeptDone{"Ebből %1 mérkőzés már eldőlt: kész marad, eredménye megmarad.",
                   "%1 of these bouts are decided already: they stay done and keep their results.",
                   "%1 dieser Kämpfe sind schon entschieden: sie bleiben fertig und behalten ihr Ergebnis."};
// The counterpart of KeptDone: the number matches a decided bout but the contestants do not, so
// the bout comes in open.
const Tri DecidedOtherwise{"Más versenyzőkkel dőlt el (az új listában nyitott): %1",
                           "Decided with other contestants (open in the new list): %1",
                           "Mit anderen Teilnehmern entschieden (in der neuen Liste offen): %1"};
const Tri ControlsRemoved{"Vezérlőkarakterek eltávolítva ezekből a sorokból: %1",
                          "Control characters removed from lines: %1",
                          "Steuerzeichen entfernt aus den Zeilen: %1"};
const Tri CancelButton{"&Mégse", "&Cancel", "&Abbrechen"};
// %2 is a part of %1, not an addition: "40 bouts (12 done already)" leaves 28 to play.
const Tri Imported{"Sorsolás beolvasva: %1 mérkőzés (%2 már kész).", "Bout list imported: %1 bouts (%2 done already).",
                   "Kampfliste importiert: %1 Kämpfe (%2 schon fertig)."};

const Tri ReplayButton{"%1. mérkőzés újrajátszása (eredménye helyett)...", "Replay bout %1 (replaces its result)...",
                       "Kampf %1 wiederholen (ersetzt sein Ergebnis)..."};
// %4 touches the word before it because ReplayWinner brings its own comma and space. Bout 12 won
// by A gives "Bout 12 (A – B) is decided, won by A."; with %4 empty the sentence still closes
// properly as "is decided."
const Tri ReplayQuestion{"A(z) %1. mérkőzés (%2 – %3) már eldőlt%4.\n\nÚjra lejátssza? Az új döntés a tárolt eredmény "
                         "helyére kerül.",
                         "Bout %1 (%2 – %3) is decided%4.\n\nPlay it again? The new decision replaces its stored result.",
                         "Kampf %1 (%2 – %3) ist entschieden%4.\n\nNoch einmal austragen? Die neue Entscheidung "
                         "ersetzt sein gespeichertes Ergebnis."};
const Tri ReplayCaption{"Újrajátszás", "Replay", "Wiederholung"};
const Tri ReplayWinner{", győztes: %1", ", won by %1", ", gewonnen von %1"};
// Refers to the button captioned by ReplayButton, so a new wording there has to be followed here.
const Tri AlreadyDone{"A(z) %1. mérkőzés már eldőlt; újra csak az Újrajátszás gombbal játszható.",
                      "Bout %1 is decided; it can be played again only with its Replay button.",
                      "Kampf %1 ist entschieden; er kann nur mit seiner Wiederholen-Taste erneut ausgetragen werden."};

// A header fault stops the whole import, unlike a bad row, which is only left out.
const Tri MissingColumns{"A fejlécből hiányzik: %1. Semmi sem került beolvasásra.",
                         "The header row lacks: %1. Nothing was imported.",
                         "In der Kopfzeile fehlt: %1. Nichts wurde importiert."};
const Tri NoHeader{"A fájlban nincs fejléc sor. Semmi sem került beolvasásra.",
                   "The file has no header row. Nothing was imported.",
                   "Die Datei hat keine Kopfzeile. Nichts wurde importiert."};
const Tri NothingToImport{"A fájlban nincs beolvasható mérkőzés.", "The file holds no bout that can be imported.",
                          "Die Datei enthält keinen importierbaren Kampf."};
const Tri CannotReadList{"A(z) %1 fájl nem olvasható: %2", "Cannot read the file %1: %2",
                         "Die Datei %1 kann nicht gelesen werden: %2"};
const Tri TooBig{"A(z) %1 fájl túl nagy egy sorsoláshoz.", "The file %1 is too big for a bout list.",
                 "Die Datei %1 ist zu groß für eine Kampfliste."};
const Tri ListNotKept{"A sorsolás nem menthető (%1): a program újraindítása után elvész.",
                      "The bout list cannot be saved (%1): it will be lost when the program restarts.",
                      "Die Kampfliste kann nicht gespeichert werden (%1): nach einem Neustart ist sie verloren."};
// Reset stays untranslated in all three languages, here and in the texts below that name it.
const Tri NotReady{"Új mérkőzés csak Reset után tölthető be.", "Another bout can be loaded only after Reset.",
                   "Ein neuer Kampf kann erst nach Reset geladen werden."};
const Tri ListDone{"A sorsolás minden mérkőzése kész.", "Every bout of the list is done.",
                   "Alle Kämpfe der Liste sind fertig."};
const Tri Loaded{"Betöltve: %1. mérkőzés, %2 – %3", "Loaded: bout %1, %2 – %3", "Geladen: Kampf %1, %2 – %3"};
const Tri Decided{"A mérkőzés eldőlt: adatai Reset-ig nem változnak.",
                  "The bout is decided: its card stays as it is until Reset.",
                  "Der Kampf ist entschieden: seine Daten bleiben bis Reset."};
// Less strict than NotReady: the end of the bout is enough for an import, while loading another
// bout needs Reset.
const Tri ImportDuringBout{"A mérkőzés folyamatban van. Sorsolást a mérkőzés vége vagy a Reset után lehet beolvasni.",
                           "A bout is under way. A bout list can be imported once the bout has ended or after Reset.",
                           "Ein Kampf läuft. Eine Kampfliste kann nach dem Kampfende oder nach Reset importiert werden."};
const Tri Spreadsheet{"Ez táblázatkezelő fájl, nem CSV: mentse el CSV formátumban, és azt olvassa be.",
                      "This is a spreadsheet file, not CSV: save it as CSV and import that.",
                      "Dies ist eine Tabellenkalkulationsdatei, kein CSV: speichern Sie sie als CSV und importieren Sie diese."};

// Name alone would not tell the operator whose column is missing, so the side is part of the text;
// SHIRO and AKA are the same in every language.
const Tri ShiroNameColumn{"SHIRO név", "SHIRO name", "SHIRO Name"};
const Tri AkaNameColumn{"AKA név", "AKA name", "AKA Name"};

// The space at the end belongs to the text: it parts the word from the contestants that follow.
const Tri StoryNames{"Versenyzők: ", "Contestants: ", "Teilnehmer: "};

} // namespace pelmar::lang::tournament
