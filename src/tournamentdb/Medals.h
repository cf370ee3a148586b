#pragma once
// The medal table of a tournament, worked out from the placings of its ended categories: place 1
// gives gold, 2 silver, 3 bronze (two bronzes where the format gives two). Pure: no database,
// no printing.

#include "tournamentdb/TournamentDb.h"

#include <QString>

#include <vector>

namespace pelmar::tournamentdb {

struct MedalRow {
    QString name; // the club or the country code; empty for the entries that gave none
    int gold = 0, silver = 0, bronze = 0;
    int total() const { return gold + silver + bronze; }
    bool operator==(const MedalRow &) const = default;
};

enum class MedalsBy { Club, Country };

// Rows with at least one medal, most gold first, then silver, then bronze, then by name.
// Country codes are counted whatever their case ("hun" is "HUN"); names are trimmed.
std::vector<MedalRow> MedalTable(const std::vector<StoredCategory> &categories, MedalsBy by);

} // namespace pelmar::tournamentdb
