// The medal table from the placings of ended categories: gold, silver and bronze per club and per
// country, two bronzes where repechage gives two, nothing from a pool's fourth place or from a
// category still being fought, ties ordered by silver, bronze and then name.

#include "tournamentdb/Medals.h"

#include "BracketPlay.h"

#include <gtest/gtest.h>

using namespace pelmar;
using namespace pelmar::tournamentdb;
using bracket::Format;

namespace {

struct Who {
    int id;
    const char *club;
    const char *country;
};

struct CategoryPlan {
    Format format;
    std::vector<Who> lines; // drawn in this order
    bool played = true;     // every bout decided, the lower id winning
    bool drawn = true;
};

struct MedalCase {
    const char *name;
    std::vector<CategoryPlan> categories;
    std::vector<MedalRow> clubs, countries;
};

void PrintTo(const MedalCase &c, std::ostream *os) { *os << c.name; }

std::ostream &operator<<(std::ostream &os, const MedalRow &r)
{
    return os << '"' << r.name.toStdString() << "\" " << r.gold << '/' << r.silver << '/' << r.bronze;
}

std::vector<StoredCategory> Build(const std::vector<CategoryPlan> &plans)
{
    std::vector<StoredCategory> out;
    int categoryId = 0;
    for (const CategoryPlan &plan : plans) {
        StoredCategory c;
        c.category.id = ++categoryId;
        c.category.name = QStringLiteral("Category %1").arg(categoryId);
        std::vector<int> lines;
        for (const Who &w : plan.lines) {
            EntryRow e;
            e.id = w.id;
            e.categoryId = categoryId;
            e.name = QStringLiteral("Entry %1").arg(w.id);
            e.club = QString::fromUtf8(w.club);
            e.country = QString::fromUtf8(w.country);
            c.entries << e;
            lines.push_back(w.id);
        }
        if (plan.drawn) {
            c.bracket.emplace(bracket::test::fromLines(plan.format, lines));
            c.draw = c.bracket->draw();
            if (plan.played) {
                bracket::test::playOut(*c.bracket, bracket::test::lowerIdWins);
                EXPECT_TRUE(c.bracket->ended()) << c.category.name.toStdString();
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

class MedalTableTest : public ::testing::TestWithParam<MedalCase> {};

TEST_P(MedalTableTest, CountsEachPlacingOnceInOrder)
{
    const MedalCase &c = GetParam();
    const std::vector<StoredCategory> tournament = Build(c.categories);
    EXPECT_EQ(MedalTable(tournament, MedalsBy::Club), c.clubs);
    EXPECT_EQ(MedalTable(tournament, MedalsBy::Country), c.countries);
}

// With the lower id winning every bout, lines 1..8 place 1 (gold), 5 (silver) and, with
// repechage, the ladder winners 2 and 6; with one bronze bout the semi-final losers 3 and 7
// meet and 3 takes it.
INSTANTIATE_TEST_SUITE_P(
    Medals, MedalTableTest,
    ::testing::Values(
        MedalCase{"TwoBronzesFromRepechage",
                  {{Format::Repechage,
                    {{1, "Alpha", "hun"}, {2, "Beta", "HUN"}, {3, "Alpha", "HUN"}, {4, "Alpha", "GER"},
                     {5, "Beta", "GER"}, {6, "", "AUT"}, {7, "Gamma", "AUT"}, {8, "Gamma", ""}}}},
                  {{"Alpha", 1, 0, 0}, {"Beta", 0, 1, 1}, {"", 0, 0, 1}},
                  {{"HUN", 1, 0, 1}, {"GER", 0, 1, 0}, {"AUT", 0, 0, 1}}},
        MedalCase{"OneBronzePoolAndUnfinished",
                  {{Format::OneBronze,
                    {{11, "X", " ger "}, {12, "X", ""}, {13, "Y", ""}, {14, "Z", ""}, {15, "Y", ""}, {16, "Z", ""},
                     {17, "Q", ""}, {18, "Q", ""}}},
                   // A pool: 21 wins all, then 22, 23; the fourth takes no medal.
                   {Format::RoundRobin, {{21, "Y", "GER"}, {22, "X", ""}, {23, "Z", ""}, {24, "Z", ""}}},
                   // Not fought to the end, and not drawn at all: no medals.
                   {Format::Final, {{31, "Q", "ITA"}, {32, "Q", "ITA"}}, false},
                   {Format::Final, {{33, "Q", "ITA"}, {34, "Q", "ITA"}}, false, false}},
                  {{"Y", 1, 1, 1}, {"X", 1, 1, 0}, {"Z", 0, 0, 1}},
                  {{"GER", 2, 0, 0}, {"", 0, 2, 2}}},
        MedalCase{"TiesBySilverBronzeThenName",
                  {{Format::Final, {{41, "Beta", ""}, {42, "Alpha", ""}}},
                   {Format::Final, {{43, "Alpha", ""}, {44, "Beta", ""}}},
                   {Format::Final, {{45, "gamma", ""}, {46, "Delta", ""}}},
                   {Format::Walkover, {{47, "Delta", ""}}},
                   {Format::OneBronze,
                    {{51, "epsilon", ""}, {52, "e", ""}, {53, "epsilon", ""}, {54, "e", ""}}}},
                  // Four clubs level on gold and silver go by name whatever its case; the
                  // bronze bout of four lines is fought by the semi-final losers 52 and 54.
                  {{"Alpha", 1, 1, 0}, {"Beta", 1, 1, 0}, {"Delta", 1, 1, 0}, {"epsilon", 1, 1, 0},
                   {"gamma", 1, 0, 0}, {"e", 0, 0, 1}},
                  {{"", 5, 4, 1}}},
        MedalCase{"NothingEnded", {{Format::RoundRobin, {{61, "A", "HUN"}, {62, "B", "HUN"}, {63, "C", "HUN"}}, false}}, {}, {}}));

} // namespace
