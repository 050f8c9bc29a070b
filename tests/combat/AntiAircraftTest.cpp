// SPDX-License-Identifier: MIT
#include "combat/AntiAircraft.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Checks anti-aircraft fire in two stages: first the total built from the inputs and the dice,
// then the outcome resolved from such a total. The totals come from a table of cases, while the
// outcome tests script the random faces in draw order, the chance die first and the miss pick
// second. Outcomes are compared whole, so the level, the cues, the picture and their order must
// all match.
constexpr Cue antiAircraft { sounds::antiAircraft, 2500 };
constexpr Cue airHit { sounds::airHit, 750 };

// Equal attack and defense dice cancel, so a case with this roll gets its total from the inputs
// alone.
constexpr AttackRoll even { 3, 3, 3, 3 };

// The worked example: 5 - 2 - 3 - 2 + 1 + 1 = 0.
constexpr AntiAircraftInputs workedExample { .batteryRating = 8,
    .batteryType = 1,
    .night = 1,
    .radar = 1,
    .defenseRating = 3,
    .altitude = 1,
    .customModifier = 1 };
// The first two dice give 2 - 4 = -2; the two fives are damage dice, which the total leaves out.
constexpr AttackRoll workedExampleRoll { 2, 4, 5, 5 };

TEST(AntiAircraftTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        AntiAircraftInputs inputs;
        AttackRoll roll;
        int expected;
    };
    const Case cases[] = {
        { "worked example", workedExample, workedExampleRoll, 0 },
        { "Low, Area", { .batteryType = 0, .altitude = 0 }, even, 0 },
        { "Low, Light", { .batteryType = 1, .altitude = 0 }, even, 0 },
        { "Medium, Area", { .batteryType = 0, .altitude = 1 }, even, -1 },
        { "Medium, Light", { .batteryType = 1, .altitude = 1 }, even, -3 },
        { "High, Area", { .batteryType = 0, .altitude = 2 }, even, -3 },
        { "High, Light replaces the ratings and dice",
            { .batteryRating = 20, .batteryType = 1, .altitude = 2 }, { 6, 1, 1, 1 }, -999 },
        // -999 - 1 - 2 + 1 + 3: the later terms still count.
        { "High, Light, then every other term",
            { .batteryRating = 20,
                .batteryType = 1,
                .poorWeather = 1,
                .night = 1,
                .radar = 1,
                .altitude = 2,
                .customModifier = 3 },
            { 6, 1, 1, 1 }, -998 },
        { "poor weather", { .poorWeather = 1, .altitude = 0 }, even, -1 },
        { "night alone", { .night = 1, .altitude = 0 }, even, -2 },
        { "radar alone", { .radar = 1, .altitude = 0 }, even, 1 },
        { "night with radar", { .night = 1, .radar = 1, .altitude = 0 }, even, -1 },
        { "custom -3", { .altitude = 0, .customModifier = -3 }, even, -3 },
        { "damage dice play no part", { .altitude = 0 }, { 3, 3, 6, 1 }, 0 },
        // 20 - 5 - 1 - 2 - 3: the lowest a rating of 20 against 0 can fall at "Low".
        { "rating 20 at Low, everything against",
            { .batteryRating = 20, .poorWeather = 1, .night = 1, .altitude = 0, .customModifier = -3 },
            { 1, 6, 1, 1 }, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(antiAircraftTotal(c.inputs, c.roll), c.expected);
    }
}

// At a total of 0 a chance die of 4 is the lowest that hits, and the hit is level 1. Its picture
// is 195 + level, here 196.
TEST(AntiAircraft, WorkedExampleHitsOnFourOrMore)
{
    auto random = ScriptedRandom::faces({ 4, 2 });

    const CombatOutcome outcome = resolveAntiAircraft(workedExample, workedExampleRoll, random);

    const CombatOutcome expected { 1, std::nullopt, std::nullopt,
        { antiAircraft, airHit, ShowTarget { picture(196) }, ShowLevel { 1 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    EXPECT_EQ(random.drawsLeft(), 0u);
}

// The same total of 0 misses on a 3. No airHit cue follows the opening one, and the miss pick now
// chooses the picture: 199 + 2 = 201.
TEST(AntiAircraft, WorkedExampleMissesOnThreeOrLess)
{
    auto random = ScriptedRandom::faces({ 3, 2 });

    const CombatOutcome outcome = resolveAntiAircraft(workedExample, workedExampleRoll, random);

    const CombatOutcome expected { 0, std::nullopt, std::nullopt,
        { antiAircraft, ShowTarget { picture(201) }, ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
}

// Radar and the custom modifier lift -999 only to -999 + 1 + 3 = -995, so even a chance die of 6
// misses. Both draws are still made, so a hopeless attack uses up as many random values as any
// other.
TEST(AntiAircraft, OutOfReachStillDrawsBothAndMisses)
{
    auto random = ScriptedRandom::faces({ 6, 4 });
    const AntiAircraftInputs inputs {
        .batteryRating = 20, .batteryType = 1, .radar = 1, .altitude = 2, .customModifier = 3
    };

    const CombatOutcome outcome = resolveAntiAircraft(inputs, { 6, 1, 1, 1 }, random);

    const CombatOutcome expected { 0, std::nullopt, std::nullopt,
        { antiAircraft, ShowTarget { picture(203) }, ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
}

// The total is 20 but the level stops at 4, with one airHit per level and picture 195 + 4 = 199.
// The chance die of 1 shows that a total this high needs no luck.
TEST(AntiAircraft, LevelFourPlaysFourHits)
{
    auto random = ScriptedRandom::faces({ 1, 1 });

    const CombatOutcome outcome = resolveAntiAircraft({ .batteryRating = 20, .altitude = 0 }, even, random);

    const CombatOutcome expected { 4, std::nullopt, std::nullopt,
        { antiAircraft, airHit, airHit, airHit, airHit, ShowTarget { picture(199) }, ShowLevel { 4 } } };
    EXPECT_EQ(outcome, expected);
}

#ifndef NDEBUG
// Defining NDEBUG removes assert, so these cases exist only in builds without it. Each call puts
// one input just outside its range, and the empty pattern accepts whatever message the dying
// process prints.
TEST(AntiAircraftDeathTest, InputsOutsideTheControlsAssert)
{
    EXPECT_DEATH(antiAircraftTotal({ .batteryType = 2 }, even), "");
    EXPECT_DEATH(antiAircraftTotal({ .altitude = 3 }, even), "");
    EXPECT_DEATH(antiAircraftTotal({ .defenseRating = -1 }, even), "");
}
#endif

} // namespace
} // namespace keldra
