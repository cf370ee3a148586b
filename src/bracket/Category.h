#pragma once
// Who enters a category and how the category is fought. Plain data, no storage: the tournament's
// tables keep these as rows.

#include <string>

namespace pelmar::bracket {

// Entry ids are the storage's row ids: positive. 0 stands for a bye wherever a line is drawn.
struct Entry {
    int id = 0;
    std::string name;
    std::string club;    // empty: no club, kept apart from nobody
    std::string country; // country code; empty as above
    int seed = 0;        // 0: not seeded, else 1..8
};

enum class Format {
    Walkover,    // one entry: the winner, without a bout
    Final,       // two entries: one bout
    BestOfThree, // two entries: the first to win two bouts
    RoundRobin,  // a pool: everyone meets everyone
    Repechage,   // elimination, the finalists' victims fight for two bronzes
    OneBronze,   // elimination, the semi-final losers fight for one bronze
};

// What the category asks for; chooseFormat() turns it into the format for the entries there are.
struct FormatChoice {
    Format preferred = Format::Repechage; // Repechage, OneBronze or RoundRobin
    bool poolWhenSmall = true;            // 3..5 entries fight a pool whatever is preferred
    bool bestOfThree = false;             // two entries fight the best of three
};

inline constexpr int SmallPoolLimit = 5;

inline Format chooseFormat(int entries, const FormatChoice &choice)
{
    if (entries <= 1)
        return Format::Walkover;
    if (entries == 2)
        return choice.bestOfThree ? Format::BestOfThree : Format::Final;
    if (entries <= SmallPoolLimit && choice.poolWhenSmall)
        return Format::RoundRobin;
    return choice.preferred;
}

inline bool isElimination(Format format)
{
    return format == Format::Repechage || format == Format::OneBronze;
}

} // namespace pelmar::bracket
