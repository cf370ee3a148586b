#pragma once
// The draw of one category: where each entry stands (the lines of an elimination bracket, the
// order of a pool), made from a 64-bit seed and nothing else, so that the same entries and the
// same seed give the same draw again.
//
// Elimination: the bracket has the next power of two of lines; line 2i meets line 2i+1 in the
// first round. Seeds (4; 8 with more than 32 entries) stand apart: 1 and 2 in opposite halves,
// 3 and 4 in the other two quarters, 5 to 8 in the eighths the first four left. Byes go first
// to the seeds, in seed order, then spread so that the halves, the quarters and so on down each
// have as many as the other side or one more. Entries of one club, then of one country, are kept
// out of the same first-round bout, then out of the same quarter, as far as the lines allow;
// what could not be kept apart is listed as data for the console to word.

#include "bracket/Category.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelmar::bracket {

inline constexpr int Bye = 0;

enum class Apart { FirstBout, Quarter };
enum class Shared { Club, Country };

// Entries of one club (or country) that stand together after the draw.
struct DrawClash {
    Apart where = Apart::FirstBout;
    Shared what = Shared::Club;
    std::string name;        // the club or the country
    std::vector<int> entries; // in line order
    bool operator==(const DrawClash &) const = default;
};

struct Draw {
    std::uint64_t seed = 0;
    Format format = Format::Walkover;
    // Entry ids. Elimination: one per line, Bye for a bye. Otherwise: the entries in drawn order
    // (a pool's positions, the final's first and second side).
    std::vector<int> lines;
    std::vector<DrawClash> clashes;
};

// The number of lines for an elimination of `entries`.
int bracketSize(int entries);
// How many seeds are honoured among `entries`.
int seedPlaces(int entries);

Draw makeDraw(const std::vector<Entry> &entries, Format format, std::uint64_t seed);

// A pool's bout order, as pairs of positions (indices into Draw::lines): everyone meets everyone
// once, and nobody fights two bouts in a row when it can be avoided.
std::vector<std::pair<int, int>> poolOrder(int entries);

} // namespace pelmar::bracket
