// SPDX-License-Identifier: MIT
#include "combat/Gunnery.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Range 4 with a "BB/BC/HB" and speed 2 both count 0, so with these inputs the total is the
// dice difference plus whatever a case changes.
constexpr GunneryInputs neutral { .range = 4, .speed = 2 };

// A cue pairs a sound with the pause after it in milliseconds. An attack opens with one guns cue,
// followed by gunHit once per level on a hit or a single gunMiss otherwise.
constexpr Cue guns { sounds::guns, 1300 };
constexpr Cue gunHit { sounds::gunHit, 800 };
constexpr Cue gunMiss { sounds::gunMiss, 600 };

// The range cases sit at the band edges of each class: class 0 counts +1 up to range 3, 0 from 4
// to 6 and -2 from 7, and the higher classes drop off sooner, with class 3 already at -2 from
// range 4. Penetration counts only when it falls short of armor, so 5 against 1 adds nothing while
// 0 against 5 costs 5. Speeds 0 and 1 give +1, 2 to 5 give 0, and 6 gives -1.
TEST(GunneryTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        GunneryInputs inputs;
        AttackRoll roll;
        int expected;
    };
    const Case cases[] = {
        // 3 + 2 + 0 - 1 + 0 + 1 - 1 + 0 + 0
        { "worked example",
            { .range = 5,
                .unitClass = 1,
                .firepower = 6,
                .penetration = 2,
                .fireControlRadar = 1,
                .defense = 4,
                .armor = 3,
                .size = 1,
                .speed = 3 },
            { 5, 2, 1, 1 }, 4 },
        // The start state gives range +1 and speed +1.
        { "start state, dice 1 and 6", {}, { 1, 6, 3, 3 }, -3 },
        { "start state, dice 2 and 6", {}, { 2, 6, 3, 3 }, -2 },
        { "damage dice play no part", {}, { 2, 6, 6, 1 }, -2 },
        { "class 0 at range 3", { .range = 3, .unitClass = 0, .speed = 2 }, { 3, 3 }, 1 },
        { "class 0 at range 4", { .range = 4, .unitClass = 0, .speed = 2 }, { 3, 3 }, 0 },
        { "class 0 at range 6", { .range = 6, .unitClass = 0, .speed = 2 }, { 3, 3 }, 0 },
        { "class 0 at range 7", { .range = 7, .unitClass = 0, .speed = 2 }, { 3, 3 }, -2 },
        { "class 1 at range 3", { .range = 3, .unitClass = 1, .speed = 2 }, { 3, 3 }, 1 },
        { "class 1 at range 5", { .range = 5, .unitClass = 1, .speed = 2 }, { 3, 3 }, 0 },
        { "class 1 at range 6", { .range = 6, .unitClass = 1, .speed = 2 }, { 3, 3 }, -2 },
        { "class 2 at range 2", { .range = 2, .unitClass = 2, .speed = 2 }, { 3, 3 }, 1 },
        { "class 2 at range 3", { .range = 3, .unitClass = 2, .speed = 2 }, { 3, 3 }, 0 },
        { "class 2 at range 4", { .range = 4, .unitClass = 2, .speed = 2 }, { 3, 3 }, 0 },
        { "class 2 at range 5", { .range = 5, .unitClass = 2, .speed = 2 }, { 3, 3 }, -2 },
        { "class 3 at range 1", { .range = 1, .unitClass = 3, .speed = 2 }, { 3, 3 }, 1 },
        { "class 3 at range 2", { .range = 2, .unitClass = 3, .speed = 2 }, { 3, 3 }, 0 },
        { "class 3 at range 3", { .range = 3, .unitClass = 3, .speed = 2 }, { 3, 3 }, 0 },
        { "class 3 at range 4", { .range = 4, .unitClass = 3, .speed = 2 }, { 3, 3 }, -2 },
        { "class 3 at range 10", { .range = 10, .unitClass = 3, .speed = 2 }, { 3, 3 }, -2 },
        { "penetration 3 against armor 3", { .range = 4, .penetration = 3, .armor = 3, .speed = 2 }, { 3, 3 },
            0 },
        { "penetration 5 against armor 1", { .range = 4, .penetration = 5, .armor = 1, .speed = 2 }, { 3, 3 },
            0 },
        { "penetration 0 against armor 5", { .range = 4, .penetration = 0, .armor = 5, .speed = 2 }, { 3, 3 },
            -5 },
        { "speed 0", { .range = 4, .speed = 0 }, { 3, 3 }, 1 },
        { "speed 1", { .range = 4, .speed = 1 }, { 3, 3 }, 1 },
        { "speed 5", { .range = 4, .speed = 5 }, { 3, 3 }, 0 },
        { "speed 6", { .range = 4, .speed = 6 }, { 3, 3 }, -1 },
        { "crew Poor", { .range = 4, .crewQuality = 0, .speed = 2 }, { 3, 3 }, -1 },
        { "crew Crack", { .range = 4, .crewQuality = 2, .speed = 2 }, { 3, 3 }, 1 },
        // -1 evading, -1 weather, -1 night, -1 arc, -3 size, -1 target evading, -3 custom
        { "every penalty at once",
            { .range = 4,
                .attackerEvading = 1,
                .poorWeather = 1,
                .night = 1,
                .bowSternArc = 1,
                .size = 3,
                .speed = 2,
                .targetEvading = 1,
                .customModifier = -3 },
            { 3, 3 }, -11 },
        // 6 - 1 + 20 - 0 + 1 + 1 + 1 + 1 + 3
        { "every bonus at once",
            { .range = 0,
                .firepower = 20,
                .penetration = 5,
                .crewQuality = 2,
                .fireControlRadar = 1,
                .speed = 0,
                .customModifier = 3 },
            { 6, 1 }, 32 },
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; EXPECT_EQ then lets the remaining rows run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gunneryTotal(c.inputs, c.roll), c.expected);
    }
}

// Firepower or defense moves the neutral total to any number the ladder needs.
GunneryInputs inputsForTotal(int total)
{
    // At most one of the two ratings ends up above zero, and neither goes negative, which would be
    // out of range. A total of -9 becomes defense 9 with firepower 0; a total of 20 becomes
    // firepower 20 with defense 0. The result holds only for a roll with equal attack and defense
    // dice.
    GunneryInputs inputs = neutral;
    inputs.firepower = std::max(total, 0);
    inputs.defense = std::max(-total, 0);
    return inputs;
}

// From -2 to 0 the chance die decides: -2 needs a 6, -1 at least a 5 and 0 at least a 4, each
// giving level 1. At -3 and below even a 6 misses. From 1 upward a chance die of 1 is enough and
// the level is the total, capped at 4.
TEST(Gunnery, LadderEdges)
{
    struct Case {
        int total;
        int chanceDie;
        int level;
    };
    const Case cases[] = {
        { -9, 6, 0 },
        { -3, 6, 0 },
        { -2, 6, 1 },
        { -2, 5, 0 },
        { -1, 5, 1 },
        { -1, 4, 0 },
        { 0, 4, 1 },
        { 0, 3, 0 },
        { 1, 1, 1 },
        { 2, 1, 2 },
        { 3, 1, 3 },
        { 4, 1, 4 },
        { 5, 1, 4 },
        { 20, 1, 4 },
    };
    const AttackRoll even { 3, 3, 3, 3 };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total << ", chanceDie " << c.chanceDie);
        const GunneryInputs inputs = inputsForTotal(c.total);
        // Confirms that the helper really produced this row's total before the level is judged; a
        // mismatch ends the test.
        ASSERT_EQ(gunneryTotal(inputs, even), c.total);
        // The chance die is drawn first; the trailing 1 is the miss pick.
        auto random = ScriptedRandom::faces({ c.chanceDie, 1 });
        EXPECT_EQ(resolveGunnery(inputs, even, random).level, c.level);
    }
}

// The total is 4, as in the worked example of the totals table, whose damage dice differ without
// changing it. Level 4 plays four hits and shows picture 187 + 4 = 191.
TEST(Gunnery, WorkedExampleHitsAtLevelFour)
{
    const GunneryInputs inputs { .range = 5,
        .unitClass = 1,
        .firepower = 6,
        .penetration = 2,
        .fireControlRadar = 1,
        .defense = 4,
        .armor = 3,
        .size = 1,
        .speed = 3 };
    // With the lowest chance die, the hit can come only from the total. The pick of 2 would lead
    // to picture 193 on a miss.
    auto random = ScriptedRandom::faces({ 1, 2 });

    const CombatOutcome outcome = resolveGunnery(inputs, { 5, 2, 4, 4 }, random);

    const CombatOutcome expected { 4, std::nullopt, std::nullopt,
        { guns, gunHit, gunHit, gunHit, gunHit, ShowTarget { picture(191) }, ShowLevel { 4 } } };
    EXPECT_EQ(outcome, expected);
    // The missPick is drawn although a hit doesn't use it.
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    // Both scripted faces were used, so nothing was skipped on the hit.
    EXPECT_EQ(random.drawsLeft(), 0u);
}

// Levels 1 to 3 show pictures 188 to 190, while the miss pick stays at 4 to show that it has no
// influence.
TEST(Gunnery, HitPictureFollowsTheLevel)
{
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        auto random = ScriptedRandom::faces({ 1, 4 });
        const CombatOutcome outcome = resolveGunnery(inputsForTotal(level), { 3, 3, 1, 1 }, random);
        // The steps are one guns cue, one gunHit per level, the picture and the level, so level 2
        // has 5. This must hold before the next check indexes from the end, hence ASSERT.
        ASSERT_EQ(outcome.steps.size(), static_cast<std::size_t>(level) + 3);
        // The picture is the last step but one, just before the level.
        EXPECT_EQ(
            outcome.steps[outcome.steps.size() - 2], OutcomeStep { ShowTarget { picture(187 + level) } });
    }
}

// Miss pictures are 191 + missPick, so the picks 1 to 4 give 192 to 195, directly after the hit
// picture of level 4.
TEST(Gunnery, MissPlaysOneMissCueAndShowsTheMissPickedPicture)
{
    for (int missPick = 1; missPick <= 4; ++missPick) {
        SCOPED_TRACE(missPick);
        auto random = ScriptedRandom::faces({ 6, missPick });

        // The start state with dice 1 and 6 totals -3, below the first row.
        const CombatOutcome outcome = resolveGunnery({}, { 1, 6, 2, 2 }, random);

        const CombatOutcome expected { 0, std::nullopt, std::nullopt,
            { guns, gunMiss, ShowTarget { picture(191 + missPick) }, ShowLevel { 0 } } };
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    }
}

#ifndef NDEBUG
// Each call has a single value one past its range: range 11, custom modifier 4, a die of 7 and
// speed 7. With NDEBUG defined the asserts are gone and these calls would not die.
TEST(GunneryDeathTest, InputsOutsideTheControlsAssert)
{
    // Only the last call takes this source. EXPECT_DEATH runs its statement in a child process, so
    // nothing is drawn from it here.
    auto random = ScriptedRandom::faces({ 1, 1 });
    EXPECT_DEATH(gunneryTotal({ .range = 11 }, { 3, 3 }), "");
    EXPECT_DEATH(gunneryTotal({ .customModifier = 4 }, { 3, 3 }), "");
    EXPECT_DEATH(gunneryTotal({}, { 7, 3 }), "");
    // Goes through the resolving function to show that it rejects bad inputs too, not just the
    // function for the total.
    EXPECT_DEATH(resolveGunnery({ .speed = 7 }, { 3, 3 }, random), "");
}
#endif

} // namespace
} // namespace keldra
