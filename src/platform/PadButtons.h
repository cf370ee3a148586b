#pragma once
// The buttons of a game controller by the names SDL gives them ("a", "leftshoulder", "dpup"),
// with the two triggers as the buttons "lefttrigger" and "righttrigger". A table without SDL,
// so what reads and writes the names needs no controller library.

#include <QString>
#include <QStringList>

namespace pelmar {

// Every button name, in SDL's order, the triggers last.
const QStringList &PadButtonNames();
bool IsPadButtonName(const QString &name);
// "A", "LB", "D-pad up": the short name printed for an operator.
QString PadButtonDisplayName(const QString &button);

} // namespace pelmar
