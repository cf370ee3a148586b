#pragma once
// One bout of the imported draw: its card, where it came from, and whether it was decided.

#include "bout/BoutCard.h"

#include <QString>

namespace pelmar {

struct BoutEntry {
    BoutCard card;
    int line = 0; // where the row starts in the file it came from (1 = the header)
    bool done = false;
    // The stored result of its decision: a replay stores its result under the same id, so it
    // replaces that result instead of adding a second one.
    QString resultId;
    bool operator==(const BoutEntry &) const = default;
};

} // namespace pelmar
