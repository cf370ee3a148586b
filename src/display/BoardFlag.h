#pragma once
// A contestant's flag as both layouts of the scoreboard show it beside the name, and the club
// line that goes with it.

#include <QImage>
#include <QString>

namespace pelmar {

// The flag `height` pixels high inside a thin dark border, so that a white-ish flag keeps its
// edge on the white block; null when the code has no flag. `dpr` is the target's pixel ratio:
// the picture is drawn at full resolution and carries it.
QImage BoardFlag(const QString &country, int height, qreal dpr = 1.0);

// The line with the club: beside a flag the club alone; without one the code leads, as the
// board wrote it before flags ("XYZ · Club", "XYZ", "Club"), so a long club is cut, the code never.
QString ClubLine(const QString &country, const QString &club, bool flagShown);

} // namespace pelmar
