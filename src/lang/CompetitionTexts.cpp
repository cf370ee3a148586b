/*
 * Defines the tournament's window, menu and message texts, each as one constant with its wording
 * in Hungarian, English and German, in that order. The order is the same throughout because a text
 * is picked by language position, so a swapped pair would show the wrong language without any
 * compile error. Markers such as %1 are filled in by number, not by position, so a translation may
 * move them but must keep the same set. The header has to be included here: its extern
 * declarations give these constants external linkage, which a namespace-level const lacks by
 * default.
 */
#include "lang/CompetitionTexts.h"

namespace pelmar::lang::competition {

// The first string of each entry is the same for all languages and is not a caption; the three
// after it are. The array size is fixed in the header's declaration too, so a new entry means
// raising the 9 in both places.
const std::array<Caption, 9> Captions{{
    {"Nevezesek", {"Nevezések és kategóriák…", "Entries and categories…", "Meldungen und Kategorien…"}},
    {"Agrak", {"Ágrajzok…", "Brackets…", "Turnierbäume…"}},
    {"Terulet", {"Küzdőtér…", "Area…", "Kampffläche…"}},
    {"Versenylapok", {"Versenylapok", "Tournament sheets", "Turnierlisten"}},
    {"LapAgrak", {"Ágrajzok és csoportok…", "Brackets and pools…", "Turnierbäume und Gruppen…"}},
    {"LapSorsolas", {"Sorsolási lap…", "Draw sheet…", "Auslosungsblatt…"}},
    {"LapEredmenyek", {"Helyezések kategóriánként…", "Placings by category…", "Platzierungen nach Kategorie…"}},
    {"LapEremtabla", {"Éremtáblázat…", "Medal table…", "Medaillenspiegel…"}},
    {"LapOklevelek", {"Oklevelek…", "Certificates…", "Urkunden…"}},
}};

const Tri CannotOpen{"A verseny adatai nem olvashatók (%1): %2", "The tournament cannot be read (%1): %2",
                     "Das Turnier kann nicht gelesen werden (%1): %2"};
// For a tournament that still has undecided bouts but none that can start now; AllDecided below is
// for one with nothing left to fight.
const Tri NoReadyBout{"Nincs kész mérkőzés: a következők még eldöntendő mérkőzésekre várnak.",
                      "No bout is ready: the next ones wait for bouts still to be decided.",
                      "Kein Kampf ist bereit: die nächsten warten auf noch offene Kämpfe."};
const Tri AllDecided{"A verseny minden mérkőzése eldőlt.", "Every bout of the tournament is decided.",
                     "Alle Kämpfe des Turniers sind entschieden."};
// One text covers two causes, an unknown contestant and a bout already decided. The Hungarian
// "A(z)" stands for both forms of the article, since the right one depends on how the inserted
// value is pronounced.
const Tri NotReadyBout{"A(z) %1. mérkőzés nem kész: versenyzője még nem ismert, vagy már eldőlt.",
                       "Bout %1 is not ready: a contestant is still to come, or it is decided.",
                       "Kampf %1 ist nicht bereit: ein Teilnehmer steht noch aus, oder er ist entschieden."};
// The text promises that the result is stored although the bracket refused it, so it may be shown
// only after the storing has succeeded. The literals on neighbouring lines are joined into one
// string, hence the space kept at the end of a broken line.
const Tri BracketRefused{
    "A(z) %1 ágrajza nem fogadta el a(z) %2. mérkőzés eredményét: %3\nAz eredmény el van tárolva; az ágrajz "
    "ablakban javítható.",
    "The bracket of %1 did not take the result of bout %2: %3\nThe result is stored; mend the bracket in the "
    "bracket window.",
    "Der Turnierbaum von %1 hat das Ergebnis von Kampf %2 nicht angenommen: %3\nDas Ergebnis ist gespeichert; "
    "der Baum kann im Fenster der Turnierbäume berichtigt werden."};

const Tri EntriesWindow{"Nevezések és kategóriák", "Entries and categories", "Meldungen und Kategorien"};
const Tri Categories{"Kategóriák", "Categories", "Kategorien"};
const Tri CategoryName{"Név", "Name", "Name"};
const Tri BoutType{"Mérkőzés", "Bout", "Kampf"};
const Tri MatchTime{"Mérkőzésidő", "Match time", "Kampfzeit"};
const Tri WarningTime{"Figyelmeztetés", "Warning", "Warnung"};
// The label itself explains the special value: a time of 00:00 means that there is no extension.
const Tri ExtensionTime{"Hosszabbítás (00:00: nincs)", "Extension (00:00: none)", "Verlängerung (00:00: keine)"};
const Tri FormatLabel{"Lebonyolítás", "Format", "Modus"};
// Here 0 means that the category may be fought on any area. In AreaQuestion below, 0 has another
// meaning: the console works alone.
const Tri AreaLabel{"Küzdőtér (0: bármelyik)", "Area (0: any)", "Kampffläche (0: jede)"};
// The limit of 5 is written into the wording of all three languages, so it must be changed here
// whenever the rule that applies it changes.
const Tri PoolWhenSmall{"Körmérkőzés legfeljebb 5 versenyzőnél", "Pool for up to 5 entries",
                        "Gruppe bei höchstens 5 Meldungen"};
// The English names the length of the series, the other two the wins needed; both describe the
// same rule, that two won bouts decide it.
const Tri BestOfThree{"Két versenyzőnél két nyert mérkőzésig", "Two entries: best of three",
                      "Zwei Meldungen: zwei Siege nötig"};
const Tri NewCategory{"Új kategória", "New category", "Neue Kategorie"};
const Tri SaveCategory{"Kategória mentése", "Save category", "Kategorie speichern"};
// "Draw" here means drawing lots for the bracket. DrawResult below uses the same English word for
// a tied bout, while the Hungarian and German words differ, so the two must not be merged.
const Tri DrawButton{"Sorsolás", "Draw", "Auslosung"};
const Tri Entries{"Versenyzők", "Entries", "Meldungen"};
const Tri EntryName{"Név", "Name", "Name"};
const Tri Club{"Egyesület", "Club", "Verein"};
const Tri Country{"Ország", "Country", "Land"};
const Tri Seed{"Kiemelés", "Seed", "Setzplatz"};
const Tri AddEntry{"Hozzáadás", "Add", "Hinzufügen"};
const Tri Withdraw{"Visszalép", "Withdraw", "Zurückziehen"};
const Tri ImportEntries{"Nevezések beolvasása (CSV)…", "Import entries (CSV)…", "Meldungen importieren (CSV)…"};
// Same words as Entries above, but kept as a separate constant so that the column heading can be
// changed without touching the other label.
const Tri EntriesColumn{"Versenyzők", "Entries", "Meldungen"};
const Tri DrawnColumn{"Sorsolva", "Drawn", "Ausgelost"};
const Tri WithdrawnMark{"visszalépett", "withdrawn", "zurückgezogen"};
const Tri Yes{"igen", "yes", "ja"};
const Tri No{"nem", "no", "nein"};
const Tri FormatRepechage{"Kieséses, vigaszággal (két bronz)", "Elimination with repechage (two bronzes)",
                          "K.-o. mit Hoffnungsrunde (zwei Bronze)"};
const Tri FormatOneBronze{"Kieséses, bronzmérkőzéssel", "Elimination with one bronze bout",
                          "K.-o. mit einem Kampf um Bronze"};
const Tri FormatRoundRobin{"Körmérkőzés", "Round robin (pool)", "Jeder gegen jeden (Gruppe)"};
const Tri FormatFinal{"Döntő", "Final", "Finale"};
const Tri FormatBestOfThree{"Döntő, két nyert mérkőzésig", "Final, best of three", "Finale, zwei Siege nötig"};
// The single-entry case: there is nobody to fight, so the text says that the entry wins without a
// bout.
const Tri FormatWalkover{"Egy versenyző: mérkőzés nélkül nyer", "One entry: wins without a bout",
                         "Eine Meldung: Sieg ohne Kampf"};
const Tri Redraw{"A(z) %1 már sorsolva van. Új sorsolás?", "%1 is drawn already. Draw it again?",
                 "%1 ist schon ausgelost. Neu auslosen?"};
const Tri DrawRefused{"A(z) %1 nem sorsolható: %2", "%1 cannot be drawn: %2", "%1 kann nicht ausgelost werden: %2"};
// The format, %3, stands before the seed, %2. With the values Juniors, 42 and Final the English
// reads "Juniors drawn (Final), the draw's seed: 42".
const Tri Drawn{"%1 sorsolva (%3), a sorsolás kulcsa: %2", "%1 drawn (%3), the draw's seed: %2",
                "%1 ausgelost (%3), Schlüssel der Auslosung: %2"};
// The four clash texts pair a club or a country with a first bout or a quarter of the bracket. All
// take the same two values in the same order, so a caller can choose among them without changing
// the arguments.
const Tri ClashClub{"Egy egyesület (%1) az első mérkőzésben: %2", "One club (%1) in a first bout: %2",
                    "Ein Verein (%1) in einem ersten Kampf: %2"};
const Tri ClashClubQuarter{"Egy egyesület (%1) egy negyedben: %2", "One club (%1) in one quarter: %2",
                           "Ein Verein (%1) in einem Viertel: %2"};
const Tri ClashCountry{"Egy ország (%1) az első mérkőzésben: %2", "One country (%1) in a first bout: %2",
                       "Ein Land (%1) in einem ersten Kampf: %2"};
const Tri ClashCountryQuarter{"Egy ország (%1) egy negyedben: %2", "One country (%1) in one quarter: %2",
                              "Ein Land (%1) in einem Viertel: %2"};
// A question, not a refusal: the same name may be entered twice if the operator confirms it.
// ImportDuplicates below only reports such names, since an import takes them all.
const Tri DuplicateName{"%1 már szerepel a(z) %2 versenyzői között. Felveszed mégis?",
                        "%1 is already entered in %2. Enter again anyway?",
                        "%1 ist in %2 schon gemeldet. Trotzdem noch einmal melden?"};
const Tri NameNeeded{"Adj meg egy nevet.", "Give a name.", "Bitte einen Namen angeben."};
// The example 02:00 means two minutes, minutes first. The pattern letters are translated as well,
// PP:MM in Hungarian and MM:SS in the others.
const Tri BadTime{"%1: a helyes alak PP:MM (pl. 02:00).", "%1: write it as MM:SS (e.g. 02:00).",
                  "%1: bitte als MM:SS schreiben (z. B. 02:00)."};
const Tri NotStored{"Nem menthető: %1", "Not stored: %1", "Nicht gespeichert: %1"};
// The file comes first in the text but is the third value. With 12, 3 and list.csv the English
// shows "list.csv" on one line and "12 entries, 3 new categories." on the next.
const Tri ImportSummary{"%3\n%1 nevezés, %2 új kategória.", "%3\n%1 entries, %2 new categories.",
                        "%3\n%1 Meldungen, %2 neue Kategorien."};
// Ends in a colon because the unreadable rows are meant to follow it. The wording says that these
// rows are skipped while the others are kept.
const Tri ImportBadRows{"%1 sor nem olvasható, ezek kimaradnak:", "%1 rows cannot be read and are left out:",
                        "%1 Zeilen sind nicht lesbar und bleiben weg:"};
const Tri ImportDuplicates{"Többször szereplő nevek (mind felkerül): %1",
                           "Names entered more than once (all are taken): %1",
                           "Mehrfach gemeldete Namen (alle werden übernommen): %1"};
// Columns are found by the names in the file's header row, so this is about missing headings, not
// about bad rows.
const Tri ImportMissing{"A fájl fejléce nem nevezi meg ezeket az oszlopokat: %1",
                        "The file's header does not name these columns: %1",
                        "Die Kopfzeile der Datei nennt diese Spalten nicht: %1"};
const Tri NothingImported{"A fájlban nincs beolvasható nevezés.", "The file has no entry to import.",
                          "Die Datei enthält keine lesbare Meldung."};
const Tri Imported{"%1 nevezés beolvasva.", "%1 entries imported.", "%1 Meldungen importiert."};

const Tri BracketWindow{"Ágrajzok", "Brackets", "Turnierbäume"};
const Tri BoutColumn{"Sz.", "No.", "Nr."};
const Tri StageColumn{"Forduló", "Round", "Runde"};
const Tri ResultColumn{"Eredmény", "Result", "Ergebnis"};
const Tri StateColumn{"Állapot", "State", "Stand"};
// The number goes before the word in Hungarian, as an ordinal with a full stop, and after it in
// the others: 2 gives "2. forduló", "Round 2" and "Runde 2".
const Tri StageMain{"%1. forduló", "Round %1", "Runde %1"};
const Tri StageRepechage{"Vigaszág %1", "Repechage %1", "Hoffnungsrunde %1"};
const Tri StageBronze{"Bronzmérkőzés", "Bronze bout", "Kampf um Bronze"};
const Tri StageFinal{"Döntő", "Final", "Finale"};
const Tri StagePool{"Csoport", "Pool", "Gruppe"};
const Tri StageDecider{"Szétvívás", "Deciding bout", "Stichkampf"};
const Tri StateWaiting{"vár", "waiting", "wartet"};
// Capitals here and the marks around StateRunning make the bouts that need attention stand out
// from the lower-case states.
const Tri StateReady{"KÉSZ", "READY", "BEREIT"};
const Tri StateRunning{"» FOLYIK «", "» ON NOW «", "» LÄUFT «"};
const Tri StateDecided{"eldőlt", "decided", "entschieden"};
const Tri StateNotNeeded{"nem kell", "not needed", "entfällt"};
// Carries the winner's name in %1; WalkoverShort at the end of the file is the same remark without
// a name.
const Tri ByWalkover{"%1 (mérkőzés nélkül)", "%1 (walkover)", "%1 (kampflos)"};
const Tri DrawResult{"döntetlen", "draw", "unentschieden"};
const Tri Bye{"(erőnyerő)", "(bye)", "(Freilos)"};
const Tri CallList{"Következő mérkőzések", "Next bouts", "Nächste Kämpfe"};
const Tri Placings{"Helyezések", "Placings", "Platzierungen"};
const Tri Standings{"Csoport állása", "Pool table", "Gruppentabelle"};
// Seven headings separated by tabs, in the same order in each language: name, table points, won,
// drawn, lost, points scored, penalties. A column added or moved must change in all three strings
// and in whatever supplies the rows, or figures end up under the wrong heading.
const Tri StandingsHeader{"Név\tPont\tGy\tD\tV\tPontok\tBüntetés", "Name\tPts\tW\tD\tL\tScored\tPen.",
                          "Name\tPkt\tS\tU\tN\tPunkte\tStrafen"};
const Tri NotDrawn{"Még nincs sorsolva.", "Not drawn yet.", "Noch nicht ausgelost."};
const Tri LoadBout{"Betöltés a konzolra", "Load on the console", "Auf die Konsole laden"};
const Tri WalkoverButton{"Kiken / nem jelent meg…", "Kiken / no-show…", "Kiken / nicht erschienen…"};
const Tri CorrectButton{"Eredmény javítása…", "Correct the result…", "Ergebnis berichtigen…"};
const Tri WalkoverQuestion{"%1. mérkőzés: ki nyer mérkőzés nélkül?", "Bout %1: who wins without the bout?",
                           "Kampf %1: wer gewinnt kampflos?"};
const Tri CorrectWindow{"Eredmény javítása", "Correct the result", "Ergebnis berichtigen"};
const Tri CorrectWinner{"Győztes", "Winner", "Sieger"};
const Tri CorrectScore{"Pontok (első : második)", "Score (first : second)", "Punkte (erster : zweiter)"};
const Tri CorrectReason{"Indok", "Reason", "Grund"};
// Goes with CorrectReason above: a correction without a reason is not accepted.
const Tri ReasonNeeded{"A javításhoz indok kell.", "A correction needs its reason.", "Eine Berichtigung braucht einen Grund."};
const Tri NotTaken{"A következő mérkőzés nem vehető át: %1", "The next bout cannot be taken: %1",
                   "Der nächste Kampf kann nicht übernommen werden: %1"};
const Tri AreaWindow{"Küzdőtér", "Area", "Kampffläche"};
// Describes the two ways of working: 0 keeps the console on its own results file, while another
// number ties it to an area, which by AreaNeedsServer requires the results server to be set up
// first.
const Tri AreaQuestion{"A pult küzdőtere (0: egyedül, a saját eredményfájljával):",
                       "This console's area (0: alone, on its own results file):",
                       "Kampffläche dieses Pults (0: allein, mit eigener Ergebnisdatei):"};
const Tri AreaNeedsServer{"Egy küzdőtér pultjának előbb az eredményszerver kell (Eredményszerver…).",
                          "An area's console needs the results server first (Results server…).",
                          "Das Pult einer Kampffläche braucht zuerst den Ergebnisserver (Ergebnisserver…)."};
const Tri ServerOutOfReach{"A verseny szervere nem érhető el, új mérkőzés nem vehető át: %1",
                           "The tournament's server is out of reach; no new bout can be taken: %1",
                           "Der Turnierserver ist nicht erreichbar; kein neuer Kampf kann übernommen werden: %1"};
const Tri ReleaseButton{"Visszavétel…", "Release…", "Freigeben…"};
const Tri TakenBy{"átvette: %1", "taken by %1", "übernommen von %1"};
// Easily confused with NotTaken: this one says that no console holds the bout, while NotTaken says
// that this console could not get the next one.
const Tri NotTakenBout{"Ezt a mérkőzést egy pult sem vette át.", "No console has taken this bout.",
                       "Kein Pult hat diesen Kampf übernommen."};
// Warns of the consequence before the operator agrees: the bout starts again from the beginning on
// another console, and a result still coming from the old one is turned down.
const Tri ReleaseQuestion{"A(z) %1. mérkőzést a(z) %2 pult vette át. Visszaveszi, hogy egy másik pult "
                          "elölről vívhassa? A régi pult eredményét a verseny nem fogadja el.",
                          "Bout %1 was taken by console %2. Release it, so that another console runs it from its start? "
                          "The old console's result will not be taken.",
                          "Kampf %1 wurde von Pult %2 übernommen. Freigeben, damit ein anderes Pult ihn von vorn führt? "
                          "Das Ergebnis des alten Pults wird nicht angenommen."};
const Tri StillOnConsole{"A mérkőzés még a pulton van: előbb a következőt töltse be, vagy nullázzon.",
                         "The bout is still on the console: load the next bout or reset first.",
                         "Der Kampf ist noch am Pult: erst den nächsten laden oder zurücksetzen."};
// The five reasons below fit into %1. They are lower-case clauses without a full stop because they
// follow the colon, as in "The bracket does not take it: the bout is decided already".
const Tri Refused{"Az ágrajz nem fogadja el: %1", "The bracket does not take it: %1", "Der Turnierbaum nimmt es nicht an: %1"};
const Tri RefusedNotReady{"a mérkőzés nem kész", "the bout is not ready", "der Kampf ist nicht bereit"};
const Tri RefusedDecided{"a mérkőzés már eldőlt", "the bout is decided already", "der Kampf ist schon entschieden"};
// The opposite of RefusedDecided: here the bout lacks the result that the request depends on.
const Tri RefusedNotDecided{"a mérkőzésnek még nincs eredménye", "the bout has no result yet",
                            "der Kampf hat noch kein Ergebnis"};
const Tri RefusedLaterStarted{"a versenyzők egyike már vívott azóta", "a contestant has fought on since",
                              "ein Teilnehmer hat seither weitergekämpft"};
// The general reason, for a refusal that none of the four clauses above describes.
const Tri RefusedOther{"a kért eredmény nem lehetséges", "that result is not possible", "dieses Ergebnis ist nicht möglich"};
// Identical in all three languages, yet still a Tri, so it is looked up like every other text.
const Tri OkButton{"OK", "OK", "OK"};
const Tri CancelButton{"Mégse", "Cancel", "Abbrechen"};

const Tri TreeTab{"Ágrajz", "Tree", "Baum"};
const Tri ListTab{"Lista", "List", "Liste"};
const Tri SemiFinal{"Elődöntő", "Semi-final", "Halbfinale"};
const Tri TreeWinner{"Győztes", "Winner", "Sieger"};
// WinnerOf and LoserOf name a contestant by the bout that supplies him, so 7 gives "winner of 7".
const Tri WinnerOf{"a(z) %1. győztese", "winner of %1", "Sieger aus %1"};
const Tri LoserOf{"a(z) %1. vesztese", "loser of %1", "Verlierer aus %1"};
// Here %1 is a round, not a bout number as in the two texts above.
const Tri BeatenByFinalist{"a döntős legyőzöttje (%1. forduló)", "beaten by the finalist, round %1",
                           "vom Finalisten besiegt, Runde %1"};
const Tri Nobody{"(senki)", "(nobody)", "(niemand)"};
const Tri WalkoverShort{"mérkőzés nélkül", "walkover", "kampflos"};

} // namespace pelmar::lang::competition
