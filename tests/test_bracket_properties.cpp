// The draw and the bracket over many seeds and every size from 1 to 128: everyone placed once,
// seeds and byes spread as promised, clubs kept apart whenever the lines allow and what could not
// be reported, the same seed giving the same draw, and every format played out to valid placings
// with nobody fighting once out.

#include "BracketPlay.h"

#include "bracket/DrawRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace pelmar::bracket;
using namespace pelmar::bracket::test;

namespace {

// Checks the draw and the bracket by rules that must hold for any outcome, not against stored
// results. Numbered entries go through makeDraw, and the tests read the resulting lines directly
// or compare the draw's clash list with one worked out separately. playRandomly goes further: it
// decides ready bouts in random order, keeps its own tally of losses, and finally replays the
// bracket's records on a second bracket. Ids run from 1 without gaps, so entry i sits at index i -
// 1, which the clash search relies on.
std::vector<Entry> entries(int n)
{
    std::vector<Entry> list;
    for (int i = 1; i <= n; ++i)
        list.push_back(Entry{i, "entry " + std::to_string(i), {}, {}, 0});
    return list;
}

int byesIn(const std::vector<int> &lines, int lo, int size)
{
    return int(std::count(lines.begin() + lo, lines.begin() + lo + size, Bye));
}

TEST(BracketDrawProperties, EveryonePlacedOnceSeedsAndByesApart)
{
    for (int n = 1; n <= 128; ++n) {
        std::vector<Entry> list = entries(n);
        DrawRandom pick(std::uint64_t(n) * 7919);
        // Eight seeds given to scattered entries; clubs so that the separation has work to do.
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = i;
        pick.shuffle(order);
        for (int s = 0; s < std::min(n, 8); ++s)
            list[order[s]].seed = s + 1;
        for (Entry &e : list)
            e.club = "club " + std::to_string(pick.below(std::max(2, n / 3)));
        const int size = bracketSize(n);
        // Only this many seeds are held to a place below: no more than seedPlaces gives for n, and
        // no more than were handed out.
        const int seeds = std::min(seedPlaces(n), std::min(n, 8));
        std::set<std::vector<int>> different;
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE(testing::Message() << n << " entries, seed " << seed);
            const Draw draw = makeDraw(list, Format::Repechage, seed);
            ASSERT_EQ(int(draw.lines.size()), size);
            std::vector<int> ids = draw.lines;
            std::sort(ids.begin(), ids.end());
            // Bye sorts before id 1, so five entries on eight lines must read as three byes, then
            // 1 to 5. A lost or doubled entry breaks the match.
            std::vector<int> expected(size - n, Bye);
            for (int i = 1; i <= n; ++i)
                expected.push_back(i);
            ASSERT_EQ(ids, expected);

            const auto lineOf = [&](int seedNumber) {
                const int id = list[order[seedNumber - 1]].id;
                return int(std::find(draw.lines.begin(), draw.lines.end(), id) - draw.lines.begin());
            };
            if (seeds >= 2) {
                EXPECT_LT(lineOf(1), size / 2);
                EXPECT_GE(lineOf(2), size / 2);
            }
            const auto apart = [&](int count, int sections) {
                std::set<int> seen;
                for (int s = 1; s <= count; ++s)
                    seen.insert(lineOf(s) / (size / sections));
                EXPECT_EQ(int(seen.size()), count) << "seeds 1.." << count << " over " << sections;
            };
            if (seeds >= 4)
                apart(4, 4);
            if (seeds >= 8)
                apart(8, 8);
            // Byes: first to the seeds, in seed order; never two meeting; every section level.
            for (int s = 1; s <= std::min(seeds, size - n); ++s)
                EXPECT_EQ(draw.lines[lineOf(s) ^ 1], Bye) << "seed " << s;
            // Doubles the section from a pair up to the whole draw and compares its two halves.
            // Three byes on 16 lines must split 2 and 1, and the half with two must have one in
            // each of its quarters.
            for (int width = 2; width <= size; width *= 2)
                for (int lo = 0; lo < size; lo += width) {
                    // A pair needs its own check: two byes facing each other would count 1 and 1
                    // and pass as balanced.
                    if (width == 2) {
                        EXPECT_LE(byesIn(draw.lines, lo, 2), 1) << "line " << lo;
                        continue;
                    }
                    EXPECT_LE(std::abs(byesIn(draw.lines, lo, width / 2) - byesIn(draw.lines, lo + width / 2, width / 2)), 1)
                        << "section of " << width << " at " << lo;
                }

            const Draw again = makeDraw(list, Format::Repechage, seed);
            EXPECT_EQ(again.lines, draw.lines);
            EXPECT_EQ(again.clashes, draw.clashes);
            different.insert(draw.lines);
        }
        if (n > 4) // up to four, the eight seeds leave nothing to chance
            EXPECT_GT(different.size(), 1u) << n << ": the seed changes nothing";
    }
}

// What stands together on the lines, worked out here on its own to hold the draw's list to.
std::vector<DrawClash> together(const Draw &draw, const std::vector<Entry> &list)
{
    std::vector<DrawClash> found;
    const int size = int(draw.lines.size());
    // Cuts the lines into sections of the given width and gathers ids by name within each, in line
    // order. Three entries sharing a name in one section make one clash with three ids.
    const auto group = [&](Apart where, int width, Shared what) {
        for (int lo = 0; lo < size; lo += width) {
            std::map<std::string, std::vector<int>> names;
            for (int line = lo; line < lo + width; ++line) {
                // A bye has no entry, so it must be skipped before the value serves as an index.
                if (draw.lines[line] == Bye)
                    continue;
                const Entry &e = list[draw.lines[line] - 1];
                const std::string &name = what == Shared::Club ? e.club : e.country;
                if (!name.empty())
                    names[name].push_back(e.id);
            }
            for (const auto &[name, ids] : names)
                if (ids.size() > 1)
                    found.push_back({where, what, name, ids});
        }
    };
    for (Shared what : {Shared::Club, Shared::Country})
        group(Apart::FirstBout, 2, what);
    // On four lines a quarter is a single line, where nothing can clash; on two its width would be
    // 0 and the loop in group would never advance. On exactly eight lines a quarter is one first
    // bout, so the same pair is listed under both.
    if (size >= 8)
        for (Shared what : {Shared::Club, Shared::Country})
            group(Apart::Quarter, size / 4, what);
    return found;
}

// Brings two clash lists into one order, so it does not matter in which order the clashes were
// found. The ids inside a clash are not reordered.
std::vector<DrawClash> sorted(std::vector<DrawClash> clashes)
{
    std::sort(clashes.begin(), clashes.end(), [](const DrawClash &a, const DrawClash &b) {
        return std::tie(a.where, a.what, a.name, a.entries) < std::tie(b.where, b.what, b.name, b.entries);
    });
    return clashes;
}

TEST(BracketDrawProperties, ClubsAndCountriesApartWheneverPossible)
{
    for (Shared what : {Shared::Club, Shared::Country})
        for (int n = 2; n <= 128; ++n) {
            // At most one of a kind per quarter's worth of entries (per first-round bout in the
            // smallest brackets), shuffled over the entries: a draw without a clash exists.
            const int kinds = n <= 4 ? std::max(2, (n + 1) / 2) : (n + 3) / 4;
            std::vector<Entry> list = entries(n);
            DrawRandom pick{std::uint64_t(n)};
            std::vector<int> kind(n);
            // Dealing in turn keeps the groups even: nine entries get three kinds of three, and no
            // kind ever has more than four.
            for (int i = 0; i < n; ++i)
                kind[i] = i % kinds;
            pick.shuffle(kind);
            for (int i = 0; i < n; ++i)
                (what == Shared::Club ? list[i].club : list[i].country) = "k" + std::to_string(kind[i]);
            for (std::uint64_t seed = 100; seed < 104; ++seed) {
                const Draw draw = makeDraw(list, Format::OneBronze, seed);
                EXPECT_TRUE(draw.clashes.empty()) << n << " entries, seed " << seed << ": " << draw.clashes.size()
                                                  << " clashes";
                // The draw's list could be empty although entries do clash, so the lines
                // themselves are searched too.
                EXPECT_EQ(sorted(draw.clashes), sorted(together(draw, list)));
            }
        }
}

TEST(BracketDrawProperties, WhatCannotBeKeptApartIsReported)
{
    // The counts follow from having more members than places. Three on two first bouts must pair
    // up once, and four lines have no quarters to report. Five on the four bouts of eight lines
    // pair up once, counted as first bout and as quarter. Six among nine stand on 16 lines, so two
    // quarters hold two each, but no first bout has to.
    const struct {
        const char *name;
        std::vector<std::string> clubs;
        int firstBout, quarter; // clashes of club "A" that no draw avoids
    } cases[] = {
        {"three of one club on four lines", {"A", "A", "A", "B"}, 1, 0},
        {"five of one club on eight lines", {"A", "A", "A", "A", "A", "B", "C", "D"}, 1, 1},
        {"six of one club among nine", {"A", "A", "A", "A", "A", "A", "B", "C", "D"}, 0, 2},
    };
    for (const auto &c : cases)
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            SCOPED_TRACE(c.name);
            std::vector<Entry> list = entries(int(c.clubs.size()));
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i].club = c.clubs[i];
            const Draw draw = makeDraw(list, Format::Repechage, seed);
            EXPECT_EQ(sorted(draw.clashes), sorted(together(draw, list)));
            const auto count = [&](Apart where) {
                return std::count_if(draw.clashes.begin(), draw.clashes.end(),
                                     [&](const DrawClash &x) { return x.where == where && x.name == "A"; });
            };
            EXPECT_EQ(count(Apart::FirstBout), c.firstBout);
            EXPECT_EQ(count(Apart::Quarter), c.quarter);
        }
}

// Plays a category out at random (wins, walkovers, pool draws, a correction now and then) and
// holds it to the rules of its format.
void playRandomly(Format format, int n, std::uint64_t seed)
{
    SCOPED_TRACE(testing::Message() << "format " << int(format) << " with " << n << " entries, seed " << seed);
    Bracket bracket(makeDraw(entries(n), format, seed));
    DrawRandom random(seed ^ 0x5EED);
    struct Loss {
        Stage stage;
        int round, beatenBy;
    };
    std::map<int, std::vector<Loss>> lost;
    // The ready bouts are collected afresh each time, because a decision can make others ready. If
    // the bracket gets stuck, the loop still ends and the check of ended() fails.
    for (;;) {
        std::vector<const BracketBout *> ready;
        for (const BracketBout &b : bracket.bouts())
            if (b.state == BoutState::Ready)
                ready.push_back(&b);
        if (ready.empty())
            break;
        // A copy, because the bracket's own bout changes with start, decide and correct while its
        // state before them is still used here.
        const BracketBout bout = *ready[random.below(ready.size())];
        // Nobody fights once out: after a loss only a repechage bout (having lost to that
        // ladder's finalist) or the bronze bout (having lost a semi-final); after two, nothing.
        if (isElimination(format))
            for (int e : {bout.entryA, bout.entryB}) {
                if (lost[e].empty())
                    continue;
                ASSERT_EQ(lost[e].size(), 1u) << e << " fights after two losses";
                const Loss &loss = lost[e][0];
                ASSERT_EQ(loss.stage, Stage::Main) << e << " fights after losing a " << int(loss.stage) << " bout";
                if (format == Format::Repechage) {
                    ASSERT_EQ(bout.stage, Stage::Repechage) << e;
                    // The last bout in the list is the final. Ladder 0 takes those beaten by its
                    // entryA, the other ladder those beaten by entryB.
                    const BracketBout &final = bracket.bouts().back();
                    EXPECT_EQ(loss.beatenBy, bout.ladder == 0 ? final.entryA : final.entryB) << e;
                } else {
                    ASSERT_EQ(bout.stage, Stage::Bronze) << e;
                    EXPECT_EQ(loss.round, bout.round - 1) << e << " in the bronze bout without losing a semi-final";
                }
            }
        if (random.below(4) == 0)
            ASSERT_EQ(bracket.start(bout.number), Refusal::None);
        // The winner is drawn apart from the figures, so decide has to accept a winner whose
        // figures are lower. A braced list is evaluated from left to right, so the same seed gives
        // the same results on each run.
        Result result{Outcome::Win, random.below(2) ? bout.entryA : bout.entryB,
                      {int(random.below(8)), int(random.below(8))}, {int(random.below(4)), int(random.below(4))}};
        if (random.below(10) == 0)
            result.outcome = Outcome::Walkover;
        if (bout.stage == Stage::Pool && random.below(5) == 0)
            result = Result{Outcome::Draw, 0, {1, 1}, {}};
        ASSERT_EQ(bracket.decide(bout.number, result), Refusal::None);
        // Right after the decision nothing has gone on from it yet (pools are called out of
        // their order here, so only the knock-out bouts).
        if (random.below(20) == 0 && bout.stage != Stage::Pool) {
            result.winner = result.winner == bout.entryA ? bout.entryB : bout.entryA;
            ASSERT_EQ(bracket.correct(bout.number, result, 1, "recount"), Refusal::None);
        }
        // Read back after a possible correction, so that the loss goes to the entry that lost in
        // the end. A drawn bout adds no loss.
        const BracketBout &done = *bracket.bout(bout.number);
        if (done.loser() > 0)
            lost[done.loser()].push_back({done.stage, done.round, done.winner()});
    }
    ASSERT_TRUE(bracket.ended());

    std::vector<int> places, placed;
    for (const Placing &p : bracket.placings()) {
        places.push_back(p.place);
        placed.push_back(p.entry);
    }
    std::vector<int> expected;
    switch (format) {
    case Format::Walkover:
        expected = {1};
        break;
    case Format::Final:
    case Format::BestOfThree:
        expected = {1, 2};
        break;
    case Format::RoundRobin:
        for (int i = 1; i <= n; ++i)
            expected.push_back(i);
        break;
    case Format::Repechage:
    case Format::OneBronze:
        // Third place depends on the size. One entry gives {1}, two give {1, 2}, and one bronze
        // adds a single 3 from three entries on. With a repechage, four or more give {1, 2, 3, 3},
        // but three entries leave only one for third place.
        expected = {1, 2};
        if (n == 1)
            expected = {1};
        else if (format == Format::OneBronze && n >= 3)
            expected.push_back(3);
        else if (format == Format::Repechage && n >= 3)
            expected.insert(expected.end(), n == 3 ? 1 : 2, 3);
        break;
    }
    EXPECT_EQ(places, expected);
    std::sort(placed.begin(), placed.end());
    EXPECT_TRUE(std::adjacent_find(placed.begin(), placed.end()) == placed.end()) << "placed twice";
    EXPECT_TRUE(placed.empty() || (placed.front() >= 1 && placed.back() <= n));
    if (isElimination(format) && n >= 2)
        EXPECT_EQ(bracket.placings().front().entry, bracket.bouts().back().winner());

    // The records, applied in order to a fresh bracket of the same draw, must each be accepted and
    // lead to equal placings, so draw and records together are enough to restore the outcome.
    Bracket again(bracket.draw());
    for (const Record &r : bracket.records())
        ASSERT_EQ(again.apply(r), Refusal::None);
    EXPECT_EQ(again.placings(), bracket.placings());
}

TEST(BracketPlayProperties, EveryFormatPlaysOutToValidPlacings)
{
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        playRandomly(Format::Walkover, 1, seed);
        playRandomly(Format::Final, 2, seed);
        playRandomly(Format::BestOfThree, 2, seed);
        for (int n = 2; n <= 10; ++n)
            playRandomly(Format::RoundRobin, n, seed);
        for (int n = 1; n <= 128; ++n) {
            playRandomly(Format::Repechage, n, seed);
            playRandomly(Format::OneBronze, n, seed);
        }
    }
}

} // namespace
