/*
 * Holds a key combination and a pad button or chord for each command of the key table, and finds
 * the command that a key event or pad press gives. A map is stored as its differences from the
 * defaults and is taken over from a file only when all its entries can be read and no two commands
 * clash. Named profiles each own such a map, one of them being current. Adding, removing and
 * choosing act in memory, and the file follows when the profiles are written.
 */
#include "aids/ControlMap.h"

#include "platform/PadButtons.h"
#include "platform/IniFile.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace pelmar {

namespace {
// Other modifiers, such as the keypad's, are masked out of events, so a digit on the keypad gives
// the same command as one in the top row.
constexpr Qt::KeyboardModifiers Relevant =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
const QString ControlsSection = QStringLiteral("Controls");
// Stands for a missing entry, which keeps the default, as opposed to an empty one, which means
// that the command has no key or button.
const QString Absent = QStringLiteral("\x01");

// The profile "Default" is kept in the section "Controls Default".
QString sectionOf(const QString &profile) { return ControlsSection + QLatin1Char(' ') + profile; }
// Entries go by object name and not by index, so the key table can be reordered without changing
// what a stored file means.
QString keyEntry(int command) { return QLatin1String(KeyTable[command].objectName) + QStringLiteral(".Key"); }
QString padEntry(int command) { return QLatin1String(KeyTable[command].objectName) + QStringLiteral(".Pad"); }

bool parseKey(const QString &text, QKeyCombination *key)
{
    if (text.isEmpty()) {
        *key = QKeyCombination();
        return true;
    }
    const QKeySequence seq = QKeySequence::fromString(text, QKeySequence::PortableText);
    // The count is tested first because an empty sequence has no element 0. Two strokes in a row,
    // such as "Ctrl+K, Ctrl+C", are refused.
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown || (seq[0].keyboardModifiers() & ~Relevant))
        return false;
    *key = seq[0];
    return true;
}
} // namespace

// The form that parse reads back. It splits at the plus sign, so a button's name must not contain
// one.
QString PadChord::text() const { return isChord() ? held + QLatin1Char('+') + pressed : pressed; }

QString PadChord::displayText() const
{
    if (isEmpty())
        return {};
    const QString button = PadButtonDisplayName(pressed);
    return isChord() ? PadButtonDisplayName(held) + QStringLiteral(" + ") + button : button;
}

PadChord PadChord::parse(const QString &text, bool *ok)
{
    *ok = true;
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(QLatin1Char('+'));
    PadChord chord;
    if (parts.size() == 1)
        chord.pressed = parts[0];
    else if (parts.size() == 2)
        chord = {parts[0], parts[1]};
    // Three or more parts have filled in nothing, so they fail here on the empty button, as does a
    // text that ends in a plus sign.
    if (chord.pressed.isEmpty() || !IsPadButtonName(chord.pressed) ||
        (chord.isChord() && (!IsPadButtonName(chord.held) || chord.held == chord.pressed))) {
        *ok = false;
        return {};
    }
    return chord;
}

TControlMap::TControlMap()
{
    for (int i = 0; i < KeyCount; ++i) {
        m_keys[i] = QKeyCombination(KeyTable[i].modifiers, KeyTable[i].key);
        bool ok = false;
        // A command without a pad button has null in the table; it is parsed as an empty text,
        // which is valid and gives an empty chord.
        m_pads[i] = PadChord::parse(QLatin1String(KeyTable[i].pad ? KeyTable[i].pad : ""), &ok);
        Q_ASSERT(ok);
    }
}

// Returns the other command's index, or -1. Modifiers count, so a key alone and the same key with
// Shift can serve two commands, and any number of commands may have no key.
int TControlMap::keyClash(int command, QKeyCombination key) const
{
    if (key.key() == Qt::Key(0))
        return -1;
    for (int i = 0; i < KeyCount; ++i)
        if (i != command && m_keys[i] == key)
            return i;
    return -1;
}

int TControlMap::padClash(int command, const PadChord &pad) const
{
    if (pad.isEmpty())
        return -1;
    for (int i = 0; i < KeyCount; ++i) {
        const PadChord &other = m_pads[i];
        if (i == command || other.isEmpty())
            continue;
        // Two chords clash only when they are equal; they may share the held button. The pressed
        // button of a chord may also serve alone, because commandOfPad looks at chords first.
        if (other == pad)
            return i;
        // A button held for chords would act on its own at the start of every chord.
        if (!pad.isChord() && other.isChord() && other.held == pad.pressed)
            return i;
        if (pad.isChord() && !other.isChord() && other.pressed == pad.held)
            return i;
    }
    return -1;
}

int TControlMap::commandOfKey(int key, Qt::KeyboardModifiers modifiers) const
{
    const QKeyCombination wanted(modifiers & Relevant, Qt::Key(key));
    // Commands without a key are passed over, or an event with key code 0 would set one off.
    for (int i = 0; i < KeyCount; ++i)
        if (m_keys[i].key() != Qt::Key(0) && m_keys[i] == wanted)
            return i;
    return -1;
}

QKeyCombination TControlMap::keyOf(const QKeyEvent &event)
{
    int key = event.key();
    // Shift turns the full stop into another symbol, by layout: ">" (US) or ":" (Hungarian,
    // German). Where the physical key is known it must be the full stop's (evdev code 60), so
    // a shifted semicolon on a US keyboard gives nothing.
    constexpr quint32 FullStopScanCode = 60;
    // A scan code of 0 means the physical key is not known, and the symbol alone then decides.
    // Shift stays in the result, so this gives Shift with the full stop.
    if ((event.modifiers() & Qt::ShiftModifier) && (key == Qt::Key_Greater || key == Qt::Key_Colon) &&
        (event.nativeScanCode() == 0 || event.nativeScanCode() == FullStopScanCode))
        key = Qt::Key_Period;
    return QKeyCombination(event.modifiers() & Relevant, Qt::Key(key));
}

int TControlMap::commandOfKey(const QKeyEvent &event) const
{
    const QKeyCombination key = keyOf(event);
    return commandOfKey(key.key(), key.keyboardModifiers());
}

int TControlMap::commandOfPad(const QString &pressed, const QStringList &held) const
{
    // Chords come first, so a button bound both alone and in a chord gives the chord's command
    // while the other button is held. If no chord fits, held buttons do not stop the single
    // binding.
    for (int i = 0; i < KeyCount; ++i)
        if (m_pads[i].isChord() && m_pads[i].pressed == pressed && held.contains(m_pads[i].held))
            return i;
    for (int i = 0; i < KeyCount; ++i)
        if (!m_pads[i].isChord() && m_pads[i].pressed == pressed)
            return i;
    return -1;
}

bool TControlMap::isChordButton(const QString &button) const
{
    for (const PadChord &p : m_pads)
        if (p.isChord() && p.held == button)
            return true;
    return false;
}

bool TControlMap::isDefault() const { return *this == TControlMap(); }

QString TControlMap::keyText(QKeyCombination key)
{
    if (key.key() == Qt::Key(0))
        return {};
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

void TControlMap::write(TIniFile &ini, const QString &section) const
{
    const TControlMap defaults;
    // Cleared first, so that a command set back to its default leaves no old entry behind.
    ini.eraseSection(section);
    for (int i = 0; i < KeyCount; ++i) {
        // A command whose default key was taken away gets an empty entry; leaving it out would
        // bring the default back. Keys are stored as portable text, the form parseKey reads, and
        // not as the native text of keyText.
        if (m_keys[i] != defaults.m_keys[i])
            ini.writeString(section, keyEntry(i),
                            m_keys[i].key() == Qt::Key(0)
                                ? QString()
                                : QKeySequence(m_keys[i]).toString(QKeySequence::PortableText));
        if (m_pads[i] != defaults.m_pads[i])
            ini.writeString(section, padEntry(i), m_pads[i].text());
    }
}

// Works on a separate map, so a single bad entry gives the full defaults rather than a mixture.
bool TControlMap::read(const TIniFile &ini, const QString &section)
{
    TControlMap map;
    bool ok = true;
    for (int i = 0; i < KeyCount && ok; ++i) {
        const QString key = ini.readString(section, keyEntry(i), Absent);
        if (key != Absent) {
            QKeyCombination k;
            ok = parseKey(key, &k);
            map.m_keys[i] = k;
        }
        const QString pad = ini.readString(section, padEntry(i), Absent);
        // parse sets ok to true when it starts, so without the first test it would wipe out a
        // failure of the key just read.
        if (ok && pad != Absent)
            map.m_pads[i] = PadChord::parse(pad, &ok);
    }
    // Checked only when all entries are in. Two commands that have swapped keys would seem to
    // clash with the defaults halfway through.
    for (int i = 0; i < KeyCount && ok; ++i)
        ok = map.keyClash(i, map.m_keys[i]) < 0 && map.padClash(i, map.m_pads[i]) < 0;
    *this = ok ? map : TControlMap();
    return ok;
}

const QString TControlProfiles::DefaultProfile = QStringLiteral("Default");

bool TControlProfiles::isValidName(const QString &name)
{
    // The comma separates the names in the stored list; the others have a meaning in the lines of
    // an INI file.
    static const QString forbidden = QStringLiteral(",[]=");
    if (name.trimmed() != name || name.isEmpty() || name.size() > 30)
        return false;
    for (const QChar c : name)
        if (forbidden.contains(c) || !c.isPrint())
            return false;
    return true;
}

bool TControlProfiles::add(const QString &name)
{
    if (!isValidName(name) || m_names.contains(name, Qt::CaseInsensitive))
        return false;
    m_names << name;
    m_maps.insert(name, TControlMap());
    // A name removed earlier and now added again no longer counts as removed.
    m_removed.removeAll(name);
    m_current = name;
    m_changed = true;
    return true;
}

bool TControlProfiles::remove(const QString &name)
{
    // The last profile cannot go, so there is one left to become current.
    if (!m_names.contains(name) || m_names.size() == 1)
        return false;
    m_names.removeAll(name);
    m_maps.remove(name);
    // The section stays in the file until the next write.
    m_removed << name;
    if (m_current == name)
        m_current = m_names.first();
    m_changed = true;
    return true;
}

bool TControlProfiles::choose(const QString &name)
{
    if (!m_names.contains(name))
        return false;
    // Choosing the profile already in use succeeds without counting as a change.
    if (m_current != name)
        m_changed = true;
    m_current = name;
    return true;
}

void TControlProfiles::read(const TIniFile &ini, QStringList *damaged)
{
    *this = TControlProfiles();
    if (!ini.hasSection(ControlsSection))
        return;
    QStringList names;
    // Bad names and repeats, whatever their case, are dropped silently. A missing list splits into
    // one empty name, which is dropped too, so the default profile steps in.
    for (const QString &n : ini.readString(ControlsSection, QStringLiteral("Profiles"), QString()).split(QLatin1Char(',')))
        if (isValidName(n) && !names.contains(n, Qt::CaseInsensitive))
            names << n;
    if (names.isEmpty())
        names << DefaultProfile;
    m_names = names;
    m_maps.clear();
    for (const QString &n : names) {
        TControlMap map;
        // The map is read whether or not the caller wants the damaged names. A damaged profile
        // stays in the list with default controls.
        if (!map.read(ini, sectionOf(n)) && damaged)
            *damaged << n;
        m_maps.insert(n, map);
    }
    const QString current = ini.readString(ControlsSection, QStringLiteral("Profile"), QString());
    m_current = names.contains(current) ? current : names.first();
}

void TControlProfiles::write(TIniFile &ini) const
{
    // A file without the section stays without it as long as nothing was added, removed or chosen.
    if (!m_changed && !ini.hasSection(ControlsSection))
        return;
    ini.writeString(ControlsSection, QStringLiteral("Profile"), m_current);
    ini.writeString(ControlsSection, QStringLiteral("Profiles"), m_names.join(QLatin1Char(',')));
    // Removed sections go before the others are written, so this cannot take away anything just
    // stored.
    for (const QString &n : m_removed)
        ini.eraseSection(sectionOf(n));
    // The result of the search is not checked: add, remove and read keep exactly one map for each
    // name.
    for (const QString &n : m_names)
        m_maps.constFind(n)->write(ini, sectionOf(n));
}

} // namespace pelmar
