// SPDX-License-Identifier: MIT
#include "combat/MultipleAttackDamage.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks how the damage of up to five attacks on one target is combined. The primary counts in
// full and the others add only a small bonus by position. The second adds 1 even at 0, then 2 from
// 4, 3 from 6 and 4 from 8; the third adds 1 from 2 and 2 from 6; the fourth adds 1 from 3 and the
// fifth 1 from 4. Thus 5, 3, 2, 3, 4 gives 5 + 1 + 1 + 1 + 1 = 9.
TEST(CombineAttackDamage, PrimaryInFullPlusEachPositionsBonus)
{
    struct Case {
        const char* name;
        AttackDamages damages;
        int net;
    };
    const Case cases[] = {
        { "all zero: a second attack of 0 still adds 1", { 0, 0, 0, 0, 0 }, 1 },
        { "all ten", { 10, 10, 10, 10, 10 }, 18 },
        { "second 4", { 0, 4, 0, 0, 0 }, 2 },
        { "every position at its threshold", { 5, 3, 2, 3, 4 }, 9 },
        { "the last three just below their thresholds", { 5, 3, 1, 2, 3 }, 6 },
        { "primary 2, second 9", { 2, 9, 0, 0, 0 }, 6 },
        { "primary 9, second 2", { 9, 2, 0, 0, 0 }, 10 },
        { "second 3", { 0, 3, 0, 0, 0 }, 1 },
        { "second 5", { 0, 5, 0, 0, 0 }, 2 },
        { "second 6", { 0, 6, 0, 0, 0 }, 3 },
        { "second 7", { 0, 7, 0, 0, 0 }, 3 },
        { "second 8", { 0, 8, 0, 0, 0 }, 4 },
        { "third 5", { 0, 0, 5, 0, 0 }, 2 },
        { "third 6", { 0, 0, 6, 0, 0 }, 3 },
        { "fourth 10", { 0, 0, 0, 10, 0 }, 2 },
        { "fifth 10", { 0, 0, 0, 0, 10 }, 2 },
        { "primary alone counts in full", { 7, 0, 0, 0, 0 }, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(combineAttackDamage(c.damages), c.net);
    }
}

#ifndef NDEBUG
// Damages run from 0 to 10; the first and the last position are tried, one past either end.
TEST(CombineAttackDamageDeathTest, DamageOutsideTheListsAsserts)
{
    EXPECT_DEATH(combineAttackDamage({ 11, 0, 0, 0, 0 }), "");
    EXPECT_DEATH(combineAttackDamage({ 0, 0, 0, 0, -1 }), "");
}
#endif

} // namespace
} // namespace keldra
