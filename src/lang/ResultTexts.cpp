/*
 * Holds the three-language wording for storing, sending, exporting and printing bout results. The
 * messages follow a result through its possible states: written to the results file, kept in a
 * fallback place, held only in memory, waiting for the server, or refused by it. Long messages
 * explain a state once and tell the operator what to do, while the short Sign texts show the same
 * state in the status bar. Callers pick a language and fill the numbered markers, whose meaning
 * must stay the same in all three translations.
 */
#include "lang/ResultTexts.h"

namespace pelmar::lang::results {

// EredmenySzerver is the command that ResultRefused and LoginRefused send the operator to, so its
// caption and the menu path inside those messages have to be changed together.
const std::array<Caption, 4> Captions{{
    {"EredmenyCsv", {"Eredmények exportálása (CSV)…", "Export results (CSV)…", "Ergebnisse exportieren (CSV)…"}},
    {"EredmenyKategoria", {"Eredménylap kategóriánként…", "Results sheet by category…", "Ergebnisliste nach Kategorie…"}},
    {"EredmenyTatami", {"Eredménylap küzdőterenként…", "Results sheet by area…", "Ergebnisliste nach Kampffläche…"}},
    {"EredmenySzerver", {"Eredményszerver…", "Results server…", "Ergebnisserver…"}},
}};

// The result is on disk at %3 when this is shown, so the bout can go on. The line breaks around %3
// give a long path a line of its own.
const Tri StoreFailed{
    "Az eredmény nem írható az eredményfájlba (%1): %2\nA mérkőzés folytatható; az eredmény ide került:\n%3\n"
    "A fájl javítása után a következő eredménnyel együtt bekerül.",
    "The result cannot be written to the results file (%1): %2\nThe bout goes on; the result was kept in:\n%3\n"
    "Once the file is mended it goes in with the next result.",
    "Das Ergebnis kann nicht in die Ergebnisdatei geschrieben werden (%1): %2\nDer Kampf geht weiter; das Ergebnis "
    "wurde hier aufbewahrt:\n%3\nNach der Reparatur der Datei kommt es mit dem nächsten Ergebnis hinein."};
// Unlike StoreFailed it has no %3, because no copy exists on any disk. That is why it warns
// against exiting while SignNotSaved is showing.
const Tri StoreHeld{
    "Az eredmény sem az eredményfájlba (%1), sem mellé nem írható: %2\nAz eredmény a memóriában vár, és néhány "
    "másodpercenként újra próbálkozom. Szabadíts fel helyet a lemezen! Amíg az állapotsorban ott a jelzés, ne lépj ki.",
    "The result can be written neither to the results file (%1) nor beside it: %2\nIt waits in memory and is tried "
    "again every few seconds. Free space on the disk. Do not exit while the sign in the status bar is up.",
    "Das Ergebnis kann weder in die Ergebnisdatei (%1) noch daneben geschrieben werden: %2\nEs wartet im Speicher "
    "und wird alle paar Sekunden erneut versucht. Bitte Platz auf dem Datenträger schaffen und nicht beenden, "
    "solange das Zeichen in der Statusleiste steht."};
// Counts results that exist only in memory. It is more serious than the count in SignNotReaching,
// where results merely wait to be sent. With two held results it reads "Results: 2 not on disk!".
const Tri SignNotSaved{"Eredmények: %1 nincs lemezen!", "Results: %1 not on disk!", "Ergebnisse: %1 nicht gespeichert!"};
// Asked for the same results that SignNotSaved counts. Going on with the exit loses them, so a yes
// must come from the operator and cannot be assumed.
const Tri CloseUnsaved{
    "%1 eredmény még nincs lemezen (%2), mert a lemez nem fogadja. Kilépéskor elveszik.\nKilépsz mégis?",
    "%1 result(s) are not on the disk yet (%2): the disk does not take them. Exiting now loses them.\nExit anyway?",
    "%1 Ergebnis(se) sind noch nicht gespeichert (%2): der Datenträger nimmt sie nicht an. Beim Beenden gehen sie "
    "verloren.\nTrotzdem beenden?"};
// Four values go in, and the category and the names are free text. With chained QString::arg calls
// a category containing "%3" would be taken for a marker by the next call; one arg call with all
// the values replaces them in a single pass. The refusal concerns this result alone, so the others
// keep going to the server.
const Tri ResultRefused{
    "Az eredményszerver nem fogadta el a(z) %1. mérkőzés eredményét (%2, %3): %4\nAz eredmény ezen a konzolon "
    "megmarad, a többi eredmény megy tovább. Javíttasd a hibát a szerveren, majd nyomj OK-t a Verseny → "
    "Eredményszerver… ablakban az újraküldéshez; addig az export ennek a konzolnak a fájljából veszi.",
    "The results server refused the result of bout %1 (%2, %3): %4\nThe result is kept on this console and the "
    "other results go on. Have the cause put right on the server, then press OK in Tournament → Results server… "
    "to send it again; until then the export takes it from this console's own file.",
    "Der Ergebnisserver hat das Ergebnis von Kampf %1 abgelehnt (%2, %3): %4\nDas Ergebnis bleibt an dieser "
    "Konsole, die übrigen Ergebnisse gehen weiter. Bitte die Ursache am Server beheben lassen und dann unter "
    "Turnier → Ergebnisserver… OK drücken, um es erneut zu senden; bis dahin nimmt der Export es aus der Datei "
    "dieser Konsole."};
// Says that the server answers but turned results down, which waiting will not cure: the operator
// has to act as ResultRefused describes.
const Tri SignRefused{"Eredmények: %1 elutasítva a szerveren", "Results: %1 refused by the server",
                      "Ergebnisse: %1 vom Server abgelehnt"};
// Nothing is lost in this state, since the results stay on the console until a login works. The
// ~/.pgpass file belongs to the PostgreSQL client library, which on Unix ignores it if group or
// others have access to it.
const Tri LoginRefused{
    "Az eredményszerver nem engedte be a felhasználót (%1): %2\nAz eredmények itt maradnak, és a belépés után "
    "elmennek. Adj meg jelszót a Verseny → Eredményszerver… ablakban, vagy a ~/.pgpass fájlban.",
    "The results server refused the login (%1): %2\nResults stay on this console and go once the login works. "
    "Give the password in Tournament → Results server…, or in the ~/.pgpass file.",
    "Der Ergebnisserver hat die Anmeldung abgelehnt (%1): %2\nDie Ergebnisse bleiben an dieser Konsole und gehen, "
    "sobald die Anmeldung gelingt. Passwort unter Turnier → Ergebnisserver… oder in der Datei ~/.pgpass angeben."};
const Tri SignReaching{"Eredmények: szerveren", "Results: on the server", "Ergebnisse: auf dem Server"};
// %1 counts the results waiting to be sent. SignLoginRefused shows the same count, but there the
// server was reached and the user was turned away, so checking the network would not help.
const Tri SignNotReaching{"Eredmények: nincs szerver (%1 vár)", "Results: no server (%1 waiting)",
                          "Ergebnisse: kein Server (%1 warten)"};
const Tri SignLoginRefused{"Eredmények: belépés elutasítva (%1 vár)", "Results: login refused (%1 waiting)",
                           "Ergebnisse: Anmeldung abgelehnt (%1 warten)"};
const Tri NothingToExport{"Még nincs eltárolt eredmény.", "No results stored yet.", "Noch keine Ergebnisse gespeichert."};
const Tri ExportFailed{"A(z) %1 fájl nem menthető: %2", "Cannot save the file %1: %2",
                       "Die Datei %1 kann nicht gespeichert werden: %2"};
// Used when the server gives nothing at all. ServerExportMissing covers the other case, where the
// server's export arrived but lacks some of this console's results.
const Tri ServerExportFailed{"Az eredményszerver nem érhető el (%1); csak ennek a konzolnak az eredményei kerülnek bele.",
                             "The results server cannot be reached (%1); only this console's results are included.",
                             "Der Ergebnisserver ist nicht erreichbar (%1); nur die Ergebnisse dieser Konsole sind enthalten."};
// %1 takes a ready list, one line per bout, each made from MissingWaiting or MissingRefused. Those
// lines have to be filled in and joined first, in the same language as this text.
const Tri ServerExportMissing{
    "Ezek az eredmények nincsenek az eredményszerveren; ennek a konzolnak a fájljából kerültek bele:\n%1",
    "These results are not on the results server; they were taken from this console's own file:\n%1",
    "Diese Ergebnisse sind nicht auf dem Ergebnisserver; sie stammen aus der Datei dieser Konsole:\n%1"};
// For bout 12 in category Kumite the English line reads "bout 12 (Kumite): waiting to be sent".
const Tri MissingWaiting{"%1. mérkőzés (%2): küldésre vár", "bout %1 (%2): waiting to be sent",
                         "Kampf %1 (%2): wartet auf das Senden"};
// Takes one value more than MissingWaiting: %1 and %2 are again the bout and its category, and %3
// is the server's reason.
const Tri MissingRefused{"%1. mérkőzés (%2): a szerver elutasította: %3", "bout %1 (%2): refused by the server: %3",
                         "Kampf %1 (%2): vom Server abgelehnt: %3"};
const Tri ServerWindow{"Eredményszerver", "Results server", "Ergebnisserver"};
const Tri ServerHost{"Szerver:", "Host:", "Server:"};
const Tri ServerPort{"Port:", "Port:", "Port:"};
const Tri ServerDatabase{"Adatbázis:", "Database:", "Datenbank:"};
const Tri ServerUser{"Felhasználó:", "User:", "Benutzer:"};
const Tri ServerPassword{"Jelszó:", "Password:", "Passwort:"};
// Three rules for the dialog stand here: the password lives only as long as the program, an empty
// password field means that the password file is used, and an empty database name turns the server
// off. A change to how those fields are handled must be matched here.
const Tri ServerPasswordNote{
    "A jelszót a program nem menti el, csak a futás végéig tartja meg. Üresen hagyva a ~/.pgpass (PGPASSFILE) "
    "fájlból veszi. Üres adatbázisnévvel az eredmények csak ezen a gépen maradnak.",
    "The password is never saved: it is kept until the program ends. Left empty, it comes from ~/.pgpass "
    "(PGPASSFILE). With no database named, results stay on this machine only.",
    "Das Passwort wird nie gespeichert: es gilt bis zum Programmende. Leer gelassen kommt es aus ~/.pgpass "
    "(PGPASSFILE). Ohne Datenbanknamen bleiben die Ergebnisse nur auf diesem Rechner."};
const Tri SheetTitle{"Eredmények", "Results", "Ergebnisse"};
const Tri SheetCategory{"Kategória", "Category", "Kategorie"};
const Tri SheetArea{"Küzdőtér", "Area", "Kampffläche"};
const Tri SheetBout{"Sz.", "No.", "Nr."};
// The order is fixed in all three languages, so the cell below must give SHIRO's points first: 3:1
// means that SHIRO has 3.
const Tri SheetScore{"SHIRO:AKA", "SHIRO:AKA", "SHIRO:AKA"};
const Tri SheetWinner{"Győztes", "Winner", "Sieger"};
const Tri SheetDecided{"Döntés", "Decided by", "Entscheidung"};
const Tri SheetPenalties{"Büntetések", "Penalties", "Strafen"};
const Tri SheetTime{"Idő", "Time", "Zeit"};
// The same words as the entry of DecidedBy at index 4; keep the two alike so that a drawn bout
// reads the same across its row.
const Tri SheetDraw{"döntetlen", "draw", "unentschieden"};
// The position is the meaning, so a new way of deciding a bout must be added in the order of the
// codes that index this table. Index 1 gives "penalty" and index 6 "corrected"; an index of 7 lies
// outside the array, and operator[] does not check for it.
const std::array<Tri, 7> DecidedBy{{
    {"pontok", "points", "Punkte"},
    {"büntetés", "penalty", "Strafe"},
    {"Shikkaku", "Shikkaku", "Shikkaku"},
    {"idő lejárt", "time up", "Zeitablauf"},
    {"döntetlen", "draw", "unentschieden"},
    {"bírói döntés", "referees' choice", "Kampfrichterentscheid"},
    {"javítva", "corrected", "korrigiert"},
}};

} // namespace pelmar::lang::results
