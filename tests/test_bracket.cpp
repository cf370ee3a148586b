// The bracket by hand: who meets whom in each format, the repechage ladders, the placings,
// walkovers, corrections refused and allowed, the pool's tie-breaks and the call order.

#include "BracketPlay.h"

#include "bracket/DrawRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace pelmar::bracket;
using namespace pelmar::bracket::test;

namespace {

// Count and choice decide together: one entry is a walkover and two never get a ladder, whatever
// format was asked for. Three and five become a pool under the repechage choice, while six gets
// the repechage itself.
TEST(BracketFormat, ChosenForTheCount)
{
    const FormatChoice repechage{Format::Repechage, true, false};
    // With the pool switched off the asked-for format holds even for three and five entries, so
    // they stay an elimination bracket with byes.
    const FormatChoice bronzeNoPool{Format::OneBronze, false, false};
    // Asking for a round robin outright has no upper count here: nine entries still make a pool,
    // though two fight a best of three.
    const FormatChoice pool{Format::RoundRobin, true, true};
    const struct {
        int entries;
        FormatChoice choice;
        Format expected;
    } cases[] = {
        {1, repechage, Format::Walkover},   {2, repechage, Format::Final},
        {2, pool, Format::BestOfThree},     {3, repechage, Format::RoundRobin},
        {5, repechage, Format::RoundRobin}, {6, repechage, Format::Repechage},
        {3, bronzeNoPool, Format::OneBronze}, {5, bronzeNoPool, Format::OneBronze},
        {9, pool, Format::RoundRobin},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseFormat(c.entries, c.choice), c.expected) << c.entries;
}

TEST(BracketDrawRandom, IsTheReferenceSequenceAndUnbiasedBelow)
{
    // splitmix64's published first outputs from seed 0: the same on every machine.
    DrawRandom random(0);
    // Draws made from a stored seed can be repeated only while this sequence stays bit for bit the
    // same, so changing the generator changes existing draws.
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.next(), 0x06C45D188009454Full);

    // A bound of 1 is the edge case: the one permitted value is 0. The generator carries on from
    // the three outputs above with a fixed seed, so these counts are the same on every run and the
    // tolerance can't fail by chance.
    for (std::uint64_t bound : {1ull, 2ull, 3ull, 7ull, 100ull}) {
        std::map<std::uint64_t, int> seen;
        for (int i = 0; i < 7000; ++i)
            ++seen[random.below(bound)];
        // As many distinct values as the bound, all of them below it, means that none is missing.
        EXPECT_EQ(seen.size(), bound);
        for (const auto &[value, count] : seen) {
            EXPECT_LT(value, bound);
            // The margin is 35 percent of the expected count plus 3. For bound 7 that is 1000 give
            // or take 353; for bound 100 it is 70 give or take 27.5, where the spread is
            // relatively wider.
            EXPECT_NEAR(count, 7000.0 / double(bound), 7000.0 / double(bound) * 0.35 + 3) << bound;
        }
    }
}

// The first three cases seed everybody, which leaves the draw nothing to choose, so all eight
// random seeds must give the same lines. Seeds 1 and 2 stand at opposite ends and can meet only in
// the final.
TEST(BracketDraw, SeedsInTheSmallestBrackets)
{
    // Entry i is seed i (seeds 0: none); lines by seed, whatever the random seed.
    const struct {
        int entries, seeds;
        std::vector<int> lines;
    } cases[] = {
        {2, 2, {1, 2}},
        {3, 3, {1, Bye, 3, 2}}, // the bye to 1, 2 meets 3
        {4, 4, {1, 4, 3, 2}},
        {5, 2, {}}, // checked below: 1 top with a bye, 2 bottom with a bye
    };
    for (const auto &c : cases)
        for (std::uint64_t seed = 0; seed < 8; ++seed) {
            std::vector<Entry> list;
            // Entries past the seeded count get seed 0. With 5 entries and 2 seeds, entries 3, 4
            // and 5 are unseeded.
            for (int i = 1; i <= c.entries; ++i)
                list.push_back(Entry{i, {}, {}, {}, i <= c.seeds ? i : 0});
            const Draw draw = makeDraw(list, Format::OneBronze, seed);
            // An empty list marks the case with unseeded entries: their lines may change with the
            // random seed, so only the four fixed lines of the eight are compared.
            if (!c.lines.empty()) {
                EXPECT_EQ(draw.lines, c.lines) << c.entries << " entries, seed " << seed;
                continue;
            }
            EXPECT_EQ(draw.lines[0], 1);
            EXPECT_EQ(draw.lines[1], Bye);
            EXPECT_EQ(draw.lines[7], 2);
            EXPECT_EQ(draw.lines[6], Bye);
        }
}

// Who meets whom and the placings when the lower id always wins.
TEST(BracketFormats, WhoMeetsWhomAndPlacings)
{
    using S = Stage;
    // Lines are read in pairs from the top, and 0 is a bye. In "eight, repechage" 1 beats 2, 3 and
    // then 5 in the final, so the top ladder is 2 against 3; 5 beat 6 and 7, which makes the
    // bottom one. The two ladder winners, 2 and 6, share third place.
    const struct {
        const char *name;
        Format format;
        std::vector<int> lines;
        // Bouts settled by a bye are not listed. In "five, repechage without a ladder bout" each
        // finalist beat one opponent on the way, so 3 and 5 take bronze without fighting again.
        std::vector<Fought> fought; // in bout-number order
        // Place 3 appears twice when two bronzes are given. For sixteen, 1 beat 2, 3 and 5 before
        // the final, so 2 fights 3 and the winner then meets 5: the earliest victim climbs the
        // ladder.
        std::vector<Placing> placings;
    } cases[] = {
        {"one entry", Format::Walkover, {7}, {}, {{1, 7}}},
        {"two entries", Format::Final, {2, 1}, {{S::Final, 1, 2}}, {{1, 1}, {2, 2}}},
        {"three, one bronze", Format::OneBronze, {1, 0, 2, 3},
         {{S::Main, 2, 3}, {S::Final, 1, 2}},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"three, repechage", Format::Repechage, {1, 0, 2, 3},
         {{S::Main, 2, 3}, {S::Final, 1, 2}},
         {{1, 1}, {2, 2}, {3, 3}}}, // the top finalist beat nobody: no bronze there
        {"five, repechage without a ladder bout", Format::Repechage, {1, 0, 3, 4, 2, 0, 5, 0},
         {{S::Main, 3, 4}, {S::Main, 1, 3}, {S::Main, 2, 5}, {S::Final, 1, 2}},
         {{1, 1}, {2, 2}, {3, 3}, {3, 5}}},
        {"six, one bronze", Format::OneBronze, {1, 0, 3, 4, 5, 6, 2, 0},
         {{S::Main, 3, 4}, {S::Main, 5, 6}, {S::Main, 1, 3}, {S::Main, 2, 5}, {S::Bronze, 3, 5}, {S::Final, 1, 2}},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"eight, repechage", Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8},
         {{S::Main, 1, 2}, {S::Main, 3, 4}, {S::Main, 5, 6}, {S::Main, 7, 8}, {S::Main, 1, 3}, {S::Main, 5, 7},
          {S::Repechage, 2, 3}, {S::Repechage, 6, 7}, {S::Final, 1, 5}},
         {{1, 1}, {2, 5}, {3, 2}, {3, 6}}},
        {"eight, one bronze", Format::OneBronze, {1, 2, 3, 4, 5, 6, 7, 8},
         {{S::Main, 1, 2}, {S::Main, 3, 4}, {S::Main, 5, 6}, {S::Main, 7, 8}, {S::Main, 1, 3}, {S::Main, 5, 7},
          {S::Bronze, 3, 7}, {S::Final, 1, 5}},
         {{1, 1}, {2, 5}, {3, 3}}},
        {"nine, repechage over a bye", Format::Repechage, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 9},
         {{S::Main, 8, 9}, {S::Main, 1, 2}, {S::Main, 3, 4}, {S::Main, 5, 6}, {S::Main, 7, 8}, {S::Main, 1, 3},
          {S::Main, 5, 7}, {S::Repechage, 2, 3}, {S::Repechage, 6, 7}, {S::Final, 1, 5}},
         {{1, 1}, {2, 5}, {3, 2}, {3, 6}}},
        {"sixteen, repechage", Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {{S::Main, 1, 2}, {S::Main, 3, 4}, {S::Main, 5, 6}, {S::Main, 7, 8}, {S::Main, 9, 10}, {S::Main, 11, 12},
          {S::Main, 13, 14}, {S::Main, 15, 16}, {S::Main, 1, 3}, {S::Main, 5, 7}, {S::Main, 9, 11}, {S::Main, 13, 15},
          {S::Main, 1, 5}, {S::Main, 9, 13}, {S::Repechage, 2, 3}, {S::Repechage, 10, 11},
          {S::Repechage, 2, 5}, {S::Repechage, 10, 13}, {S::Final, 1, 9}},
         {{1, 1}, {2, 9}, {3, 2}, {3, 10}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bracket bracket = fromLines(c.format, c.lines);
        // No placings may show before the bouts are fought. The walkover is the exception, since
        // its single entry is placed at once.
        EXPECT_TRUE(bracket.placings().empty() || c.fought.empty());
        EXPECT_EQ(playOut(bracket, lowerIdWins), c.fought);
        EXPECT_TRUE(bracket.ended());
        EXPECT_EQ(bracket.placings(), c.placings);
    }
}

TEST(BracketFormats, LaddersAreKnownOnlyWithTheirFinalist)
{
    Bracket bracket = fromLines(Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8});
    // This leaves 1 as the top finalist, with victims 2 and 3, while bout 6 between 5 and 7 is
    // still open.
    for (int bout = 1; bout <= 5; ++bout) // the first round and the top semi-final
        ASSERT_EQ(bracket.decide(bout, lowerIdWins(*bracket.bout(bout))), Refusal::None);
    // Returns a copy of the first bout of that ladder, 0 for the top half and 1 for the bottom, so
    // it has to be called again after a decision to see the new contestants.
    const auto ladder = [&](int which) {
        for (const BracketBout &b : bracket.bouts())
            if (b.stage == Stage::Repechage && b.ladder == which)
                return b;
        return BracketBout{};
    };
    EXPECT_EQ(ladder(0).state, BoutState::Ready);
    EXPECT_EQ(std::pair(ladder(0).entryA, ladder(0).entryB), std::pair(2, 3));
    // The bottom ladder's bout already exists, but whose victims it takes depends on bout 6, so
    // both places stay unknown.
    EXPECT_EQ(ladder(1).state, BoutState::Waiting);
    EXPECT_EQ(std::pair(ladder(1).entryA, ladder(1).entryB), std::pair(NotKnown, NotKnown));
    // The bottom semi-final won by 7 puts 7's victims (8, then 5) on the ladder.
    ASSERT_EQ(bracket.decide(6, Result{Outcome::Win, 7, {}, {}}), Refusal::None);
    EXPECT_EQ(std::pair(ladder(1).entryA, ladder(1).entryB), std::pair(8, 5));
}

TEST(BracketFormats, BestOfThreeNeedsTheThirdBoutOnlyAfterASplit)
{
    const struct {
        // Winners in bout order. The list stops at two when the third bout is not to be fought,
        // because deciding that one would be refused or change the expected state.
        std::vector<int> winners;
        BoutState third;
        int champion;
    } cases[] = {{{1, 1}, BoutState::NotNeeded, 1}, {{2, 1, 2}, BoutState::Decided, 2}, {{1, 2, 1}, BoutState::Decided, 1}};
    for (const auto &c : cases) {
        Bracket bracket = fromLines(Format::BestOfThree, {1, 2});
        // The second bout does not open until the first has been decided.
        EXPECT_EQ(bracket.bout(2)->state, BoutState::Waiting);
        for (int i = 0; i < int(c.winners.size()); ++i)
            ASSERT_EQ(bracket.decide(i + 1, Result{Outcome::Win, c.winners[i], {}, {}}), Refusal::None);
        EXPECT_EQ(bracket.bout(3)->state, c.third);
        // The entries are 1 and 2, so 3 minus the champion gives the other one.
        EXPECT_EQ(bracket.placings(), (std::vector<Placing>{{1, c.champion}, {2, 3 - c.champion}}));
    }
}

TEST(BracketResults, WalkoverAndByesGoForwardWithoutABout)
{
    Bracket bracket = fromLines(Format::OneBronze, {1, 0, 2, 3});
    EXPECT_EQ(bracket.bout(1)->state, BoutState::Decided); // 1 against a bye
    EXPECT_EQ(bracket.bout(1)->result->outcome, Outcome::NoBout);
    EXPECT_EQ(bracket.bout(1)->winner(), 1);
    // The second argument is the entry that goes forward: 3 takes bout 2 and so meets 1 in the
    // final.
    ASSERT_EQ(bracket.walkover(2, 3), Refusal::None);
    EXPECT_EQ(bracket.bout(2)->result->outcome, Outcome::Walkover);
    const BracketBout &final = bracket.bouts().back();
    EXPECT_EQ(std::pair(final.entryA, final.entryB), std::pair(1, 3));
    const BracketBout &bronze = *bracket.bout(3);
    EXPECT_EQ(bronze.stage, Stage::Bronze);
    // Bout 1 had a bye and so no loser to send here; the loser of bout 2 gets third place with
    // nobody to fight.
    EXPECT_EQ(bronze.result->outcome, Outcome::NoBout); // 2 alone for third
    EXPECT_EQ(bronze.winner(), 2);
}

TEST(BracketResults, RefusesWhatTheBracketCannotTake)
{
    Bracket bracket = fromLines(Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(bracket.decide(1, Result{Outcome::Win, 1, {}, {}}), Refusal::None);
    // The calls run as the table is built, top to bottom, against one bracket in which only bout 1
    // is decided. Bout 2 has to remain open throughout, which it does because every attempt on it
    // is refused.
    const struct {
        const char *what;
        Refusal refusal;
        // Entry 3 does belong to bout 2, so the hand-given no-bout is turned down for its outcome
        // and not for its winner. Bout 5 is not ready because it still needs the winner of bout 2.
        Refusal expected;
    } cases[] = {
        {"a draw in elimination", bracket.decide(2, Result{Outcome::Draw, 0, {1, 1}, {}}), Refusal::DrawNotAllowed},
        {"a winner from elsewhere", bracket.decide(2, Result{Outcome::Win, 5, {}, {}}), Refusal::NotAContestant},
        {"a no-bout given by hand", bracket.decide(2, Result{Outcome::NoBout, 3, {}, {}}), Refusal::NotAContestant},
        {"a bout still waiting", bracket.decide(5, Result{Outcome::Win, 1, {}, {}}), Refusal::NotReady},
        {"deciding twice", bracket.decide(1, Result{Outcome::Win, 2, {}, {}}), Refusal::AlreadyDecided},
        {"starting a waiting bout", bracket.start(5), Refusal::NotReady},
        {"correcting an open bout", bracket.correct(2, Result{Outcome::Win, 3, {}, {}}, 0, "x"), Refusal::NotDecided},
        {"no such bout", bracket.decide(99, Result{Outcome::Win, 1, {}, {}}), Refusal::NoSuchBout},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.refusal, c.expected) << c.what;
    EXPECT_EQ(bracket.records().size(), 1u); // nothing refused was kept
}

TEST(BracketResults, CorrectionOnlyBeforeEitherContestantWentOn)
{
    // Eight lines, bouts 1-4 the first round, 5-6 the semi-finals, 7-8 the ladders, 9 the final.
    // Bout 1 (1 v 2) is corrected to 2 after what `then` did.
    const struct {
        const char *name;
        // Applied as records, the same way a saved bracket is replayed. Bout 5 holds the winners
        // of bouts 1 and 2, so starting it locks bout 1; bout 6 holds 5 and 7 and locks nothing
        // there.
        std::vector<Record> then;
        // A correction that keeps the winner and changes only the score is bound by the same rule
        // once the next bout has started.
        Result correction;
        Refusal expected;
    } cases[] = {
        {"nothing after", {}, {Outcome::Win, 2, {}, {}}, Refusal::None},
        {"the winner's next bout started", {{RecordKind::Started, 5, {}, 0, {}}}, {Outcome::Win, 2, {}, {}},
         Refusal::LaterBoutStarted},
        {"only the score, next bout started", {{RecordKind::Started, 5, {}, 0, {}}}, {Outcome::Win, 1, {6, 0}, {}},
         Refusal::LaterBoutStarted},
        {"the winner's next bout decided", {{RecordKind::Decided, 5, {Outcome::Win, 3, {}, {}}, 0, {}}},
         {Outcome::Win, 2, {}, {}}, Refusal::LaterBoutStarted},
        {"a bout of others started", {{RecordKind::Started, 6, {}, 0, {}}}, {Outcome::Win, 2, {}, {}}, Refusal::None},
        {"a draw", {}, {Outcome::Draw, 0, {}, {}}, Refusal::DrawNotAllowed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bracket bracket = fromLines(Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8});
        for (int bout = 1; bout <= 4; ++bout)
            ASSERT_EQ(bracket.decide(bout, lowerIdWins(*bracket.bout(bout)), 10 * bout), Refusal::None);
        for (const Record &r : c.then)
            ASSERT_EQ(bracket.apply(r), Refusal::None);
        // A copy, so the correction can't alter it. Index 4 is bout 5, as numbers start at 1.
        const auto before = bracket.bouts();
        EXPECT_EQ(bracket.correct(1, c.correction, 1000, "wrong flag"), c.expected);
        if (c.expected != Refusal::None) {
            EXPECT_EQ(bracket.bout(5)->entryA, before[4].entryA);
            continue;
        }
        EXPECT_EQ(bracket.bout(1)->winner(), 2);
        EXPECT_EQ(bracket.bout(5)->entryA, 2); // re-filled
        // An accepted correction is added at the end of the records with its reason; the first
        // decision on bout 1 is not overwritten.
        EXPECT_EQ(bracket.records().back(),
                  (Record{RecordKind::Corrected, 1, c.correction, 1000, "wrong flag"}));
    }
}

TEST(BracketResults, CorrectedSemiFinalRefillsTheLadders)
{
    // With the lower id winning the first round, bout 5 is 1 against 3 and bout 7 is the ladder of
    // whoever wins it.
    Bracket bracket = fromLines(Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 8});
    for (int bout = 1; bout <= 4; ++bout)
        ASSERT_EQ(bracket.decide(bout, lowerIdWins(*bracket.bout(bout))), Refusal::None);
    ASSERT_EQ(bracket.decide(5, Result{Outcome::Win, 1, {}, {}}), Refusal::None);
    EXPECT_EQ(std::pair(bracket.bout(7)->entryA, bracket.bout(7)->entryB), std::pair(2, 3));
    // Bout 7 has its contestants by now but has not started, so the correction may still replace
    // them. With 3 as finalist the victims are 4 from the first round and then 1 from the
    // semi-final.
    ASSERT_EQ(bracket.correct(5, Result{Outcome::Win, 3, {}, {}}, 5, "referees"), Refusal::None);
    EXPECT_EQ(std::pair(bracket.bout(7)->entryA, bracket.bout(7)->entryB), std::pair(4, 1));
    ASSERT_EQ(bracket.start(7), Refusal::None);
    // 1 is on the ladder now: the semi-final stays as it is.
    EXPECT_EQ(bracket.correct(5, Result{Outcome::Win, 1, {}, {}}, 6, "again"), Refusal::LaterBoutStarted);
}

TEST(BracketResults, ReplayingTheRecordsRebuildsTheBracket)
{
    // The bye sits in the bottom half. The top finalist therefore beats two opponents whatever the
    // random results are, and bout 7 is sure to have a loser for the correction below.
    Bracket bracket = fromLines(Format::Repechage, {1, 2, 3, 4, 5, 6, 7, 0});
    DrawRandom random(11);
    // Puts a start among the records, so the replay covers starts, decisions, walkovers and a
    // correction.
    ASSERT_EQ(bracket.start(1, 1), Refusal::None);
    // About one result in five is a walkover and either side may win. Scores are drawn separately
    // and need not agree with the winner.
    playOut(bracket, [&](const BracketBout &b) {
        return Result{random.below(5) ? Outcome::Win : Outcome::Walkover, random.below(2) ? b.entryA : b.entryB,
                      {int(random.below(9)), int(random.below(9))}, {int(random.below(3)), 0}};
    });
    // Turning a ladder bout round is possible even after the bracket has ended: with eight lines
    // it leads to no further bout, so nothing later has started.
    ASSERT_EQ(bracket.correct(7, Result{Outcome::Win, bracket.bout(7)->loser(), {}, {}}, 99, "recount"),
              Refusal::None);
    ASSERT_TRUE(bracket.ended());

    // Starts from the draw alone; everything else must come from the records, applied in their
    // original order.
    Bracket again(bracket.draw());
    for (const Record &r : bracket.records())
        ASSERT_EQ(again.apply(r), Refusal::None);
    EXPECT_EQ(again.records(), bracket.records());
    EXPECT_EQ(again.placings(), bracket.placings());
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(again.bouts().size(), bracket.bouts().size());
    for (std::size_t i = 0; i < bracket.bouts().size(); ++i) {
        const BracketBout &x = bracket.bouts()[i], &y = again.bouts()[i];
        EXPECT_EQ(std::tuple(x.entryA, x.entryB, x.state, x.result), std::tuple(y.entryA, y.entryB, y.state, y.result))
            << x.number;
    }
}

// A pool's table. Results by pair: {x, y, winner (0 = draw), x's score, y's score, x's penalties, y's}.
TEST(BracketPool, TieBreaks)
{
    struct Bout {
        int x, y, winner, sx, sy, px, py;
    };
    // The tie-breaks in order. In "two level" 2 scored 10 points and 1 only 2, yet 1 is first for
    // having won their bout. In "three level: points scored" each won once, so the 5, 3 and 1
    // points scored give 2, 1, 3. In "then the fewest penalties" each also scored 2, and penalties
    // of 0, 1 and 2 give 2, 3, 1.
    const struct {
        const char *name;
        std::vector<int> lines;
        std::vector<Bout> results;
        std::vector<int> order;
        // Empty when the table settles itself. Two entries level all through need one deciding
        // bout, three need all three pairs.
        std::vector<std::pair<int, int>> deciders; // the deciding bouts the pool asks for
    } cases[] = {
        {"points", {1, 2, 3}, {{1, 2, 1, 2, 0, 0, 0}, {1, 3, 1, 1, 0, 0, 0}, {2, 3, 2, 1, 0, 0, 0}}, {1, 2, 3}, {}},
        {"a draw is a point each", {1, 2, 3}, {{1, 2, 0, 1, 1, 0, 0}, {1, 3, 3, 0, 2, 0, 0}, {2, 3, 0, 0, 0, 0, 0}},
         {3, 2, 1}, {}},
        {"two level: the bout between them", {1, 2, 3, 4},
         {{1, 2, 1, 1, 0, 0, 0}, {1, 3, 1, 1, 0, 0, 0}, {2, 4, 2, 1, 0, 0, 0}, {3, 4, 3, 1, 0, 0, 0},
          {2, 3, 2, 9, 0, 0, 0}, {1, 4, 4, 0, 9, 0, 0}},
         {1, 2, 3, 4}, {}},
        {"three level: points scored", {1, 2, 3}, {{1, 2, 1, 3, 0, 0, 0}, {2, 3, 2, 5, 0, 0, 0}, {1, 3, 3, 0, 1, 0, 0}},
         {2, 1, 3}, {}},
        {"then the fewest penalties", {1, 2, 3},
         {{1, 2, 1, 2, 0, 2, 0}, {2, 3, 2, 2, 0, 0, 0}, {1, 3, 3, 0, 2, 0, 1}}, {2, 3, 1}, {}},
        {"two drawn and level: a decider", {1, 2, 3},
         {{1, 2, 0, 1, 1, 0, 0}, {1, 3, 1, 2, 0, 0, 0}, {2, 3, 2, 2, 0, 0, 0}}, {1, 2, 3}, {{1, 2}}},
        {"three level all through: deciders", {1, 2, 3},
         {{1, 2, 1, 1, 0, 0, 0}, {2, 3, 2, 1, 0, 0, 0}, {1, 3, 3, 0, 1, 0, 0}}, {1, 2, 3}, {{1, 2}, {1, 3}, {2, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bracket pool = fromLines(Format::RoundRobin, c.lines);
        // Loops over a copy because deciding the last pool bout can add deciding bouts to the
        // pool's own list.
        for (const BracketBout &b : std::vector<BracketBout>(pool.bouts())) {
            const auto it = std::find_if(c.results.begin(), c.results.end(), [&](const Bout &r) {
                return (r.x == b.entryA && r.y == b.entryB) || (r.x == b.entryB && r.y == b.entryA);
            });
            ASSERT_NE(it, c.results.end());
            // The pool may list a pair the other way round from the table, so scores and penalties
            // are swapped to follow the bout's own sides.
            const bool xIsA = it->x == b.entryA;
            Result result{it->winner ? Outcome::Win : Outcome::Draw, it->winner,
                          {xIsA ? it->sx : it->sy, xIsA ? it->sy : it->sx},
                          {xIsA ? it->px : it->py, xIsA ? it->py : it->px}};
            ASSERT_EQ(pool.decide(b.number, result), Refusal::None);
        }
        std::vector<std::pair<int, int>> deciders;
        for (const BracketBout &b : pool.bouts())
            if (b.stage == Stage::Decider) {
                EXPECT_EQ(b.state, BoutState::Ready);
                deciders.emplace_back(b.entryA, b.entryB);
            }
        EXPECT_EQ(deciders, c.deciders);
        EXPECT_EQ(pool.ended(), c.deciders.empty());
        // A pool that still waits for deciding bouts gives no placings at all, not even for
        // entries whose place is already clear.
        EXPECT_EQ(pool.placings().empty(), !c.deciders.empty());
        // The deciding bouts, won by the lower id, settle the table.
        for (const BracketBout &b : std::vector<BracketBout>(pool.bouts()))
            if (b.stage == Stage::Decider) {
                // Pool bouts may be drawn but deciding bouts may not. The refusal leaves the bout
                // open, so the next line can still decide it.
                EXPECT_EQ(pool.decide(b.number, Result{Outcome::Draw, 0, {}, {}}), Refusal::DrawNotAllowed);
                ASSERT_EQ(pool.decide(b.number, lowerIdWins(b)), Refusal::None);
            }
        ASSERT_TRUE(pool.ended());
        std::vector<int> order;
        for (const Placing &p : pool.placings()) {
            // Places run 1, 2, 3 without a gap or a shared place, unlike the two bronzes of a
            // repechage.
            EXPECT_EQ(p.place, int(order.size()) + 1);
            order.push_back(p.entry);
        }
        EXPECT_EQ(order, c.order);
    }
}

TEST(BracketPool, CyclingDecidersAskForAnotherRound)
{
    Bracket pool = fromLines(Format::RoundRobin, {1, 2, 3});
    for (const BracketBout &b : std::vector<BracketBout>(pool.bouts()))
        pool.decide(b.number, Result{Outcome::Draw, 0, {}, {}});
    // 1 beats 2, 2 beats 3 and 3 beats 1, so one win each leaves them as level as the three draws
    // did. The keys have the lower id first, and at() throws for a pair listed the other way.
    const std::map<std::pair<int, int>, int> cycle = {{{1, 2}, 1}, {{2, 3}, 2}, {{1, 3}, 3}};
    for (const BracketBout &b : std::vector<BracketBout>(pool.bouts()))
        if (b.stage == Stage::Decider)
            ASSERT_EQ(pool.decide(b.number, Result{Outcome::Win, cycle.at({b.entryA, b.entryB}), {}, {}}), Refusal::None);
    EXPECT_FALSE(pool.ended());
    // The three pool bouts and the first three deciders are all decided, so the three ready ones
    // can only be the new round.
    EXPECT_EQ(std::count_if(pool.bouts().begin(), pool.bouts().end(),
                            [](const BracketBout &b) { return b.state == BoutState::Ready; }),
              3);
}

TEST(BracketPool, OrderMeetsEveryoneOnceWithoutBackToBack)
{
    for (int n = 2; n <= 12; ++n) {
        const auto order = poolOrder(n);
        std::map<std::pair<int, int>, int> met;
        for (const auto &[a, b] : order) {
            // With the lower number first a pair has one key; otherwise 1-2 and 2-1 would count as
            // two meetings.
            EXPECT_LT(a, b);
            ++met[{a, b}];
        }
        // Distinct pairs and the length of the list must both be n(n-1)/2, 10 for five entries.
        // Together they rule out a missing pair and a repeated one.
        EXPECT_EQ(int(met.size()), n * (n - 1) / 2) << n;
        EXPECT_EQ(int(order.size()), n * (n - 1) / 2) << n;
        // Three in a pool cannot rest at all; four can rest only between a pair and the other
        // two, so at best two of the five changes are back to back.
        int backToBack = 0;
        for (std::size_t i = 1; i < order.size(); ++i) {
            const auto &p = order[i - 1], &q = order[i];
            // Adds at most 1 for a change of bouts, even if both contestants were to stay on.
            backToBack += p.first == q.first || p.first == q.second || p.second == q.first || p.second == q.second;
        }
        EXPECT_EQ(backToBack, n == 3 ? 2 : n == 4 ? 2 : 0) << n;
    }
}

TEST(BracketCalls, RoundByRoundInCategoryOrderWithRest)
{
    const Bracket pool = fromLines(Format::RoundRobin, {1, 2, 3}); // one bout a round
    const Bracket final = fromLines(Format::Final, {4, 5});
    // Taken from the pool itself, so the case doesn't rely on which pair is drawn first.
    const auto poolBout = [&](int n) { return std::vector<int>{pool.bout(n)->entryA, pool.bout(n)->entryB}; };
    const struct {
        std::vector<int> justFought;
        // Pairs of category index and bout number. First rounds of both categories come before the
        // pool's second. When the pool's first pair has just fought, the final goes ahead of them;
        // when 4 has just fought, the pool was first anyway.
        std::vector<Call> expected;
    } cases[] = {
        {{}, {{0, 1}, {1, 1}, {0, 2}, {0, 3}}},
        {poolBout(1), {{1, 1}, {0, 1}, {0, 2}, {0, 3}}},
        {{4}, {{0, 1}, {1, 1}, {0, 2}, {0, 3}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(callOrder({&pool, &final}, c.justFought), c.expected);
}

TEST(BracketCalls, NobodyTwiceInARowWhenAnotherBoutIsReady)
{
    // Ids differ between the categories, so a shared id really is the same contestant.
    const Bracket a = fromLines(Format::RoundRobin, {1, 2, 3, 4, 5});
    const Bracket b = fromLines(Format::RoundRobin, {11, 12, 13, 14});
    Bracket c = fromLines(Format::Repechage, {21, 22, 23, 24, 25, 26, 27, 28});
    c.start(2);
    const std::vector<const Bracket *> all = {&a, &b, &c};
    const auto calls = callOrder(all);
    // Ten and six pool bouts, and three of the four first-round bouts in the repechage. Its
    // semi-finals are still waiting for contestants and are not called.
    EXPECT_EQ(calls.size(), 10u + 6u + 3u); // the started bout is not called again
    const auto contestants = [&](const Call &call) {
        const BracketBout &bout = *all[call.category]->bout(call.bout);
        return std::vector<int>{bout.entryA, bout.entryB};
    };
    const auto shares = [](const std::vector<int> &x, const std::vector<int> &y) {
        return std::any_of(x.begin(), x.end(), [&](int e) { return std::find(y.begin(), y.end(), e) != y.end(); });
    };
    // Checks neighbours in the list. A shared contestant is accepted if the whole remainder, from
    // this call to the end, also shares one with the bout before; a single rested pair further on
    // fails the test.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const auto last = contestants(calls[i - 1]);
        if (!shares(contestants(calls[i]), last))
            continue;
        // Back to back only when every bout still to call would have been.
        for (std::size_t j = i; j < calls.size(); ++j)
            EXPECT_TRUE(shares(contestants(calls[j]), last)) << i << " could have been " << j;
    }
}

} // namespace
