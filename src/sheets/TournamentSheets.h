#pragma once
// The tournament's printed sheets, on paper or in a PDF, A4, readable in black and white:
// the brackets (elimination trees, pool tables), the draw sheet with each draw's seed, the
// results by category, the medal table and a certificate for each placing.

#include "tournamentdb/TournamentDb.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace pelmar::sheets {

// What heads every page.
struct SheetHeading {
    QString tournament;
    QDate date;
};

enum class TournamentSheet {
    Brackets,     // per category its tree or pool table, the repechage or the bronze bout
    Draw,         // per category the format, the seed and every line with its entry
    Results,      // per category its placings
    Medals,       // the medal table by club and by country
    Certificates, // one page for each placing
};

// Prints one sheet of the given categories (those whose ids `categoryIds` lists, or all of
// them when it is empty) onto the device, which is set to A4. False, with the reason in
// `error`, when the device would not take the painting. `language` indexes lang::Tri.
bool PrintTournamentSheet(QPagedPaintDevice &device, TournamentSheet sheet,
                          const std::vector<tournamentdb::StoredCategory> &categories, const SheetHeading &heading,
                          int language, QString *error, const QList<int> &categoryIds = {});

// The seed as the draw sheet writes it: sixteen hexadecimal digits, to be typed back.
QString SeedText(std::uint64_t seed);

} // namespace pelmar::sheets
