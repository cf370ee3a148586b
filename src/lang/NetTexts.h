#pragma once
// Texts of the board on the network: the console's server window and the pages it serves.
// The pages read theirs from /texts.json, made from PageTexts, in the board's language.

#include "lang/Texts.h"

#include <array>

namespace pelmar::lang::net {

// The server window and its messages on the console.
extern const Tri Window;
extern const Tri Address;      // the address to listen on
extern const Tri AllAddresses; // listen on every address of this computer
extern const Tri Port;
extern const Tri SwitchOn;
extern const Tri SwitchOff;
extern const Tri OpenBoard;    // %1 the address to type
extern const Tri Pin;          // %1 the PIN
extern const Tri NewPin;
extern const Tri Clients;      // %1 pages connected, %2 remotes
extern const Tri Off;
extern const Tri CannotListen; // %1 address:port, %2 the reason

// The switch in the tournament menu.
extern const std::array<Caption, 1> Captions;

// The remote's buttons in the console's language, by the control each clicks (the key table's
// objectName); a control not named here keeps the key table's command.
extern const std::array<Caption, 15> RemoteWords;

struct PageText {
    const char *key;
    Tri text;
};
inline constexpr int PageTextCount = 51;
extern const std::array<PageText, PageTextCount> PageTexts;

} // namespace pelmar::lang::net
