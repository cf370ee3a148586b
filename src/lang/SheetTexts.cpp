/*
 * Holds the three-language words of the printed tournament sheets. Some are complete headings,
 * others are fragments meant to be put into a larger text, such as a format name into FormatLabel
 * or a clash reason into ClashLine. All parts of one line must therefore be picked with the same
 * language index. Similar words for the web pages are kept separately in NetTexts.cpp and may
 * differ, so rewording one place leaves the other as it was.
 */
#include "lang/SheetTexts.h"

namespace pelmar::lang::sheets {

const Tri BracketsTitle{"Ágrajz", "Brackets", "Kampfbaum"};
// "Draw" has two senses in the English names here. DrawTitle, DrawSeed and NotDrawn concern the
// drawing of lots, while Draw and DrawLetter mean a bout without a winner.
const Tri DrawTitle{"Sorsolás", "Draw sheet", "Auslosung"};
const Tri ResultsTitle{"Eredmények kategóriánként", "Results by category", "Ergebnisse nach Kategorie"};
const Tri MedalsTitle{"Éremtáblázat", "Medal table", "Medaillenspiegel"};
const Tri CertificateTitle{"OKLEVÉL", "CERTIFICATE", "URKUNDE"};
// The number stands first in Hungarian and last in English and German, as in "3. oldal" and "Page
// 3". This is why it goes in through a marker and is not joined on.
const Tri Page{"%1. oldal", "Page %1", "Seite %1"};
const Tri Continued{"(folytatás)", "(continued)", "(Fortsetzung)"};
// A pattern, not a text to show: d is the day without a leading zero, MMMM the full month name and
// yyyy the year. The fifth of March 2024 becomes "5 March 2024" in English and "5. März 2024" in
// German. Letters added to it would be read as date fields unless they stand in single quotes.
const Tri DateFormat{"yyyy. MMMM d.", "d MMMM yyyy", "d. MMMM yyyy"};
// Indexed by the format's number, so the rows cannot be sorted or regrouped. Index 3 put into
// FormatLabel gives "Format: round robin (pool)".
const std::array<Tri, 6> FormatNames{{
    {"egy induló, küzdelem nélkül", "one entry, no bout", "ein Teilnehmer, ohne Kampf"},
    {"döntő", "final", "Finale"},
    {"döntő, két nyert mérkőzésig", "final, best of three", "Finale, zwei Siege"},
    {"körmérkőzés", "round robin (pool)", "jeder gegen jeden (Pool)"},
    {"kieséses, vigaszággal (két bronz)", "elimination with repechage (two bronzes)",
     "K.-o.-System mit Hoffnungsrunde (zwei Bronze)"},
    {"kieséses, bronzmérkőzéssel", "elimination with one bronze bout", "K.-o.-System mit Kampf um Platz 3"},
}};
const Tri FormatLabel{"Lebonyolítás: %1", "Format: %1", "Modus: %1"};
const Tri EntriesCount{"%1 induló", "%1 entries", "%1 Teilnehmer"};
const Tri Round{"%1. forduló", "Round %1", "Runde %1"};
const Tri SemiFinal{"Elődöntő", "Semi-final", "Halbfinale"};
const Tri Final{"Döntő", "Final", "Finale"};
const Tri Winner{"Győztes", "Winner", "Sieger"};
const Tri Repechage{"Vigaszág %1", "Repechage %1", "Hoffnungsrunde %1"};
const Tri BronzeBout{"Bronzmérkőzés", "Bronze bout", "Kampf um Platz 3"};
const Tri PoolBouts{"Mérkőzések", "Bouts", "Kämpfe"};
const Tri DecidingBout{"holtverseny eldöntése", "deciding bout", "Stechen"};
const Tri FinalBouts{"Döntő mérkőzései", "Bouts of the final", "Kämpfe des Finales"};
const Tri NoBoutWinner{"Győztes küzdelem nélkül: %1", "Winner without a bout: %1", "Sieger ohne Kampf: %1"};
const Tri LinesRange{"%1–%2. sor", "lines %1–%2", "Linien %1–%2"};
const Tri WinnerOf{"%1. mérkőzés győztese", "winner of bout %1", "Sieger von Kampf %1"};
const Tri LoserOf{"%1. mérkőzés vesztese", "loser of bout %1", "Verlierer von Kampf %1"};
// %1 is a round here, whereas WinnerOf and LoserOf take a bout number; mixing them up would still
// print a believable but wrong line.
const Tri BeatenByFinalist{"a döntős legyőzöttje (%1. forduló)", "lost to the finalist (round %1)",
                           "Verlierer gegen den Finalisten (Runde %1)"};
const Tri Nobody{"nincs", "nobody", "niemand"};
const Tri Bye{"szabadkör", "bye", "Freilos"};
const Tri Walkover{"kiken", "walkover", "kampflos"};
const Tri Draw{"döntetlen", "draw", "unentschieden"};
// The Hungarian mark has two characters, so these stay strings and a column must leave room for
// it. The page text record heads its column with the same letters.
const Tri WinLetter{"Gy", "W", "S"};
const Tri DrawLetter{"D", "D", "U"};
const Tri LossLetter{"V", "L", "N"};
const Tri Line{"Sor", "Line", "Linie"};
const Tri Position{"Sz.", "No.", "Nr."};
const Tri Seed{"Kiem.", "Seed", "Setz."};
const Tri Name{"Név", "Name", "Name"};
const Tri Club{"Klub", "Club", "Verein"};
const Tri Country{"Ország", "Country", "Land"};
const Tri Place{"Hely", "Place", "Platz"};
const Tri Points{"Pont", "Points", "Punkte"};
const Tri Scored{"Szerzett", "Scored", "Erzielt"};
const Tri Penalties{"Büntetés", "Penalties", "Strafen"};
const Tri Bout{"Mérk.", "Bout", "Kampf"};
const Tri Contestants{"Versenyzők", "Contestants", "Kämpfer"};
const Tri Result{"Eredmény", "Result", "Ergebnis"};
const Tri Gold{"Arany", "Gold", "Gold"};
const Tri Silver{"Ezüst", "Silver", "Silber"};
const Tri Bronze{"Bronz", "Bronze", "Bronze"};
const Tri Total{"Összesen", "Total", "Gesamt"};
const Tri Rank{"Helyezés", "Rank", "Rang"};
const Tri ByClub{"Klubonként", "By club", "Nach Verein"};
const Tri ByCountry{"Országonként", "By country", "Nach Land"};
// The value must be written in base 16 to match the label: a seed of 255 appears as ff.
const Tri DrawSeed{"A sorsolás kulcsa (hexadecimális): %1", "Seed of the draw (hexadecimal): %1",
                   "Schlüssel der Auslosung (hexadezimal): %1"};
const Tri NotDrawn{"Még nincs sorsolás.", "Not drawn yet.", "Noch nicht ausgelost."};
const Tri ClashesHeading{"Nem volt szétválasztható", "Could not be kept apart", "Nicht zu trennen"};
const Tri NoClashes{"Mindenki szétválasztva.", "Everyone kept apart.", "Alle getrennt."};
// Only punctuation and markers, hence alike in all languages; the words come from the four Clash
// texts below. A filled line reads "HUN (country), in one quarter: A, B".
const Tri ClashLine{"%1 (%2), %3: %4", "%1 (%2), %3: %4", "%1 (%2), %3: %4"};
const Tri ClashClub{"klub", "club", "Verein"};
const Tri ClashCountry{"ország", "country", "Land"};
const Tri ClashFirstBout{"egy első körös mérkőzésben", "in one first-round bout", "im selben Kampf der ersten Runde"};
const Tri ClashQuarter{"egy negyedben", "in one quarter", "im selben Viertel"};
// Concerns one chosen category. NothingEnded is for the case where none has ended.
const Tri NotEnded{"A kategória még nem ért véget.", "The category has not ended yet.",
                   "Die Kategorie ist noch nicht beendet."};
const Tri NothingEnded{"Még egy kategória sem ért véget.", "No category has ended yet.",
                       "Noch keine Kategorie ist beendet."};
const Tri NoCategories{"Nincs kategória.", "No categories.", "Keine Kategorien."};
const Tri PlaceText{"%1. helyezés", "Place %1", "%1. Platz"};
const Tri CategoryLabel{"Kategória: %1", "Category: %1", "Kategorie: %1"};
const Tri PrinterFailed{"A nyomtató nem indult el.", "The printer would not start.", "Der Drucker startet nicht."};

} // namespace pelmar::lang::sheets
