// Closing a bout once its time has run out: the result by the scores, or the one extension.
// The rules are the bout's (Bout::end, Bout::extend).

#include "app/Pelmar.h"

#include "platform/PreciseTimer.h"

#include <QPushButton>

namespace pelmar {

void TPelmarform::setupEndOfBout() {
    connect(BBtnVege, &QPushButton::clicked, this, &TPelmarform::BBtnVegeClick);
    connect(BBtnH, &QPushButton::clicked, this, &TPelmarform::BBtnHClick);
}

void TPelmarform::BBtnVegeClick() {
    // A decided bout keeps nothing of its clock's part-second.
    if (Command().end() == Bout::Refusal::None && BoutDecided())
        Tmerkozesido->reset();
}

void TPelmarform::BBtnHClick() {
    Command().extend();
}

} // namespace pelmar
