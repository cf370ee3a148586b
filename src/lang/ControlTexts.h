#pragma once
// Texts of the operator's own keys and pad buttons: the remap window, the profiles, the
// controllers' sign in the status bar.

#include "lang/Texts.h"

namespace pelmar::lang::controls {

extern const Tri RemapMenu;     // Edit menu, opens the remap window
extern const Tri ProfilesMenu;  // Edit menu, the profiles to choose from
extern const Tri Window;
extern const Tri Profile;       // label before the profile list
extern const Tri CommandColumn;
extern const Tri KeyColumn;
extern const Tri PadColumn;
extern const Tri NewKey;
extern const Tri NewButton;
extern const Tri NoButton;
extern const Tri NoKey;
extern const Tri RestoreDefaults;
extern const Tri NewProfile;
extern const Tri NewProfileName;
extern const Tri BadProfileName;
extern const Tri DeleteProfile;
extern const Tri DeleteProfileQuestion; // %1 the profile
extern const Tri Close;
extern const Tri PressKey;
extern const Tri PressButton;
extern const Tri Held;          // after a button that acts only when held: "%1 (hold)"
extern const Tri Clash;         // %1 the key or button, %2 the command that has it
extern const Tri ChordButton;   // %1 the button: it is held for chords and cannot act alone
extern const Tri Damaged;       // %1 the profiles
extern const Tri PadAttached;   // %1 the controller's name
extern const Tri PadDetached;   // %1 the controller's name
extern const Tri PadPanel;      // the keyboard window's list of buttons

} // namespace pelmar::lang::controls
