#pragma once
// Helpers of the tournament page tests: a stored category as the store gives it, made in memory
// from a list of entries and drawn, and playing its bouts.

#include "bracket/Draw.h"
#include "tournamentdb/TournamentDb.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace pelmar::test {

// A category of `count` entries named "<prefix> 1".."<prefix> count" (ids from firstId up), each
// with the next code of `countries` (cycling; none when empty), drawn as `format`.
inline tournamentdb::StoredCategory MakeCategory(int id, const QString &name, int count, bracket::Format format,
                                                 int firstId, const QStringList &countries = {})
{
    tournamentdb::StoredCategory c;
    c.category.id = id;
    c.category.name = name;
    std::vector<bracket::Entry> entries;
    for (int i = 0; i < count; ++i) {
        tournamentdb::EntryRow e;
        e.id = firstId + i;
        e.categoryId = id;
        e.name = QStringLiteral("%1 %2").arg(name).arg(i + 1);
        e.club = QStringLiteral("Club %1").arg(i % 3 + 1);
        e.country = countries.isEmpty() ? QString() : countries[i % countries.size()];
        c.entries.append(e);
        entries.push_back(e.entry());
    }
    c.draw = bracket::makeDraw(entries, format, 7);
    c.bracket.emplace(*c.draw);
    return c;
}

// The same without a draw yet.
inline tournamentdb::StoredCategory UndrawnCategory(int id, const QString &name)
{
    tournamentdb::StoredCategory c;
    c.category.id = id;
    c.category.name = name;
    return c;
}

// Decides the first `count` ready bouts (all of them with -1), side a winning `score`.
inline void DecideReady(bracket::Bracket &b, int count = -1, std::array<int, 2> score = {3, 1})
{
    for (int done = 0; count < 0 || done < count; ++done) {
        const bracket::BracketBout *next = nullptr;
        for (const bracket::BracketBout &x : b.bouts())
            if (x.state == bracket::BoutState::Ready) {
                next = &x;
                break;
            }
        if (!next)
            return;
        const int number = next->number;
        b.decide(number, bracket::Result{bracket::Outcome::Win, next->entryA, score, {}});
    }
}

} // namespace pelmar::test
