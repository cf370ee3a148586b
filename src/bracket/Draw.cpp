#include "bracket/Draw.h"

#include "bracket/DrawRandom.h"

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <tuple>

namespace pelmar::bracket {

int bracketSize(int entries)
{
    return entries <= 1 ? 1 : int(std::bit_ceil(unsigned(entries)));
}

int seedPlaces(int entries)
{
    return std::min(entries > 32 ? 8 : 4, bracketSize(entries));
}

namespace {

// A range of lines [lo, lo + size) of the bracket.
struct Section {
    int lo, size;
    bool topHalf(int lines) const { return lo < lines / 2; }
    // A seed stands at the outer edge of its section: the top in the top half, the bottom in the
    // bottom half, as a bracket sheet is drawn.
    int seedLine(int lines) const { return topHalf(lines) ? lo : lo + size - 1; }
};

// Lines of the quarter rule: a quarter of the bracket, never less than one first-round bout.
int quarterSize(int lines)
{
    return std::max(lines / 4, 2);
}

class EliminationDraw {
public:
    EliminationDraw(const std::vector<Entry> &entries, DrawRandom &random)
        : entries_(entries), random_(random), size_(bracketSize(int(entries.size()))),
          lines_(size_, Unset)
    {
        std::map<std::string, int> clubs, countries;
        for (const Entry &e : entries_) {
            clubOf_.push_back(e.club.empty() ? -1 : clubs.try_emplace(e.club, int(clubs.size())).first->second);
            countryOf_.push_back(e.country.empty() ? -1
                                                   : countries.try_emplace(e.country, int(countries.size())).first->second);
        }
    }

    std::vector<int> make(std::vector<DrawClash> *clashes)
    {
        placeSeeds();
        placeByes();
        placeOthers();
        separate();
        *clashes = listClashes();
        std::vector<int> ids(size_);
        for (int i = 0; i < size_; ++i)
            ids[i] = lines_[i] == ByeLine ? Bye : entries_[lines_[i]].id;
        return ids;
    }

private:
    static constexpr int Unset = -1;
    static constexpr int ByeLine = -2;

    void placeSeeds()
    {
        std::vector<int> seeded;
        for (int i = 0; i < int(entries_.size()); ++i)
            if (entries_[i].seed > 0)
                seeded.push_back(i);
        // Seed numbers given twice keep the order of the entries.
        std::stable_sort(seeded.begin(), seeded.end(),
                         [&](int a, int b) { return entries_[a].seed < entries_[b].seed; });
        seeded.resize(std::min<int>(int(seeded.size()), seedPlaces(int(entries_.size()))));
        if (seeded.empty())
            return;

        std::vector<Section> places;
        places.push_back({0, size_});        // 1: top
        places.push_back({0, size_});        // 2: bottom
        if (size_ >= 4) {
            std::vector<Section> quarters = {{size_ / 4, size_ / 4}, {size_ / 2, size_ / 4}};
            // Four lines are the semi-finals: 1 meets 4 and 2 meets 3, leaving 1's line free
            // for a bye.
            if (size_ == 4)
                std::swap(quarters[0], quarters[1]);
            else
                random_.shuffle(quarters);
            places.insert(places.end(), quarters.begin(), quarters.end());
        }
        if (size_ >= 8) {
            // 5 and 6 in opposite halves, as 7 and 8, so that their byes keep the halves level.
            const int e = size_ / 8;
            std::vector<Section> top = {{e, e}, {3 * e, e}}, bottom = {{4 * e, e}, {6 * e, e}};
            random_.shuffle(top);
            random_.shuffle(bottom);
            if (random_.below(2))
                std::swap(top, bottom);
            places.insert(places.end(), {top[0], bottom[0], top[1], bottom[1]});
        }
        for (int rank = 0; rank < int(seeded.size()); ++rank) {
            const int line = rank == 0 ? 0 : rank == 1 ? size_ - 1 : places[rank].seedLine(size_);
            lines_[line] = seeded[rank];
            seedLines_.push_back(line);
        }
    }

    void placeByes()
    {
        int byes = size_ - int(entries_.size());
        for (int line : seedLines_) {
            if (byes == 0)
                break;
            if (lines_[line ^ 1] != Unset)
                continue; // two seeds in a pair: only four lines
            lines_[line ^ 1] = ByeLine;
            --byes;
        }
        for (; byes > 0; --byes) {
            // Down the halves, quarters, ...: always into the side with fewer byes, so that no
            // section ends up with more than one bye over its neighbour.
            int lo = 0, size = size_;
            while (size > 2) {
                const int half = size / 2;
                const int left = countByes(lo, half), right = countByes(lo + half, half);
                const bool leftFree = hasFreePair(lo, half), rightFree = hasFreePair(lo + half, half);
                bool goLeft;
                if (!leftFree || !rightFree)
                    goLeft = leftFree;
                else if (left != right)
                    goLeft = left < right;
                else
                    goLeft = random_.below(2) == 0;
                if (!goLeft)
                    lo += half;
                size = half;
            }
            lines_[lo + 1] = ByeLine;
        }
    }

    int countByes(int lo, int size) const
    {
        return int(std::count(lines_.begin() + lo, lines_.begin() + lo + size, ByeLine));
    }

    bool hasFreePair(int lo, int size) const
    {
        for (int line = lo; line < lo + size; line += 2)
            if (lines_[line] == Unset && lines_[line + 1] == Unset)
                return true;
        return false;
    }

    int countAlike(int lo, int size, const std::string Entry::*field, const std::string &value) const
    {
        if (value.empty())
            return 0;
        int n = 0;
        for (int line = lo; line < lo + size; ++line)
            if (lines_[line] >= 0 && entries_[lines_[line]].*field == value)
                ++n;
        return n;
    }

    int countFree(int lo, int size) const
    {
        return int(std::count(lines_.begin() + lo, lines_.begin() + lo + size, Unset));
    }

    void placeOthers()
    {
        std::vector<int> others;
        for (int i = 0; i < int(entries_.size()); ++i)
            if (std::find(lines_.begin(), lines_.end(), i) == lines_.end())
                others.push_back(i);
        random_.shuffle(others);
        // The biggest clubs first, then the biggest countries, while the lines still leave room
        // to spread them; a club's entries one after another.
        std::map<int, int> clubSize, countrySize, clubTurn;
        for (int i : others) {
            ++clubSize[clubOf_[i]];
            ++countrySize[countryOf_[i]];
            clubTurn.try_emplace(clubOf_[i], int(clubTurn.size()));
        }
        const auto rank = [&](int i) {
            return std::tuple(clubOf_[i] < 0 ? 0 : -clubSize[clubOf_[i]],
                              countryOf_[i] < 0 ? 0 : -countrySize[countryOf_[i]], clubTurn[clubOf_[i]]);
        };
        std::stable_sort(others.begin(), others.end(), [&](int a, int b) { return rank(a) < rank(b); });
        for (int i : others) {
            const Entry &e = entries_[i];
            int lo = 0, size = size_;
            while (size > 1) {
                const int half = size / 2;
                const bool leftFree = countFree(lo, half) > 0, rightFree = countFree(lo + half, half) > 0;
                bool goLeft;
                if (!leftFree || !rightFree) {
                    goLeft = leftFree;
                } else {
                    const auto key = [&](int from) {
                        return std::tuple(countAlike(from, half, &Entry::club, e.club),
                                          countAlike(from, half, &Entry::country, e.country),
                                          -countFree(from, half));
                    };
                    const auto l = key(lo), r = key(lo + half);
                    goLeft = l != r ? l < r : random_.below(2) == 0;
                }
                if (!goLeft)
                    lo += half;
                size = half;
            }
            lines_[lo] = i;
        }
    }

    // What two lines' entries cost standing where they stand: a shared first-round bout far
    // more than a shared quarter, a club more than a country.
    long long weight(int lineA, int a, int lineB, int b) const
    {
        if (a < 0 || b < 0)
            return 0;
        const bool pair = lineA / 2 == lineB / 2;
        long long w = 0;
        if (clubOf_[a] >= 0 && clubOf_[a] == clubOf_[b])
            w += pair ? 1'000'000 : 100;
        if (countryOf_[a] >= 0 && countryOf_[a] == countryOf_[b])
            w += pair ? 10'000 : 1;
        return w;
    }

    // Only the entries of the same quarter count: farther apart costs nothing.
    long long cost(int line, int entry, int skip) const
    {
        const int quarter = quarterSize(size_), lo = line / quarter * quarter;
        long long c = 0;
        for (int other = lo; other < std::min(lo + quarter, size_); ++other)
            if (other != line && other != skip)
                c += weight(line, entry, other, lines_[other]);
        return c;
    }

    // The greedy placing can leave clashes another order would avoid: swap unseeded entries
    // while a swap lowers the cost.
    void separate()
    {
        std::vector<int> movable;
        for (int line = 0; line < size_; ++line)
            if (lines_[line] >= 0 && std::find(seedLines_.begin(), seedLines_.end(), line) == seedLines_.end())
                movable.push_back(line);
        for (int pass = 0; pass < 20; ++pass) {
            bool better = false;
            for (int i : movable) {
                if (cost(i, lines_[i], -1) == 0)
                    continue;
                for (int j : movable) {
                    if (i == j)
                        continue;
                    const int a = lines_[i], b = lines_[j];
                    const long long before = cost(i, a, j) + cost(j, b, i);
                    const long long after = cost(i, b, j) + cost(j, a, i);
                    if (after < before) {
                        std::swap(lines_[i], lines_[j]);
                        better = true;
                    }
                }
            }
            if (!better)
                break;
        }
    }

    std::vector<DrawClash> listClashes() const
    {
        std::vector<DrawClash> clashes;
        const auto list = [&](Apart where, int groupSize, Shared what, const std::string Entry::*field) {
            for (int lo = 0; lo + groupSize <= size_; lo += groupSize) {
                std::map<std::string, std::vector<int>> together;
                for (int line = lo; line < lo + groupSize; ++line)
                    if (lines_[line] >= 0 && !(entries_[lines_[line]].*field).empty())
                        together[entries_[lines_[line]].*field].push_back(entries_[lines_[line]].id);
                for (auto &[name, ids] : together)
                    if (ids.size() > 1)
                        clashes.push_back({where, what, name, ids});
            }
        };
        list(Apart::FirstBout, 2, Shared::Club, &Entry::club);
        list(Apart::FirstBout, 2, Shared::Country, &Entry::country);
        if (size_ >= 8) {
            list(Apart::Quarter, quarterSize(size_), Shared::Club, &Entry::club);
            list(Apart::Quarter, quarterSize(size_), Shared::Country, &Entry::country);
        }
        return clashes;
    }

    const std::vector<Entry> &entries_;
    DrawRandom &random_;
    const int size_;
    std::vector<int> lines_; // entry index, Unset or ByeLine
    std::vector<int> seedLines_;
    std::vector<int> clubOf_, countryOf_; // by entry index; -1: none
};

} // namespace

Draw makeDraw(const std::vector<Entry> &entries, Format format, std::uint64_t seed)
{
    Draw draw;
    draw.seed = seed;
    draw.format = format;
    DrawRandom random(seed);
    if (isElimination(format) && !entries.empty()) {
        EliminationDraw elimination(entries, random);
        draw.lines = elimination.make(&draw.clashes);
    } else {
        for (const Entry &e : entries)
            draw.lines.push_back(e.id);
        random.shuffle(draw.lines);
    }
    return draw;
}

std::vector<std::pair<int, int>> poolOrder(int entries)
{
    // The circle: one position stands still, the others turn one place a round; an odd pool
    // has an empty position, whose partner rests that round.
    const int n = entries % 2 ? entries + 1 : entries;
    std::vector<int> circle(n);
    for (int i = 0; i < n; ++i)
        circle[i] = i;
    std::vector<std::pair<int, int>> rotation;
    for (int round = 0; round + 1 < n; ++round) {
        for (int i = 0; i < n / 2; ++i) {
            const int a = circle[i], b = circle[n - 1 - i];
            if (a < entries && b < entries)
                rotation.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
    }
    // Within the rotation's order, take next the first bout of two who did not just fight,
    // preferring those who have fought least.
    std::vector<int> fought(entries, 0);
    std::vector<std::pair<int, int>> order;
    std::pair<int, int> last{-1, -1};
    while (!rotation.empty()) {
        std::size_t best = 0;
        auto rank = [&](const std::pair<int, int> &p) {
            const bool again = p.first == last.first || p.first == last.second || p.second == last.first
                               || p.second == last.second;
            return std::pair(again, fought[p.first] + fought[p.second]);
        };
        for (std::size_t i = 1; i < rotation.size(); ++i)
            if (rank(rotation[i]) < rank(rotation[best]))
                best = i;
        last = rotation[best];
        ++fought[last.first];
        ++fought[last.second];
        order.push_back(last);
        rotation.erase(rotation.begin() + long(best));
    }
    return order;
}

} // namespace pelmar::bracket
