#pragma once
// Keyboard control: the one table that says which key clicks which console control. The key
// handling, the keyboard window's picture, the README and the user manual are all made from it.
//
// SHIRO is worked with the left hand, AKA with the right, in the same rows as on the console:
// points on the digit row, the J, K and M penalty rows on the three letter rows. The clock is
// on the space bar and Return, the end of the bout and the counts on F5-F8, the scoreboard on
// F9-F11, the next bout of the bout list on F2. The commands that cannot be taken back (the
// third penalty steps, Shikkaku, Reset) need Shift as well, so a slip of a finger never ends a
// bout or wipes its story.

#include <Qt>
#include <QString>

#include <array>

class QAbstractButton;
class QKeyEvent;

namespace pelmar {

// Which part of the console a key works; the keyboard picture colours the keys by it.
enum class KeyGroup { Shiro, Aka, Bout, Board };

struct KeyBinding {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers; // exactly these of Shift, Ctrl, Alt and Meta
    const char *objectName;          // the console control the key clicks
    KeyGroup group;
    const char *cap;                 // short text on the key in the keyboard picture
    const char *command;             // the command as the console names it (UTF-8)
    const char *description;         // what it does, for the manual and the README
    // The pad button that gives it by default: an SDL button name, or "held+pressed" for a
    // chord; null for none.
    const char *pad = nullptr;
    // Ends the bout or cannot be taken back: a pad gives it only by a chord or a held button.
    bool grave = false;
};

inline constexpr int KeyCount = 35;
extern const std::array<KeyBinding, KeyCount> KeyTable;

// The binding of a key with its modifiers (keypad and group-switch flags ignored); null when
// the combination gives no command.
const KeyBinding *FindKeyBinding(int key, Qt::KeyboardModifiers modifiers);
class TPelmarform;
// The console control a binding clicks, when it can be clicked now (enabled, with its groups,
// and shown); null otherwise. Keys and the network remote act only through it.
QAbstractButton *ClickableControl(const TPelmarform &console, const KeyBinding &binding);
// "W", "Space", "Shift+F12", as the keyboard prints them.
QString KeyName(const KeyBinding &binding);
// "SHIRO J-1", "AKA 0,5 pont", "Start": the command with its contestant.
QString CommandText(const KeyBinding &binding);
// The whole table as Markdown, as the README and the manual print it.
QString KeyTableMarkdown();

} // namespace pelmar
