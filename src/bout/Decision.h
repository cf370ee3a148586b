#pragma once
// Where a bout stands, how it was decided, and for whom. Plain data: the console, the journal,
// the results and the pages all speak of a bout in these words.

namespace pelmar {

// None: not decided.
enum class Decision { None, Points, Penalty, Shikkaku, Time, Draw, Referees };
// None: a draw, or not decided.
enum class Contestant { None, Shiro, Aka };

// Where the bout stands. The console's controls follow it (which are enabled in each phase is
// one table of the console's).
enum class Phase {
    Idle,      // no bout yet, or reset: Start begins one
    Waiting,   // the two-minute count between bouts
    Running,   // the bout clock runs (the extension's too)
    Paused,    // the bout clock stopped by Pause
    TimeOut,   // the clock has run out: End, or the extension, waits
    TenSecond, // the ten-second count while the bout clock stands
    Ended,     // decided by the bout's course: a winning point, a third penalty step, End
    Called,    // decided by a call: Shikkaku, the extension button naming the leader, the referees
};

} // namespace pelmar
