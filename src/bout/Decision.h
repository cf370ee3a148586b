#pragma once
// How a bout was decided, and for whom. Plain data: the console, the journal, the results and
// the pages all speak of a decision in these words.

namespace pelmar {

// None: not decided.
enum class Decision { None, Points, Penalty, Shikkaku, Time, Draw, Referees };
// None: a draw, or not decided.
enum class Contestant { None, Shiro, Aka };

} // namespace pelmar
