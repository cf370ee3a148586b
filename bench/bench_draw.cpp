// A national championship on the tournament's rules alone: 1,000 entries in 60 categories (from
// a lone entry to sixty-odd, clubs and countries shared, the best seeded), every category drawn,
// then every category played out bout by bout at random with the call order asked before each
// bout. Prints the time of the whole draw (goal: <= 1 s) and the time per decision (the decision
// with everything it fills, and the call order over the categories of its tatami).
//
// Usage: bench_draw [seed]

#include "bracket/Bracket.h"
#include "bracket/DrawRandom.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pelmar::bracket;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Entries = 1000;
constexpr int Categories = 60;
constexpr int Tatami = 8;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Category {
    std::vector<Entry> entries;
    Format format = Format::Walkover;
};

std::vector<Category> championship(DrawRandom &random)
{
    // Sizes around the mean, a few lone entries and small pools among them, summing to Entries.
    std::vector<int> sizes(Categories);
    int total = 0;
    for (int &size : sizes) {
        const int kind = int(random.below(10));
        size = kind == 0 ? 1 + int(random.below(2)) : kind < 3 ? 3 + int(random.below(3)) : 6 + int(random.below(40));
        total += size;
    }
    for (int i = 0; total != Entries; i = (i + 1) % Categories) {
        const int step = total < Entries ? 1 : -1;
        if (sizes[i] + step >= 6) {
            sizes[i] += step;
            total += step;
        }
    }
    std::vector<Category> categories;
    int id = 0;
    for (int size : sizes) {
        Category c;
        for (int i = 0; i < size; ++i) {
            Entry e;
            e.id = ++id;
            e.name = "Entry " + std::to_string(id);
            e.club = "Club " + std::to_string(random.below(150));
            e.country = "C" + std::to_string(random.below(12));
            e.seed = i < 8 && size >= 8 ? i + 1 : 0;
            c.entries.push_back(e);
        }
        c.format = chooseFormat(size, FormatChoice{random.below(3) ? Format::Repechage : Format::OneBronze, true,
                                                  random.below(2) == 0});
        categories.push_back(c);
    }
    return categories;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20261214;
    DrawRandom random(seed);
    const std::vector<Category> categories = championship(random);
    std::printf("bench_draw: %d entries in %d categories on %d tatami, seed %llu\n", Entries, Categories, Tatami,
                static_cast<unsigned long long>(seed));

    auto start = Clock::now();
    std::vector<Draw> draws;
    for (std::size_t i = 0; i < categories.size(); ++i)
        draws.push_back(makeDraw(categories[i].entries, categories[i].format, seed + i));
    const double drawMs = msSince(start);
    int clashes = 0;
    for (const Draw &d : draws)
        clashes += int(d.clashes.size());

    std::vector<Bracket> brackets;
    for (const Draw &d : draws)
        brackets.emplace_back(d);
    // The categories share the tatami in turn; each tatami calls its categories in order.
    std::vector<std::vector<int>> onTatami(Tatami);
    for (int i = 0; i < Categories; ++i)
        onTatami[i % Tatami].push_back(i);

    std::vector<double> decisionUs;
    int walkovers = 0, corrections = 0;
    for (const std::vector<int> &mine : onTatami) {
        std::vector<int> justFought;
        for (;;) {
            std::vector<const Bracket *> list;
            for (int c : mine)
                list.push_back(&brackets[c]);
            const auto t0 = Clock::now();
            const std::vector<Call> calls = callOrder(list, justFought);
            if (calls.empty())
                break;
            Bracket &bracket = brackets[mine[calls.front().category]];
            const BracketBout bout = *bracket.bout(calls.front().bout);
            Result result{Outcome::Win, random.below(2) ? bout.entryA : bout.entryB,
                          {int(random.below(8)), int(random.below(8))}, {int(random.below(3)), int(random.below(3))}};
            if (random.below(25) == 0) {
                result.outcome = Outcome::Walkover;
                ++walkovers;
            } else if (bout.stage == Stage::Pool && random.below(6) == 0) {
                result = Result{Outcome::Draw, 0, {2, 2}, {}};
            }
            if (bracket.decide(bout.number, result) != Refusal::None) {
                std::printf("refused: bout %d\n", bout.number);
                return 1;
            }
            if (bout.stage != Stage::Pool && random.below(50) == 0) {
                result.winner = result.winner == bout.entryA ? bout.entryB : bout.entryA;
                corrections += bracket.correct(bout.number, result, 0, "recount") == Refusal::None;
            }
            decisionUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            justFought = {bout.entryA, bout.entryB};
        }
    }
    int placed = 0, ended = 0;
    for (const Bracket &b : brackets) {
        ended += b.ended();
        placed += int(b.placings().size());
    }
    std::sort(decisionUs.begin(), decisionUs.end());
    double sum = 0;
    for (double us : decisionUs)
        sum += us;
    std::printf("draw: %.2f ms for all %d categories (goal <= 1000 ms), %d clashes listed\n", drawMs, Categories,
                clashes);
    std::printf("decisions: %zu (%d walkovers, %d corrections), per decision with its call order: mean %.1f us, "
                "median %.1f us, worst %.1f us\n",
                decisionUs.size(), walkovers, corrections, sum / double(decisionUs.size()),
                decisionUs[decisionUs.size() / 2], decisionUs.back());
    std::printf("ended: %d of %d categories, %d placings\n", ended, Categories, placed);
    return ended == Categories ? 0 : 1;
}
