#pragma once
// Who fights in the bout on the console, and where it belongs in the tournament. Empty until
// the operator types it or loads a bout from the list; an empty card leaves every window,
// text and story line as it is without tournament data.

#include <QString>

namespace pelmar {

struct Fighter {
    QString name;
    QString club;
    QString country; // code, e.g. "HUN"
    bool isEmpty() const { return name.isEmpty() && club.isEmpty() && country.isEmpty(); }
    bool operator==(const Fighter &) const = default;
};

struct BoutCard {
    QString tournament;
    QString area;     // tatami
    QString category;
    QString boutNumber;
    Fighter shiro, aka;
    bool hasNames() const { return !shiro.name.isEmpty() || !aka.name.isEmpty(); }
    bool isEmpty() const
    {
        return tournament.isEmpty() && area.isEmpty() && category.isEmpty() && boutNumber.isEmpty() &&
               shiro.isEmpty() && aka.isEmpty();
    }
    bool operator==(const BoutCard &) const = default;
};

// A field without control characters (C0, DEL, C1): a NUL or an escape in a name would cut a
// database statement or a board page short. Tabs and line breaks become spaces, the rest go.
QString WithoutControls(const QString &text);
bool HasControls(QStringView text);
// Every field of the card so; true when anything was taken out.
bool StripControls(BoutCard *card);

} // namespace pelmar
