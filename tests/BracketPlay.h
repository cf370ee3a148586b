#pragma once
// Helpers of the bracket tests: a bracket from hand-written lines, and playing every ready bout
// by a rule until nothing is ready.

#include "bracket/Bracket.h"

#include <functional>
#include <tuple>
#include <vector>

namespace pelmar::bracket::test {

inline Bracket fromLines(Format format, std::vector<int> lines)
{
    Draw draw;
    draw.format = format;
    draw.lines = std::move(lines);
    return Bracket(draw);
}

// A fought bout as the tests compare them: its stage and its two contestants, lower id first.
using Fought = std::tuple<Stage, int, int>;

// Decides the first ready bout with `rule` until no bout is ready; returns the bouts fought
// (a bout decided without a bout is not fought).
inline std::vector<Fought> playOut(Bracket &bracket, const std::function<Result(const BracketBout &)> &rule)
{
    std::vector<Fought> fought;
    for (;;) {
        const BracketBout *next = nullptr;
        for (const BracketBout &b : bracket.bouts())
            if (b.state == BoutState::Ready) {
                next = &b;
                break;
            }
        if (!next)
            return fought;
        const BracketBout bout = *next;
        if (bracket.decide(bout.number, rule(bout)) != Refusal::None)
            return fought;
        fought.emplace_back(bout.stage, std::min(bout.entryA, bout.entryB), std::max(bout.entryA, bout.entryB));
    }
}

inline Result lowerIdWins(const BracketBout &b)
{
    return Result{Outcome::Win, std::min(b.entryA, b.entryB), {}, {}};
}

} // namespace pelmar::bracket::test
