#pragma once
// The eighteen penalty steps as one table: per contestant three rows (J, K, M) of three steps.
// A row's steps are three consecutive entries, step 1 first, so the step-1 entry of entry i is
// at i - (step - 1). Every other list of penalties (the console's buttons, the board's lamps,
// the journal, the results, the pages) is indexed in this order.

#include <array>
#include <cstddef>

namespace pelmar {

struct PenaltyStep {
    bool shiro; // whose penalty: SHIRO's, else AKA's
    int row;    // 0 J, 1 K, 2 M
    int step;   // 1, 2 or 3
    // Steps 1 and 2: the story line when marked. Step 3: the line before the winner's suffix
    // (" nyert //" ...), which follows the language.
    const char *text;
    const char *releaseText; // steps 1 and 2: after the undo word when released; none for step 3
};

inline constexpr int PenaltyCount = 18;

inline constexpr std::array<PenaltyStep, PenaltyCount> PenaltySteps{{
    {true, 0, 1, " SHIRO-> J-1 //", "J-1 //"},
    {true, 0, 2, " SHIRO-> J-2 //", "J-2 //"},
    {true, 0, 3, " SHIRO-> J-3, AKA", nullptr},
    {true, 1, 1, " SHIRO-> K-1 //", "K-1 //"},
    {true, 1, 2, " SHIRO-> K-2 //", "K-2 //"},
    {true, 1, 3, " SHIRO-> K-3, AKA", nullptr},
    {true, 2, 1, " SHIRO-> M-1 //", "M-1 //"},
    {true, 2, 2, " SHIRO-> M-2 //", "M-2 //"},
    {true, 2, 3, " SHIRO-> M-3, AKA", nullptr},
    {false, 0, 1, " AKA-> J-1 //", "J-1 //"},
    {false, 0, 2, " AKA-> J-2 //", "J-2 //"},
    {false, 0, 3, " AKA-> J-3, SHIRO", nullptr},
    {false, 1, 1, " AKA-> K-1 //", "K-1 //"},
    {false, 1, 2, " AKA-> K-2 //", "K-2 //"},
    {false, 1, 3, " AKA-> K-3, SHIRO", nullptr},
    {false, 2, 1, " AKA-> M-1 //", "M-1 //"},
    {false, 2, 2, " AKA-> M-2 //", "M-2 //"},
    {false, 2, 3, " AKA-> M-3, SHIRO", nullptr},
}};

// The step procedures find a row's other steps by position; keep the table in that shape.
consteval bool PenaltyStepsAreInRowOrder()
{
    for (int i = 0; i < PenaltyCount; ++i) {
        const PenaltyStep &p = PenaltySteps[std::size_t(i)];
        if (p.shiro != (i < 9) || p.row != (i / 3) % 3 || p.step != i % 3 + 1)
            return false;
        if (p.text == nullptr || (p.step == 3) != (p.releaseText == nullptr))
            return false;
    }
    return true;
}
static_assert(PenaltyStepsAreInRowOrder());

} // namespace pelmar
