/*
 * Counts the medals of all categories that have a bracket into one row per club or country, then
 * sorts the rows. Each placing is traced through its entry id to the entry, whose club or country
 * picks the row.
 */
#include "tournamentdb/Medals.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace pelmar::tournamentdb {

std::vector<MedalRow> MedalTable(const std::vector<StoredCategory> &categories, MedalsBy by)
{
    std::vector<MedalRow> rows;
    // Holds indexes, not pointers, because push_back may move the rows as the table grows.
    QHash<QString, std::size_t> rowOf;
    for (const StoredCategory &c : categories) {
        if (!c.bracket)
            continue;
        // placings() stays empty until the category has ended.
        for (const bracket::Placing &p : c.bracket->placings()) {
            if (p.place < 1 || p.place > 3)
                continue;
            const auto entry = std::find_if(c.entries.begin(), c.entries.end(),
                                            [&](const EntryRow &e) { return e.id == p.entry; });
            if (entry == c.entries.end())
                continue;
            // Entries that leave this blank share a single row with an empty name.
            const QString name = by == MedalsBy::Club ? entry->club.trimmed() : entry->country.trimmed().toUpper();
            auto it = rowOf.find(name);
            if (it == rowOf.end()) {
                it = rowOf.insert(name, rows.size());
                rows.push_back(MedalRow{name});
            }
            MedalRow &row = rows[*it];
            ++(p.place == 1 ? row.gold : p.place == 2 ? row.silver : row.bronze);
        }
    }
    // Tuples compare from the left, so one gold ranks above five silvers; names matter only when
    // all three counts are equal.
    std::sort(rows.begin(), rows.end(), [](const MedalRow &x, const MedalRow &y) {
        if (std::tie(x.gold, x.silver, x.bronze) != std::tie(y.gold, y.silver, y.bronze))
            return std::tie(x.gold, x.silver, x.bronze) > std::tie(y.gold, y.silver, y.bronze);
        // Case-blind first, so "ASK" and "Ask" stand together; then exactly, for one order always.
        if (const int blind = x.name.compare(y.name, Qt::CaseInsensitive))
            return blind < 0;
        return x.name < y.name;
    });
    return rows;
}

} // namespace pelmar::tournamentdb
