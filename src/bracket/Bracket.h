#pragma once
// A category's bouts as they are fought: built from the draw, filled as bouts are decided.
//
// The state that lasts is plain data: the draw (with its seed) and the records (started,
// decided, corrected, each with its time) in the order they happened. Everything else - who
// stands in which bout, which bouts are ready, the standings, the placings - is worked out again
// from those two whenever a record is added, so a bracket comes back after a crash by replaying
// the stored records into a bracket made from the stored draw.
//
// Bout numbers are stable within the category and in calling order: the elimination rounds up to
// the semi-finals, the repechage ladders (or the bronze bout), the final last. A pool's deciding
// bouts follow its bouts once the pool shows they are needed.

#include "bracket/Draw.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pelmar::bracket {

// Who stands on a side, as far as it is known.
inline constexpr int NotKnown = 0; // the bout that decides it is still to come
inline constexpr int Nobody = -1;  // nobody will come: a bye, or a ladder without that victim

enum class Stage { Main, Repechage, Bronze, Final, Pool, Decider };

enum class SlotKind {
    Line,              // ref: the entry drawn there
    Bye,
    WinnerOf,          // ref: bout number
    LoserOf,           // ref: bout number
    BeatenByFinalist,  // ref: the round in which the finalist of the bout's ladder beat them
};

struct Slot {
    SlotKind kind = SlotKind::Bye;
    int ref = 0;
    bool operator==(const Slot &) const = default;
};

enum class Outcome {
    Win,
    Draw,     // pool bouts only
    Walkover, // kiken or no-show: the other contestant wins without a bout
    NoBout,   // against a bye (or nobody): decided at once, never given by the caller
};

struct Result {
    Outcome outcome = Outcome::Win;
    int winner = 0;                 // entry id; 0 for a draw, Nobody when nobody came
    std::array<int, 2> score{};     // side a, side b, in half points (1,5 is 3)
    std::array<int, 2> penalties{}; // side a, side b
    bool operator==(const Result &) const = default;
};

enum class BoutState { Waiting, Ready, Decided, NotNeeded };

struct BracketBout {
    int number = 0;
    Stage stage = Stage::Main;
    int round = 1;   // the calling round within the category
    int ladder = -1; // repechage: 0 for the top half's finalist's victims, 1 for the bottom's
    Slot a, b;
    // Worked out from the draw and the results:
    int entryA = NotKnown, entryB = NotKnown;
    BoutState state = BoutState::Waiting;
    bool started = false;
    std::optional<Result> result;

    int winner() const { return result ? result->winner : NotKnown; }
    int loser() const;
    bool has(int entry) const { return entry > 0 && (entryA == entry || entryB == entry); }
};

// Released: a started bout given back (its console broke down); it is ready to be called again.
enum class RecordKind { Started, Decided, Corrected, Released };

// One stored row of what happened to the category's bouts.
struct Record {
    RecordKind kind = RecordKind::Decided;
    int bout = 0;
    Result result;           // Decided, Corrected
    std::int64_t atMs = 0;   // when, as the caller's clock tells
    std::string reason;      // Corrected
    bool operator==(const Record &) const = default;
};

enum class Refusal {
    None,
    NoSuchBout,
    NotReady,         // a contestant is still to come, or the bout is not needed
    AlreadyDecided,   // decide twice: a change is a correction
    NotDecided,       // a correction of a bout without a result
    NotAContestant,   // the winner does not stand in the bout
    DrawNotAllowed,   // only a pool bout can end in a draw
    LaterBoutStarted, // a correction after either contestant went on
};

struct Placing {
    int place = 0;
    int entry = 0;
    bool operator==(const Placing &) const = default;
};

// A pool's table, best first.
struct Standing {
    int entry = 0;
    int points = 0; // win 2, draw 1, loss 0
    int wins = 0, draws = 0, losses = 0;
    int scored = 0;
    int penalties = 0;
    // Still level with the standing next to it after every tie-break: deciding bouts settle it.
    bool tied = false;
};

class Bracket {
public:
    explicit Bracket(Draw draw);

    const Draw &draw() const { return draw_; }
    const std::vector<BracketBout> &bouts() const { return bouts_; }
    const BracketBout *bout(int number) const;
    const std::vector<Record> &records() const { return records_; }

    Refusal start(int bout, std::int64_t atMs = 0);
    // A started bout not decided is ready to call again; a bout not started stays as it is.
    Refusal release(int bout, std::int64_t atMs = 0);
    Refusal decide(int bout, const Result &result, std::int64_t atMs = 0);
    Refusal walkover(int bout, int winner, std::int64_t atMs = 0);
    Refusal correct(int bout, const Result &result, std::int64_t atMs, const std::string &reason);
    // Replays a stored record as it was made.
    Refusal apply(const Record &record);

    // Every bout decided or not needed.
    bool ended() const;
    // Empty until the category has ended.
    std::vector<Placing> placings() const;
    // A pool's table (empty for other formats); provisional until the pool has ended.
    std::vector<Standing> standings() const;

private:
    struct Stored {
        Result result;
        int entryA, entryB; // who fought it, to notice a bout whose contestants changed
    };

    void build();
    void buildElimination();
    void refill();
    int resolve(const BracketBout &bout, const Slot &slot) const;
    int ladderWinner(int ladder) const;
    void settle(BracketBout &bout);
    void addDeciders();
    int lineOf(int entry) const;
    Refusal check(const BracketBout &bout, const Result &result) const;
    std::vector<std::vector<int>> tiedGroups() const;
    std::vector<Standing> table(std::vector<std::vector<int>> *tied) const;

    Draw draw_;
    std::vector<BracketBout> bouts_;
    int fixedBouts_ = 0;          // bouts made from the draw; deciding bouts follow
    int rounds_ = 0;              // elimination rounds, the final's included
    std::vector<std::vector<int>> mainBouts_; // [round - 1][index] -> bout number
    std::array<int, 2> semis_{};  // bout numbers of the two semi-finals
    std::array<std::vector<int>, 2> ladders_; // repechage bouts per ladder
    int bronze_ = 0, final_ = 0;
    std::map<int, Stored> results_; // by bout number
    std::set<int> started_;
    std::vector<Record> records_;
};

// A score in half points as the console writes it: 3 is "1,5", 16 is "8".
std::string pointsText(int halves);

// An elimination's bouts by their place in the tree, as the sheets and the window draw it: the
// main tree by round (the final in the last), the two repechage ladders, the bronze bout.
struct Elimination {
    int lines = 0;
    int rounds = 0; // the final's included
    std::vector<std::vector<const BracketBout *>> main; // [round - 1][index]
    std::array<std::vector<const BracketBout *>, 2> ladders;
    const BracketBout *bronze = nullptr;

    explicit Elimination(const Bracket &b);
};

// The next bouts to call on one tatami, over several categories in their order: the ready bouts
// round by round (within a round in category order), none of whose contestants fought the bout
// before when another ready bout is free of them. `justFought` is who fought the last bout.
struct Call {
    int category = 0; // index into the list given
    int bout = 0;
    bool operator==(const Call &) const = default;
};
std::vector<Call> callOrder(const std::vector<const Bracket *> &categories, std::vector<int> justFought = {});

} // namespace pelmar::bracket
