/*
 * Defines the texts for remapping keys and controller buttons, for operator profiles and for
 * controller notices, each in Hungarian, English and German, in that order. Windows and messages
 * pick one wording by language, so the order must hold in each constant, and a marker such as %1
 * must appear in all three wordings. Some texts also state rules that the input code has to keep.
 */
#include "lang/ControlTexts.h"

namespace pelmar::lang::controls {

const Tri RemapMenu{"Billentyűzet és kontroller…", "Keyboard and controller…", "Tastatur und Controller…"};
const Tri ProfilesMenu{"Kezelői profil", "Operator profile", "Bedienerprofil"};
const Tri Window{"Billentyűzet és kontroller", "Keyboard and controller", "Tastatur und Controller"};
const Tri Profile{"Profil:", "Profile:", "Profil:"};
const Tri CommandColumn{"Parancs", "Command", "Befehl"};
const Tri KeyColumn{"Billentyű", "Key", "Taste"};
const Tri PadColumn{"Kontroller gomb", "Controller button", "Controller-Taste"};
const Tri NewKey{"Új billentyű", "New key", "Neue Taste"};
// German uses "Taste" for a keyboard key, so the button texts say "Controller-Taste" to keep the
// two apart.
const Tri NewButton{"Új gomb", "New button", "Neue Controller-Taste"};
const Tri NoButton{"Gomb nélkül", "No button", "Ohne Controller-Taste"};
const Tri NoKey{"Billentyű nélkül", "No key", "Ohne Taste"};
const Tri RestoreDefaults{"Alapértelmezés", "Restore defaults", "Standard wiederherstellen"};
const Tri NewProfile{"Új profil…", "New profile…", "Neues Profil…"};
const Tri NewProfileName{"Az új profil neve:", "Name of the new profile:", "Name des neuen Profils:"};
// One message for two cases, an unusable name and one already taken. The limit of 30 and the
// forbidden characters are spelled out in each language and must match the check that rejects the
// name; brackets and the equals sign are also part of ini file syntax.
const Tri BadProfileName{"Ez a név nem használható, vagy már van ilyen profil (legfeljebb 30 betű, vessző, szögletes "
                         "zárójel és egyenlőségjel nélkül).",
                         "This name cannot be used or is taken (up to 30 characters, no comma, brackets or equals "
                         "sign).",
                         "Dieser Name ist ungültig oder vergeben (höchstens 30 Zeichen, ohne Komma, eckige Klammern "
                         "und Gleichheitszeichen)."};
const Tri DeleteProfile{"Profil törlése", "Delete profile", "Profil löschen"};
const Tri DeleteProfileQuestion{"Törli a(z) %1 profilt?", "Delete the profile %1?", "Das Profil %1 löschen?"};
const Tri Close{"Bezár", "Close", "Schließen"};
const Tri PressKey{"Nyomja le az új billentyűt (Esc: mégse).", "Press the new key (Esc: cancel).",
                   "Drücken Sie die neue Taste (Esc: abbrechen)."};
// A chord is entered by holding the first button while pressing the next, so a button pressed
// alone counts as a single one.
const Tri PressButton{"Nyomja meg az új gombot a kontrolleren; akkordhoz az elsőt tartsa lenyomva (Esc: mégse).",
                      "Press the new button on the controller; for a chord, hold the first one down (Esc: cancel).",
                      "Drücken Sie die neue Controller-Taste; für einen Akkord die erste gedrückt halten (Esc: "
                      "abbrechen)."};
// For a button named X the English gives "X (hold)".
const Tri Held{"%1 (tartva)", "%1 (hold)", "%1 (halten)"};
const Tri Clash{"A(z) %1 már ezt adja: %2. Előbb annak adjon mást.", "%1 already gives %2. Give that one another first.",
                "%1 gibt schon %2. Belegen Sie diesen Befehl zuerst anders."};
// The rule works both ways: a button with a command of its own cannot become the held part of a
// chord either.
const Tri ChordButton{"A(z) %1 akkordokhoz van tartva, egyedül nem adhat parancsot (és fordítva).",
                      "%1 is held for chords, so it cannot give a command on its own (nor the other way round).",
                      "%1 wird für Akkorde gehalten und kann allein keinen Befehl geben (und umgekehrt)."};
// Tells the operator that the defaults are in force, so the console stays usable with an
// unreadable profile.
const Tri Damaged{"A Settings.ini kezelői profilja nem olvasható (%1): az alapértelmezett billentyűk és gombok "
                  "érvényesek.",
                  "The operator profile in Settings.ini cannot be read (%1): the default keys and buttons apply.",
                  "Das Bedienerprofil in Settings.ini ist nicht lesbar (%1): es gelten die Standardtasten."};
const Tri PadAttached{"Kontroller: %1", "Controller: %1", "Controller: %1"};
const Tri PadDetached{"Kontroller kihúzva: %1", "Controller unplugged: %1", "Controller getrennt: %1"};
const Tri PadPanel{"Kontroller", "Controller", "Controller"};

} // namespace pelmar::lang::controls
