/*
 * Turns a draw into numbered bouts, works out who stands in each from the stored results, and
 * derives standings, placings and a calling order from them. The fixed bouts are laid out once,
 * with slots that name a line or an earlier bout; refill() then settles them in number order, so a
 * slot may depend only on lower numbers. A decision or correction changes results_ and refills
 * everything instead of patching later bouts. records_ logs each accepted change, and apply()
 * feeds such a record back through the same methods.
 */
#include "bracket/Bracket.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace pelmar::bracket {

// A side that passed without a bout has Nobody as its loser, which is how a bye reaches the slots
// that ask for a beaten contestant. A draw has no loser to give.
int BracketBout::loser() const
{
    if (!result || result->outcome == Outcome::Draw)
        return NotKnown;
    return result->winner == entryA ? entryB : entryA;
}

Bracket::Bracket(Draw draw) : draw_(std::move(draw))
{
    // The layout has to come first: refill() cuts the list back to the fixedBouts_ that build()
    // counts.
    build();
    refill();
}

// Numbers start at 1. The pointer leads into bouts_, so do not keep it across a decision or
// correction, which refill or replace that list.
const BracketBout *Bracket::bout(int number) const
{
    return number >= 1 && number <= int(bouts_.size()) ? &bouts_[number - 1] : nullptr;
}

namespace {

Slot lineSlot(int id)
{
    return id == Bye ? Slot{SlotKind::Bye, 0} : Slot{SlotKind::Line, id};
}

} // namespace

void Bracket::build()
{
    const std::vector<int> &lines = draw_.lines;
    const auto add = [&](Stage stage, int round, Slot a, Slot b) {
        BracketBout bout;
        // Bout n sits at index n - 1; every lookup by number relies on this, so bouts are only
        // appended.
        bout.number = int(bouts_.size()) + 1;
        bout.stage = stage;
        bout.round = round;
        bout.a = a;
        bout.b = b;
        bouts_.push_back(bout);
        return bout.number;
    };
    switch (draw_.format) {
    case Format::Walkover:
        break;
    case Format::Final:
    case Format::BestOfThree:
        // With fewer than two lines no bout is made, and placings() gives a lone entry first place
        // directly.
        if (lines.size() >= 2)
            for (int round = 1; round <= (draw_.format == Format::Final ? 1 : 3); ++round)
                add(Stage::Final, round, lineSlot(lines[0]), lineSlot(lines[1]));
        break;
    case Format::RoundRobin: {
        // Five lines give 2 bouts a round, so bouts 0 and 1 of the order fall in round 1, 2 and 3
        // in round 2. The minimum of 1 keeps the divisor from being zero for a single line or
        // none.
        const int perRound = std::max(1, int(lines.size()) / 2);
        const auto order = poolOrder(int(lines.size()));
        for (int i = 0; i < int(order.size()); ++i)
            add(Stage::Pool, i / perRound + 1, lineSlot(lines[order[i].first]), lineSlot(lines[order[i].second]));
        break;
    }
    case Format::Repechage:
    case Format::OneBronze:
        buildElimination();
        break;
    }
    // Deciding bouts come after this mark and are worked out afresh by each refill.
    fixedBouts_ = int(bouts_.size());
}

void Bracket::buildElimination()
{
    const std::vector<int> &lines = draw_.lines;
    const int size = int(lines.size());
    if (size < 2)
        return;
    // Counts rounds by trailing zero bits, so the number of lines must be a power of two: 8 lines
    // give 3 rounds. Empty places are held by Bye lines.
    rounds_ = std::countr_zero(unsigned(size));
    mainBouts_.assign(rounds_, {});
    const auto add = [&](Stage stage, int round, int ladder, Slot a, Slot b) {
        BracketBout bout;
        bout.number = int(bouts_.size()) + 1;
        bout.stage = stage;
        bout.round = round;
        bout.ladder = ladder;
        bout.a = a;
        bout.b = b;
        bouts_.push_back(bout);
        return bout.number;
    };
    // Round 1 takes its contestants from the lines; a later round takes the winner of the bout at
    // that index one round before. Bout k therefore joins feeders 2k and 2k + 1.
    const auto from = [&](int round, int index) {
        return round == 1 ? lineSlot(lines[index]) : Slot{SlotKind::WinnerOf, mainBouts_[round - 2][index]};
    };
    // Stops short of the final, whose number must follow the repechage and bronze bouts. Eight
    // lines give bouts 1 to 4 in round 1, then 5 and 6 as semi-finals.
    for (int round = 1; round < rounds_; ++round)
        for (int k = 0; k < size >> round; ++k)
            mainBouts_[round - 1].push_back(add(Stage::Main, round, -1, from(round, 2 * k), from(round, 2 * k + 1)));
    if (rounds_ >= 2)
        semis_ = {mainBouts_[rounds_ - 2][0], mainBouts_[rounds_ - 2][1]};

    // Each ladder climbs from its finalist's first victim to the semi-final's loser.
    const int steps = draw_.format == Format::Repechage ? std::max(0, rounds_ - 2) : 0;
    // Sixteen lines give two steps: bouts 15 and 16 set each finalist's round 1 victim against the
    // round 2 victim, bouts 17 and 18 set those winners against the semi-final losers, and the
    // final is 19. Four lines give no step at all, and ladderWinner() deals with that case.
    for (int step = 1; step <= steps; ++step)
        for (int ladder = 0; ladder < 2; ++ladder) {
            const Slot a = step == 1 ? Slot{SlotKind::BeatenByFinalist, 1}
                                     : Slot{SlotKind::WinnerOf, ladders_[ladder].back()};
            ladders_[ladder].push_back(
                add(Stage::Repechage, rounds_ - 1 + step, ladder, a, Slot{SlotKind::BeatenByFinalist, step + 1}));
        }
    // Shares the final's round number but has the lower bout number, so callOrder() puts it ahead
    // of the final.
    if (draw_.format == Format::OneBronze && rounds_ >= 2)
        bronze_ = add(Stage::Bronze, rounds_, -1, Slot{SlotKind::LoserOf, semis_[0]},
                      Slot{SlotKind::LoserOf, semis_[1]});
    // The final's round is moved past the repechage steps: with eight lines and repechage it is
    // round 4, though the main tree has only three rounds. With two lines its slots are the lines
    // themselves.
    final_ = add(Stage::Final, std::max(rounds_, rounds_ - 1 + steps + 1), -1, from(rounds_, 0), from(rounds_, 1));
    mainBouts_[rounds_ - 1].push_back(final_);
}

int Bracket::lineOf(int entry) const
{
    const auto it = std::find(draw_.lines.begin(), draw_.lines.end(), entry);
    return it == draw_.lines.end() ? -1 : int(it - draw_.lines.begin());
}

// Gives an entry id, Nobody when the place is certain to stay empty, or NotKnown while it depends
// on an undecided bout. Settling keeps the last two apart: the first lets the opponent pass, the
// second makes them wait.
int Bracket::resolve(const BracketBout &bout, const Slot &slot) const
{
    switch (slot.kind) {
    case SlotKind::Line:
        return slot.ref;
    case SlotKind::Bye:
        return Nobody;
    case SlotKind::WinnerOf:
    case SlotKind::LoserOf: {
        // Already settled in this pass, since feeders have lower numbers.
        const BracketBout &feeder = bouts_[slot.ref - 1];
        if (feeder.state != BoutState::Decided)
            return NotKnown;
        return slot.kind == SlotKind::WinnerOf ? feeder.winner() : feeder.loser();
    }
    case SlotKind::BeatenByFinalist: {
        const BracketBout &semi = bouts_[semis_[bout.ladder] - 1];
        if (semi.state != BoutState::Decided)
            return NotKnown;
        // Both sides of that half were empty, so there is no finalist and no victim either.
        if (semi.winner() <= 0)
            return Nobody;
        // The finalist's bout of that round is the one above their line.
        const int index = lineOf(semi.winner()) >> slot.ref;
        const BracketBout &beaten = bouts_[mainBouts_[slot.ref - 1][index] - 1];
        // When the finalist had a bye in that round the loser is Nobody, and the ladder opponent
        // goes on without a bout.
        return beaten.state == BoutState::Decided ? beaten.loser() : NotKnown;
    }
    }
    return NotKnown;
}

// Works out one bout from scratch: its entries, then a stored result, then a pass without a bout,
// and only then whether it can be fought. The order matters, as each test assumes the earlier ones
// did not apply.
void Bracket::settle(BracketBout &bout)
{
    bout.entryA = resolve(bout, bout.a);
    bout.entryB = resolve(bout, bout.b);
    bout.result.reset();
    bout.started = false;
    const auto stored = results_.find(bout.number);
    if (stored != results_.end()) {
        // The stored sides must match as well as the names, because scores and penalties are kept
        // by side.
        if (stored->second.entryA == bout.entryA && stored->second.entryB == bout.entryB) {
            bout.result = stored->second.result;
            bout.state = BoutState::Decided;
            return;
        }
        results_.erase(stored); // fought by others than stand there now: no longer this bout's
    }
    const bool aGone = bout.entryA == Nobody, bGone = bout.entryB == Nobody;
    // One side is empty for certain and the other is settled: 7 against Nobody is decided for 7,
    // and two empty sides pass Nobody on. If the other side is still NotKnown the bout waits. This
    // result is never put in results_, so it follows any change in the feeders.
    if ((aGone && bout.entryB != NotKnown) || (bGone && bout.entryA != NotKnown)) {
        bout.result = Result{Outcome::NoBout, aGone ? bout.entryB : bout.entryA, {}, {}};
        bout.state = BoutState::Decided;
        return;
    }
    // Real entries have positive ids; anything else means a feeder is still open.
    if (bout.entryA <= 0 || bout.entryB <= 0) {
        bout.state = BoutState::Waiting;
        return;
    }
    bout.state = BoutState::Ready;
    if (draw_.format == Format::BestOfThree && bout.number > 1) {
        // One bout at a time; the third only when the first two were split.
        if (bouts_[bout.number - 2].state != BoutState::Decided)
            bout.state = BoutState::Waiting;
        else if (bout.number == 3 && bouts_[0].winner() == bouts_[1].winner())
            bout.state = BoutState::NotNeeded;
    }
    // started_ outlives refills, so a bout under way keeps its mark when another bout's result
    // rebuilds the list.
    bout.started = bout.state == BoutState::Ready && started_.count(bout.number);
}

void Bracket::refill()
{
    // Drops earlier deciding bouts; their results stay in results_ and are found again if the same
    // bouts come back.
    bouts_.resize(fixedBouts_);
    for (BracketBout &bout : bouts_)
        settle(bout);
    if (draw_.format == Format::RoundRobin)
        addDeciders();
    // Must follow addDeciders(): only then is it known which numbers still exist. It removes
    // results of deciding bouts that a correction made needless, so they cannot attach to later
    // ones.
    results_.erase(results_.upper_bound(int(bouts_.size())), results_.end());
}

// Each pass adds one generation of bouts between those still level, then looks at the table again.
// Stored results are picked up at once, so a refill replays earlier generations until it meets an
// open bout or no tie. Three level contestants get three bouts; if each wins one, the next
// generation adds three more.
void Bracket::addDeciders()
{
    const int poolRounds = bouts_.empty() ? 0 : bouts_.back().round;
    for (int generation = 1; generation <= 64; ++generation) {
        // A tie means nothing until everything so far has been fought.
        for (const BracketBout &bout : bouts_)
            if (bout.state != BoutState::Decided)
                return;
        const auto groups = tiedGroups();
        if (groups.empty())
            return;
        for (const std::vector<int> &group : groups)
            for (std::size_t i = 0; i < group.size(); ++i)
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    BracketBout decider;
                    decider.number = int(bouts_.size()) + 1;
                    decider.stage = Stage::Decider;
                    decider.round = poolRounds + generation;
                    decider.a = Slot{SlotKind::Line, group[i]};
                    decider.b = Slot{SlotKind::Line, group[j]};
                    bouts_.push_back(decider);
                    // Settles the copy in the list, so that the next generation's check sees its
                    // state.
                    settle(bouts_.back());
                }
    }
}

std::vector<std::vector<int>> Bracket::tiedGroups() const
{
    std::vector<std::vector<int>> tied;
    table(&tied);
    return tied;
}

std::vector<Standing> Bracket::standings() const
{
    return draw_.format == Format::RoundRobin ? table(nullptr) : std::vector<Standing>{};
}

// Ranks the pool by points, then by the bout between two level contestants, then by score, fewer
// penalties and deciding bouts. Those whom none of this separates are marked tied and, if asked
// for, returned as groups.
std::vector<Standing> Bracket::table(std::vector<std::vector<int>> *tied) const
{
    std::vector<Standing> rows;
    for (int id : draw_.lines)
        rows.push_back(Standing{id});
    const auto row = [&](int id) -> Standing & {
        return *std::find_if(rows.begin(), rows.end(), [&](const Standing &s) { return s.entry == id; });
    };
    const auto poolBout = [&](int x, int y) -> const BracketBout * {
        for (const BracketBout &b : bouts_)
            if (b.stage == Stage::Pool && b.has(x) && b.has(y))
                return &b;
        return nullptr;
    };
    for (const BracketBout &b : bouts_) {
        // Deciding bouts add no points or score; they count only in the last step, among those
        // still level.
        if (b.stage != Stage::Pool || b.state != BoutState::Decided)
            continue;
        Standing &a = row(b.entryA), &c = row(b.entryB);
        // Index 0 belongs to side a and index 1 to side b.
        a.scored += b.result->score[0];
        c.scored += b.result->score[1];
        a.penalties += b.result->penalties[0];
        c.penalties += b.result->penalties[1];
        if (b.result->outcome == Outcome::Draw) {
            // A draw is worth one point to each, a win two.
            ++a.points, ++c.points, ++a.draws, ++c.draws;
            continue;
        }
        Standing &w = b.winner() == a.entry ? a : c, &l = b.winner() == a.entry ? c : a;
        w.points += 2;
        ++w.wins;
        ++l.losses;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Standing &x, const Standing &y) { return x.points > y.points; });

    // Orders [from, to) by key (descending), then goes on into each run left level by it.
    const auto runs = [&](auto from, auto to, auto key, auto next) {
        std::stable_sort(from, to, [&](const Standing &x, const Standing &y) { return key(x) > key(y); });
        // Walks the sorted range one run of equal keys at a time. Points of 6, 4, 4, 2 hand only
        // the middle two to the next rule; a run of one already has its place.
        while (from != to) {
            auto end = std::find_if(from, to, [&](const Standing &s) { return key(s) != key(*from); });
            if (end - from > 1)
                next(from, end);
            from = end;
        }
    };
    // Counts only wins over others in the given range, added up over the generations of deciding
    // bouts.
    const auto deciderWins = [&](auto from, auto to) {
        return [this, from, to](const Standing &s) {
            int wins = 0;
            for (const BracketBout &b : bouts_)
                if (b.stage == Stage::Decider && b.state == BoutState::Decided && b.winner() == s.entry
                    && std::any_of(from, to, [&](const Standing &o) { return o.entry == b.loser(); }))
                    ++wins;
            return wins;
        };
    };
    // The last rule in the chain: whoever arrives here has no further key to be ordered by.
    const auto level = [&](auto from, auto to) {
        std::vector<int> group;
        for (auto it = from; it != to; ++it) {
            it->tied = true;
            group.push_back(it->entry);
        }
        if (tied)
            tied->push_back(group);
    };
    runs(rows.begin(), rows.end(), [](const Standing &s) { return s.points; }, [&](auto from, auto to) {
        // Two level on points: the bout between them, when it had a winner.
        if (to - from == 2) {
            // Applies to exactly two; three or more can beat each other in a circle. A drawn bout
            // gives no answer and falls through to the score.
            const BracketBout *between = poolBout(from->entry, (from + 1)->entry);
            if (between && between->state == BoutState::Decided && between->winner() > 0) {
                if (between->winner() != from->entry)
                    std::iter_swap(from, from + 1);
                // The direct bout is final: score and penalties are not looked at even if they
                // favour the other.
                return;
            }
        }
        // Pairs compare from the left, and penalties are negated so that fewer rank higher: 5
        // scored with 1 penalty comes before 5 with 3.
        runs(from, to, [](const Standing &s) { return std::pair(s.scored, -s.penalties); },
             [&](auto f, auto t) {
                 // What the deciding bouts among those still level gave, counted once so that
                 // sorting does not move the group under the count.
                 std::vector<Standing> copy(f, t);
                 const auto wins = deciderWins(copy.begin(), copy.end());
                 std::vector<std::pair<int, int>> won;
                 for (const Standing &s : copy)
                     won.emplace_back(s.entry, wins(s));
                 // Holds its own copy of the counts and looks them up by entry, so it stays right
                 // while the rows are moved.
                 const auto key = [won](const Standing &s) {
                     return std::find_if(won.begin(), won.end(), [&](const auto &w) { return w.first == s.entry; })->second;
                 };
                 runs(f, t, key, level);
             });
    });
    return rows;
}

// A best of three that needs no third bout has ended. A pool must also have no tie left, since its
// last bout may have left contestants level.
bool Bracket::ended() const
{
    for (const BracketBout &bout : bouts_)
        if (bout.state != BoutState::Decided && bout.state != BoutState::NotNeeded)
            return false;
    if (draw_.format == Format::RoundRobin)
        return tiedGroups().empty();
    return true;
}

// Gives the third place of one side of the tree, whether or not that side had repechage bouts.
int Bracket::ladderWinner(int ladder) const
{
    if (!ladders_[ladder].empty())
        return bouts_[ladders_[ladder].back() - 1].winner();
    if (rounds_ < 2)
        return Nobody;
    // With four lines the semi-final is round 1, so the finalist's first victim is the semi-final
    // loser and takes third place directly. resolve() reads only the ladder from this stand-alone
    // bout.
    BracketBout only;
    only.ladder = ladder;
    return resolve(only, Slot{SlotKind::BeatenByFinalist, 1});
}

// Placings, as soon as the category has ended:
//  - one entry: 1; a final: 1, 2; the best of three: 1 to who won two, 2 to the other;
//  - a pool: 1..n by the table;
//  - elimination: 1 and 2 from the final; with repechage each ladder's winner is 3 (1, 2, 3, 3),
//    with one bronze bout its winner is 3 (1, 2, 3). A ladder or a bronze bout with one
//    contestant gives that 3 without a bout; with none that 3 stays empty. Nobody else is placed.
std::vector<Placing> Bracket::placings() const
{
    if (!ended())
        return {};
    std::vector<Placing> places;
    // Leaves out empty places, so a ladder without contestants adds no row.
    const auto place = [&](int rank, int entry) {
        if (entry > 0)
            places.push_back({rank, entry});
    };
    switch (draw_.format) {
    case Format::Walkover:
        if (!draw_.lines.empty())
            place(1, draw_.lines.front());
        break;
    case Format::Final:
    case Format::BestOfThree: {
        if (bouts_.empty()) {
            if (!draw_.lines.empty())
                place(1, draw_.lines.front());
            break;
        }
        const int a = draw_.lines[0], b = draw_.lines[1];
        const int aWins = int(std::count_if(bouts_.begin(), bouts_.end(), [&](const BracketBout &x) { return x.winner() == a; }));
        const int bWins = int(std::count_if(bouts_.begin(), bouts_.end(), [&](const BracketBout &x) { return x.winner() == b; }));
        // There is always a majority once the series has ended, 2 to 0 or 2 to 1.
        place(1, aWins > bWins ? a : b);
        place(2, aWins > bWins ? b : a);
        break;
    }
    case Format::RoundRobin: {
        const auto table = standings();
        // The row's position is the rank; ended() has already ruled out ties.
        for (int i = 0; i < int(table.size()); ++i)
            place(i + 1, table[i].entry);
        break;
    }
    case Format::Repechage:
    case Format::OneBronze:
        // A single line or none built no final, so final_ must not be used as an index.
        if (rounds_ == 0) {
            if (!draw_.lines.empty())
                place(1, draw_.lines.front());
            break;
        }
        place(1, bouts_[final_ - 1].winner());
        place(2, bouts_[final_ - 1].loser());
        if (draw_.format == Format::OneBronze) {
            // Two lines have no semi-finals and so no bronze bout.
            if (bronze_)
                place(3, bouts_[bronze_ - 1].winner());
        } else {
            place(3, ladderWinner(0));
            place(3, ladderWinner(1));
        }
        break;
    }
    return places;
}

Refusal Bracket::check(const BracketBout &bout, const Result &result) const
{
    // Only settle() may give this outcome; callers report a missing contestant as a walkover.
    if (result.outcome == Outcome::NoBout)
        return Refusal::NotAContestant;
    // Elsewhere someone has to go on, and a deciding bout that could be drawn would not break the
    // tie.
    if (result.outcome == Outcome::Draw)
        return bout.stage == Stage::Pool ? Refusal::None : Refusal::DrawNotAllowed;
    return bout.has(result.winner) ? Refusal::None : Refusal::NotAContestant;
}

Refusal Bracket::start(int number, std::int64_t atMs)
{
    const BracketBout *b = bout(number);
    if (!b)
        return Refusal::NoSuchBout;
    if (b->state == BoutState::Decided)
        return Refusal::AlreadyDecided;
    if (b->state != BoutState::Ready)
        return Refusal::NotReady;
    if (b->started)
        return Refusal::None; // called twice: one record is enough
    started_.insert(number);
    records_.push_back({RecordKind::Started, number, {}, atMs, {}});
    // Starting changes nobody's place, so setting the flag here is enough and no refill is needed.
    bouts_[number - 1].started = true;
    return Refusal::None;
}

// Takes back a start, making the bout ready to be called again. A bout that was not started is
// accepted without a record.
Refusal Bracket::release(int number, std::int64_t atMs)
{
    const BracketBout *b = bout(number);
    if (!b)
        return Refusal::NoSuchBout;
    if (b->state == BoutState::Decided)
        return Refusal::AlreadyDecided;
    if (!b->started)
        return Refusal::None;
    started_.erase(number);
    records_.push_back({RecordKind::Released, number, {}, atMs, {}});
    bouts_[number - 1].started = false;
    return Refusal::None;
}

// Does not ask for an earlier start(), so a walkover can be entered straight away. A refused call
// changes nothing.
Refusal Bracket::decide(int number, const Result &result, std::int64_t atMs)
{
    const BracketBout *b = bout(number);
    if (!b)
        return Refusal::NoSuchBout;
    if (b->state == BoutState::Decided)
        return Refusal::AlreadyDecided;
    if (b->state != BoutState::Ready)
        return Refusal::NotReady;
    if (const Refusal r = check(*b, result); r != Refusal::None)
        return r;
    Result kept = result;
    // Clears any winner passed along with a draw, so that nobody is counted as having won.
    if (kept.outcome == Outcome::Draw)
        kept.winner = 0;
    // Keeps who fought along with the result, for settle() to compare. This reads through b and so
    // has to come before the refill, which may move the bouts.
    results_[number] = Stored{kept, b->entryA, b->entryB};
    records_.push_back({RecordKind::Decided, number, kept, atMs, {}});
    refill();
    return Refusal::None;
}

Refusal Bracket::walkover(int number, int winner, std::int64_t atMs)
{
    return decide(number, Result{Outcome::Walkover, winner, {}, {}}, atMs);
}

// Replaces a result only if nobody already fighting further on is affected. It checks the two
// contestants first, then tries the change on a copy and compares every bout that has gone on.
Refusal Bracket::correct(int number, const Result &result, std::int64_t atMs, const std::string &reason)
{
    const BracketBout *b = bout(number);
    if (!b)
        return Refusal::NoSuchBout;
    // A bout passed without a fight is decided but has no stored result, so there is nothing to
    // correct.
    if (b->state != BoutState::Decided || !results_.count(number))
        return Refusal::NotDecided;
    if (const Refusal r = check(*b, result); r != Refusal::None)
        return r;
    // A bout passed because of an empty side does not count, as nobody fought in it.
    const auto wentOn = [](const BracketBout &x) {
        return x.started || (x.state == BoutState::Decided && x.result->outcome != Outcome::NoBout);
    };
    for (const BracketBout &later : bouts_)
        if (later.number > number && (later.has(b->entryA) || later.has(b->entryB)) && wentOn(later))
            return Refusal::LaterBoutStarted;

    // All changes go to the copy, so a refusal below leaves this bracket as it was.
    Bracket after = *this;
    Result kept = result;
    if (kept.outcome == Outcome::Draw)
        kept.winner = 0;
    after.results_[number] = Stored{kept, b->entryA, b->entryB};
    after.refill();
    // Nobody who has fought, or is fighting, may find another opponent in front of them.
    for (const BracketBout &before : bouts_) {
        if (before.number == number || !wentOn(before))
            continue;
        // A deciding bout may be gone altogether when the corrected result breaks the tie it was
        // made for.
        const BracketBout *now = after.bout(before.number);
        if (!now || now->entryA != before.entryA || now->entryB != before.entryB)
            return Refusal::LaterBoutStarted;
    }
    after.records_.push_back({RecordKind::Corrected, number, kept, atMs, reason});
    *this = std::move(after);
    return Refusal::None;
}

// Replays a record under the same checks as a live call, so records must come in their original
// order. Each accepted change is logged again in this bracket.
Refusal Bracket::apply(const Record &record)
{
    switch (record.kind) {
    case RecordKind::Started:
        return start(record.bout, record.atMs);
    case RecordKind::Decided:
        return decide(record.bout, record.result, record.atMs);
    case RecordKind::Corrected:
        return correct(record.bout, record.result, record.atMs, record.reason);
    case RecordKind::Released:
        return release(record.bout, record.atMs);
    }
    return Refusal::NoSuchBout;
}

// Sorts the bouts by place in the tree for reading. It holds pointers into the bracket, which must
// outlive it and not change meanwhile.
Elimination::Elimination(const Bracket &b)
{
    lines = int(b.draw().lines.size());
    rounds = lines >= 2 ? std::countr_zero(unsigned(lines)) : 0;
    main.assign(std::size_t(rounds), {});
    for (const BracketBout &bout : b.bouts()) {
        if (bout.stage == Stage::Main && bout.round >= 1 && bout.round < rounds)
            main[std::size_t(bout.round - 1)].push_back(&bout);
        else if (bout.stage == Stage::Final && rounds > 0)
            main[std::size_t(rounds - 1)].push_back(&bout);
        else if (bout.stage == Stage::Repechage && (bout.ladder == 0 || bout.ladder == 1))
            ladders[std::size_t(bout.ladder)].push_back(&bout);
        else if (bout.stage == Stage::Bronze)
            bronze = &bout;
    }
}

// Takes points counted in halves: 6 gives "3" and 7 gives "3,5".
std::string pointsText(int halves)
{
    const int whole = halves / 2;
    return halves % 2 == 0 ? std::to_string(whole) : std::to_string(whole) + ",5";
}

// Takes the earliest ready bout whose contestants were not in the bout just before, so that nobody
// fights twice running if it can be helped. With 1-2, 1-3 and 4-5 ready in that order, the calls
// are 1-2, 4-5, 1-3.
std::vector<Call> callOrder(const std::vector<const Bracket *> &categories, std::vector<int> justFought)
{
    struct Waiting {
        int round, category, bout, a, b;
    };
    std::vector<Waiting> ready;
    for (int c = 0; c < int(categories.size()); ++c)
        for (const BracketBout &bout : categories[c]->bouts())
            if (bout.state == BoutState::Ready && !bout.started)
                ready.push_back({bout.round, c, bout.number, bout.entryA, bout.entryB});
    // Round comes before category, so the categories advance side by side instead of one after
    // another.
    std::stable_sort(ready.begin(), ready.end(), [](const Waiting &x, const Waiting &y) {
        return std::tie(x.round, x.category, x.bout) < std::tie(y.round, y.category, y.bout);
    });
    std::vector<Call> calls;
    while (!ready.empty()) {
        // Ids are compared across categories, so one id must mean the same contestant in all of
        // them.
        const auto rested = [&](const Waiting &w) {
            return std::find(justFought.begin(), justFought.end(), w.a) == justFought.end()
                   && std::find(justFought.begin(), justFought.end(), w.b) == justFought.end();
        };
        auto next = std::find_if(ready.begin(), ready.end(), rested);
        // When everyone left has just fought, the first bout goes ahead anyway; each pass thus
        // removes one bout and the loop ends.
        if (next == ready.end())
            next = ready.begin();
        calls.push_back({next->category, next->bout});
        // Only the latest bout counts for rest. Both ids are read before the erase, which makes
        // next invalid.
        justFought = {next->a, next->b};
        ready.erase(next);
    }
    return calls;
}

} // namespace pelmar::bracket
