// SPDX-License-Identifier: MIT
#include "combat/ResultLadder.h"

#include "tests/combat/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// A ladder unlike any rule's: it starts away from 0, its fixed rows are not in order, and it
// ends on a chance row.
constexpr ResultLadder ladder { 10, { fixedRow(7), chanceRow(3), fixedRow(2), chanceRow(5) } };

TEST(ResultLadder, LooksUpEveryKindOfRowAfterDrawingOneDie)
{
    struct Case {
        const char* name;
        int total;
        int chanceDie;
        int result;
    };
    const Case cases[] = {
        { "far below the first row", -100, 6, 0 },
        { "just below the first row", 9, 6, 0 },
        { "first row, fixed", 10, 1, 7 },
        { "chance row at its threshold", 11, 3, 1 },
        { "chance row just under it", 11, 2, 0 },
        { "fixed row ignores the die", 12, 6, 2 },
        { "last row, chance, at threshold", 13, 5, 1 },
        { "last row, chance, just under", 13, 4, 0 },
        { "beyond the last row takes the last row", 14, 5, 1 },
        { "far beyond the last row", 1000, 4, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random = ScriptedRandom::faces({ c.chanceDie });
        EXPECT_EQ(ladder.evaluate(c.total, random), c.result);
        // Exactly one die, whatever the row.
        EXPECT_EQ(random.bounds(), (std::vector { dieBound }));
    }
}

} // namespace
} // namespace keldra
