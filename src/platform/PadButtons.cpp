/*
 * Turns one constant table of name pairs into two lookups: the ordered list of SDL names and a
 * hash from SDL name to printed label. Each is built on first use and then shared by later calls.
 * A new button needs only a new row, whose place in the table is its place in the list.
 */
#include "platform/PadButtons.h"

#include <QHash>

namespace pelmar {

namespace {
// SDL's names and an operator's: the Xbox legend, the one most pads copy.
const std::pair<const char *, const char *> Buttons[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "LS"},
    {"rightstick", "RS"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"misc1", "Misc"},
    {"paddle1", "Paddle 1"},
    {"paddle2", "Paddle 2"},
    {"paddle3", "Paddle 3"},
    {"paddle4", "Paddle 4"},
    {"touchpad", "Touchpad"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};
} // namespace

const QStringList &PadButtonNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &[sdl, shown] : Buttons)
            list << QLatin1String(sdl);
        return list;
    }();
    return names;
}

// Exact, case-sensitive match: "dpup" passes, "DPUP" and the label "D-pad up" do not.
bool IsPadButtonName(const QString &name) { return PadButtonNames().contains(name); }

QString PadButtonDisplayName(const QString &button)
{
    static const QHash<QString, QString> shown = [] {
        QHash<QString, QString> map;
        for (const auto &[sdl, name] : Buttons)
            map.insert(QLatin1String(sdl), QLatin1String(name));
        return map;
    }();
    // A name missing from the table comes back as it is, never as an empty label.
    return shown.value(button, button);
}

} // namespace pelmar
