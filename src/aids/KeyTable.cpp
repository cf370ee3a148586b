/*
 * Holds the default key, pad button, console control and texts of each command, with the look-up
 * of a default key and the functions that turn a row into text. A row's position is its command
 * number: GiveCommand() and PadButtonDown() index KeyTable with the number the operator's
 * TControlMap returns, and KeyCount sizes the table and the map's arrays alike. KeyTableMarkdown()
 * walks the rows in order and builds each line from KeyName(), CommandText() and PadChord. These
 * functions print the defaults, not what a profile changed. No state is kept between calls.
 */
#include "aids/KeyTable.h"

#include "aids/ControlMap.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace pelmar {

namespace {
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
// Each row that asks for Shift is also marked grave. The reverse does not hold: BBtnVege is grave
// on plain F5, so its key acts at once while its single pad button must be held.
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
// The flags that count when keys are compared. Qt can set others, such as the keypad flag, which
// would make an exact comparison fail.
constexpr Qt::KeyboardModifiers Relevant =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
} // namespace

// clang-format off
const std::array<KeyBinding, KeyCount> KeyTable{{
    {Qt::Key_2,      None,  "BBtnAO1",    KeyGroup::Shiro, "0,5",    "0,5 pont",          "SHIRO half point", "leftshoulder", false},
    {Qt::Key_3,      None,  "BBtnAO2",    KeyGroup::Shiro, "1",      "1 pont",            "SHIRO full point", "lefttrigger", false},
    {Qt::Key_W,      None,  "BBtnB0",     KeyGroup::Shiro, "J-1",    "J-1",               "SHIRO penalty J-1 (again: take it back)", "back+dpleft", false},
    {Qt::Key_E,      None,  "BBtnB1",     KeyGroup::Shiro, "J-2",    "J-2",               "SHIRO penalty J-2 (again: take it back)", "back+dpup", false},
    {Qt::Key_R,      Shift, "BBtnB3",     KeyGroup::Shiro, "J-3",    "J-3",               "SHIRO penalty J-3: AKA wins", nullptr, true},
    {Qt::Key_S,      None,  "BBtnB20",    KeyGroup::Shiro, "K-1",    "K-1",               "SHIRO penalty K-1 (again: take it back)", "back+dpdown", false},
    {Qt::Key_D,      None,  "BBtnB21",    KeyGroup::Shiro, "K-2",    "K-2",               "SHIRO penalty K-2 (again: take it back)", "back+dpright", false},
    {Qt::Key_F,      Shift, "BBtnB23",    KeyGroup::Shiro, "K-3",    "K-3",               "SHIRO penalty K-3: AKA wins", nullptr, true},
    {Qt::Key_X,      None,  "BBtnSM1",    KeyGroup::Shiro, "M-1",    "M-1",               "SHIRO penalty M-1 (again: take it back)", "back+x", false},
    {Qt::Key_C,      None,  "BBtnSM2",    KeyGroup::Shiro, "M-2",    "M-2",               "SHIRO penalty M-2 (again: take it back)", "back+y", false},
    {Qt::Key_V,      Shift, "BBtnSM3",    KeyGroup::Shiro, "M-3",    "M-3",               "SHIRO penalty M-3: AKA wins", nullptr, true},
    {Qt::Key_Q,      Shift, "BBtnSkek",   KeyGroup::Shiro, "Shikk.", "Shikkaku",          "SHIRO disqualified (Shikkaku): AKA wins", nullptr, true},
    {Qt::Key_8,      None,  "BBtnAKA1",   KeyGroup::Aka,   "0,5",    "0,5 pont",          "AKA half point", "rightshoulder", false},
    {Qt::Key_9,      None,  "BBtnAKA2",   KeyGroup::Aka,   "1",      "1 pont",            "AKA full point", "righttrigger", false},
    {Qt::Key_U,      None,  "BBtnBP0",    KeyGroup::Aka,   "J-1",    "J-1",               "AKA penalty J-1 (again: take it back)", "start+dpleft", false},
    {Qt::Key_I,      None,  "BBtnBP1",    KeyGroup::Aka,   "J-2",    "J-2",               "AKA penalty J-2 (again: take it back)", "start+dpup", false},
    {Qt::Key_O,      Shift, "BBtnBP3",    KeyGroup::Aka,   "J-3",    "J-3",               "AKA penalty J-3: SHIRO wins", nullptr, true},
    {Qt::Key_J,      None,  "BBtnBP20",   KeyGroup::Aka,   "K-1",    "K-1",               "AKA penalty K-1 (again: take it back)", "start+dpdown", false},
    {Qt::Key_K,      None,  "BBtnBP21",   KeyGroup::Aka,   "K-2",    "K-2",               "AKA penalty K-2 (again: take it back)", "start+dpright", false},
    {Qt::Key_L,      Shift, "BBtnBP23",   KeyGroup::Aka,   "K-3",    "K-3",               "AKA penalty K-3: SHIRO wins", nullptr, true},
    {Qt::Key_M,      None,  "BBtnPM1",    KeyGroup::Aka,   "M-1",    "M-1",               "AKA penalty M-1 (again: take it back)", "start+x", false},
    {Qt::Key_Comma,  None,  "BBtnPM2",    KeyGroup::Aka,   "M-2",    "M-2",               "AKA penalty M-2 (again: take it back)", "start+y", false},
    {Qt::Key_Period, Shift, "BBtnPM3",    KeyGroup::Aka,   "M-3",    "M-3",               "AKA penalty M-3: SHIRO wins", nullptr, true},
    {Qt::Key_P,      Shift, "BBtnSpiros", KeyGroup::Aka,   "Shikk.", "Shikkaku",          "AKA disqualified (Shikkaku): SHIRO wins", nullptr, true},
    {Qt::Key_Space,  None,  "BBtnStart",  KeyGroup::Bout,  "Start",  "Start",             "Start the bout", "a", false},
    {Qt::Key_Return, None,  "BBtnPause",  KeyGroup::Bout,  "Pause",  "Pause",             "Stop the clock; again: let it run on", "b", false},
    {Qt::Key_F5,     None,  "BBtnVege",   KeyGroup::Bout,  "Vége",   "Vege",              "End of the bout after time out", "y", true},
    {Qt::Key_F6,     None,  "BBtnH",      KeyGroup::Bout,  "Hossz.", "Hosszabítás",       "Start the extension", nullptr, false},
    {Qt::Key_F7,     None,  "BBtn10mp",   KeyGroup::Bout,  "10mp",   "10mp",              "Ten-second count; again: stop it", "x", false},
    {Qt::Key_F8,     None,  "BitBtn1",    KeyGroup::Bout,  "2perc",  "2perc",             "Two-minute count; again: stop it", nullptr, false},
    {Qt::Key_F12,    Shift, "BBtnReset",  KeyGroup::Bout,  "Reset",  "Reset",             "Reset: a new bout (clears the story)", nullptr, true},
    {Qt::Key_F9,     None,  "CBdisplay",  KeyGroup::Board, "Kijelző", "Kijelzo bekapcsolása", "Scoreboard on or off", nullptr, false},
    {Qt::Key_F10,    None,  "CBInvert",   KeyGroup::Board, "Csere",  "Kijelzo forditasa", "Swap the sides on the scoreboard", nullptr, false},
    {Qt::Key_F11,    None,  "bsssbUzi",   KeyGroup::Board, "Üzenet", "Üzenet",            "Show or take down the message", nullptr, false},
    {Qt::Key_F2,     None,  "BBtnNextBout", KeyGroup::Bout, "Köv.",  "Következő mérkőzés", "Load the next bout of the bout list (after Reset only)", nullptr, false},
}};
// clang-format on

const KeyBinding *FindKeyBinding(int key, Qt::KeyboardModifiers modifiers)
{
    // A 2 from the keypad arrives as Key_2 with the keypad flag; with the flag masked off it finds
    // BBtnAO1 like the 2 of the digit row. The keypad's Enter is a different key, Key_Enter, and
    // does not find the Return row.
    modifiers &= Relevant;
    // Both parts must match exactly: R alone finds nothing, because J-3 asks for Shift, and
    // Shift+W finds nothing, because J-1 asks for none. No two rows share a key with its
    // modifiers, so the order of the rows does not decide the result. The pointer returned is into
    // the constant table and is not to be deleted.
    for (const KeyBinding &b : KeyTable)
        if (b.key == key && b.modifiers == modifiers)
            return &b;
    return nullptr;
}

QString KeyName(const KeyBinding &binding)
{
    // Native text follows the platform, so Shift with F12 reads "Shift+F12" on Windows and Linux
    // but uses symbols on macOS. Use it for showing, not for storing.
    return QKeySequence(QKeyCombination(binding.modifiers, binding.key)).toString(QKeySequence::NativeText);
}

QString CommandText(const KeyBinding &binding)
{
    // The table's texts are UTF-8 and some have accents, as in "Következő mérkőzés"; read as
    // Latin-1 they would come out garbled.
    const QString command = QString::fromUtf8(binding.command);
    // Both contestants have commands of the same name, such as "J-1", so the group tells them
    // apart. Bout and Board commands belong to neither and stay bare, as would those of a group
    // added without a case here.
    switch (binding.group) {
    case KeyGroup::Shiro: return QStringLiteral("SHIRO ") + command;
    case KeyGroup::Aka: return QStringLiteral("AKA ") + command;
    default: return command;
    }
}

} // namespace pelmar

namespace pelmar {

QString KeyTableMarkdown()
{
    // The four columns here must keep the order of the arguments in the row format below.
    QString md = QStringLiteral("| Key | Pad | Command | What it does |\n|---|---|---|---|\n");
    for (const KeyBinding &b : KeyTable) {
        // A bare comma or full stop is easy to miss in a table.
        QString key = KeyName(b);
        // Only the end is tested, so modifiers in front do not matter: M-2 of AKA becomes ",
        // (comma)" and M-3 becomes "Shift+. (full stop)".
        if (key.endsWith(u','))
            key += QStringLiteral(" (comma)");
        else if (key.endsWith(u'.'))
            key += QStringLiteral(" (full stop)");
        bool ok = false;
        // A row without a pad button holds null, which is passed on as empty text, the form that
        // stands for no button.
        const PadChord pad = PadChord::parse(QLatin1String(b.pad ? b.pad : ""), &ok);
        QString button = pad.displayText();
        // The same rule as in PadButtonDown(): a grave command on a single button needs a hold,
        // while a chord acts at once. Among the defaults only BBtnVege on "y" gets the note. The
        // test for an empty binding keeps it off grave rows without a button, such as Reset.
        if (b.grave && !pad.isEmpty() && !pad.isChord())
            button += QStringLiteral(" (hold)");
        // One arg() call fills all four places together, so a percent sign in a text would not be
        // taken for a place. A vertical bar in a text would split its cell, so the table's texts
        // must stay free of it.
        md += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                  .arg(key, button, CommandText(b), QString::fromUtf8(b.description));
    }
    return md;
}

} // namespace pelmar
