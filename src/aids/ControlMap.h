#pragma once
// The operator's own keys and pad buttons for the commands of the key table, in named
// profiles ("Default", "Anna") kept in Settings.ini. The key table holds the defaults; a
// profile keeps only what its operator changed, so the table stays the one source of the
// commands and of what they are called.
//
// Settings.ini:
//   [Controls]            Profile=Anna   Profiles=Default,Anna
//   [Controls Anna]       BBtnAO1.Key=Q  BBtnAO1.Pad=a   BBtnVege.Pad=back+y
// The sections are written only once something is changed, so a file that never knew them
// stays as it was.

#include "aids/KeyTable.h"

#include <QKeyCombination>
#include <QMap>
#include <QString>
#include <QStringList>

class QKeyEvent;

namespace pelmar {

class TIniFile;

// A pad binding: the button pressed, and the button held with it for a chord (empty for a
// single button). Both empty: no button.
struct PadChord {
    QString held;
    QString pressed;

    bool isEmpty() const { return pressed.isEmpty(); }
    bool isChord() const { return !held.isEmpty(); }
    bool operator==(const PadChord &) const = default;
    // "back+dpleft", "a", "" as kept in Settings.ini.
    QString text() const;
    // "Back + D-pad left", "A": as an operator reads it.
    QString displayText() const;
    // Null result (ok false) for a name SDL does not know or a button held with itself.
    static PadChord parse(const QString &text, bool *ok);
};

class TControlMap {
public:
    TControlMap(); // the key table's defaults

    QKeyCombination key(int command) const { return m_keys[command]; }
    PadChord pad(int command) const { return m_pads[command]; }
    void setKey(int command, QKeyCombination key) { m_keys[command] = key; }
    void setPad(int command, const PadChord &pad) { m_pads[command] = pad; }

    // The command another binding already gives with this key or chord; -1 when it is free. A
    // button held for a chord cannot also act alone, nor the other way round.
    int keyClash(int command, QKeyCombination key) const;
    int padClash(int command, const PadChord &pad) const;

    // A key event as a key with its modifiers: the shifted full stop is the full stop whatever
    // the layout makes of it.
    static QKeyCombination keyOf(const QKeyEvent &event);
    // The command of a key with its modifiers; -1 for none.
    int commandOfKey(const QKeyEvent &event) const;
    int commandOfKey(int key, Qt::KeyboardModifiers modifiers) const;
    // The command of a button pressed while `held` are down: a chord first, then the button
    // alone; -1 for none.
    int commandOfPad(const QString &pressed, const QStringList &held) const;
    // Whether the button takes part in any chord as the held one.
    bool isChordButton(const QString &button) const;

    bool isDefault() const;
    bool operator==(const TControlMap &) const = default;

    // "W", "Shift+F12", "Space", as the keyboard prints them; empty for none.
    static QString keyText(QKeyCombination key);

    // The profile's section: what differs from the defaults is written; the rest is taken out.
    void write(TIniFile &ini, const QString &section) const;
    // False when the section holds something that cannot be used (an unknown key or button, or
    // two commands on one key or button): the map is then the defaults.
    bool read(const TIniFile &ini, const QString &section);

private:
    std::array<QKeyCombination, KeyCount> m_keys;
    std::array<PadChord, KeyCount> m_pads;
};

// Every profile of Settings.ini and the one chosen.
class TControlProfiles {
public:
    static const QString DefaultProfile; // "Default"

    QStringList names() const { return m_names; }
    QString current() const { return m_current; }
    const TControlMap &active() const { return *m_maps.constFind(m_current); }
    TControlMap &active() { return m_maps[m_current]; }

    // Names are kept in the file's lines: 1-30 characters, no comma, brackets or equals sign.
    static bool isValidName(const QString &name);
    // A new profile with the defaults, chosen; false for a bad or taken name.
    bool add(const QString &name);
    // Any profile but the last one; the first other one is chosen.
    bool remove(const QString &name);
    bool choose(const QString &name);

    // Reads the sections; the profiles that could not be read are named in *damaged and left
    // at the defaults.
    void read(const TIniFile &ini, QStringList *damaged = nullptr);
    // Writes them only when changed() or the file already has them.
    void write(TIniFile &ini) const;
    void markChanged() { m_changed = true; }
    bool changed() const { return m_changed; }

private:
    QStringList m_names{DefaultProfile};
    QString m_current = DefaultProfile;
    QMap<QString, TControlMap> m_maps{{DefaultProfile, TControlMap()}};
    QStringList m_removed; // sections to take out of the file
    bool m_changed = false;
};

} // namespace pelmar
