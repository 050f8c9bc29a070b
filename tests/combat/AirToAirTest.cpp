// SPDX-License-Identifier: MIT
#include "combat/AirToAir.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Checks air-to-air combat in two stages: the total that airToAirTotal adds up from inputs and
// dice, and the outcome that resolveAirToAir makes of it. Scripted faces stand for the two draws
// made while resolving, first the chance die and then the miss pick. The level that results sets
// the number of hit cues and the picture shown. The tests compare the outcome's steps in order,
// because that order is the order of presentation.
constexpr Cue airToAir { sounds::airToAir, 1400 };
constexpr Cue airHit { sounds::airHit, 750 };

// The attack die equals the defense die, so the dice add nothing and the total comes from the
// inputs alone.
constexpr AttackRoll even { 3, 3, 3, 3 };

TEST(AirToAirTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        AirToAirInputs inputs;
        AttackRoll roll;
        int expected;
    };
    // Each single-term case changes the start state, whose total is 0, so the expected value is
    // that term itself. In the worked example the ratings give 6 - 2 = 4, the dice 3 - 5 = -2, the
    // two pilots +1 each, and night with radar -1, which makes 3. Radar only offsets part of the
    // night penalty and is worth nothing by day.
    const Case cases[] = {
        // 4 - 2 + 1 - 2 + 1 + 1 + 0
        { "worked example",
            { .attackerRating = 6,
                .defenseRating = 2,
                .attackerPilotQuality = 2,
                .targetPilotQuality = 0,
                .night = 1,
                .radar = 1 },
            { 3, 5, 1, 1 }, 3 },
        { "start state, even dice", {}, even, 0 },
        { "damage dice play no part", {}, { 3, 3, 6, 1 }, 0 },
        { "attacker Poor", { .attackerPilotQuality = 0 }, even, -1 },
        { "attacker Crack", { .attackerPilotQuality = 2 }, even, 1 },
        { "target Poor", { .targetPilotQuality = 0 }, even, 1 },
        { "target Crack", { .targetPilotQuality = 2 }, even, -1 },
        { "poor weather", { .poorWeather = 1 }, even, -1 },
        { "night alone", { .night = 1 }, even, -2 },
        { "night with radar", { .night = 1, .radar = 1 }, even, -1 },
        { "radar alone", { .radar = 1 }, even, 0 },
        { "custom -3", { .customModifier = -3 }, even, -3 },
        { "custom +3", { .customModifier = 3 }, even, 3 },
        { "rating 0 against 10, best dice", { .defenseRating = 10 }, { 6, 1, 1, 1 }, -5 },
        // 20 - 5 - 1 - 1 - 2 - 1 + 0 - 3: the lowest a rating of 20 against 0 can fall.
        { "rating 20 against 0, everything against",
            { .attackerRating = 20,
                .attackerPilotQuality = 0,
                .targetPilotQuality = 2,
                .poorWeather = 1,
                .night = 1,
                .customModifier = -3 },
            { 1, 6, 1, 1 }, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(airToAirTotal(c.inputs, c.roll), c.expected);
    }
}

// The air ladder, which anti-aircraft fire shares through the same steps.
TEST(AirToAir, LadderEdges)
{
    struct Case {
        int total;
        int chanceDie;
        int level;
    };
    // Totals of -2, -1 and 0 need a chance die of at least 6, 5 and 4 to reach level 1, and each
    // is tried on both sides of that limit. From 1 up the level is the total, held at 4.
    const Case cases[] = {
        { -10, 6, 0 },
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
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total << ", chanceDie " << c.chanceDie);
        // With even dice the total is the difference of the ratings. A negative total goes to the
        // defense, so -2 becomes 0 against 2 and neither rating falls below 0.
        const AirToAirInputs inputs { .attackerRating = std::max(c.total, 0),
            .defenseRating = std::max(-c.total, 0) };
        auto random = ScriptedRandom::faces({ c.chanceDie, 1 });
        EXPECT_EQ(resolveAirToAir(inputs, even, random).level, c.level);
    }
}

TEST(AirToAir, WorkedExampleHitsAtLevelThree)
{
    const AirToAirInputs inputs { .attackerRating = 6,
        .defenseRating = 2,
        .attackerPilotQuality = 2,
        .targetPilotQuality = 0,
        .night = 1,
        .radar = 1 };
    // The chance die comes first, then the miss pick.
    auto random = ScriptedRandom::faces({ 1, 3 });

    const CombatOutcome outcome = resolveAirToAir(inputs, { 3, 5, 6, 6 }, random);

    // Level 3 plays the hit cue three times after the attack cue and shows picture 195 + 3.
    const CombatOutcome expected { 3, std::nullopt, std::nullopt,
        { airToAir, airHit, airHit, airHit, ShowTarget { picture(198) }, ShowLevel { 3 } } };
    EXPECT_EQ(outcome, expected);
    // The missPick is drawn although a hit doesn't use it.
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    EXPECT_EQ(random.drawsLeft(), 0u);
}

TEST(AirToAir, MissPlaysOnlyTheAttackCueAndShowsTheMissPickedPicture)
{
    for (int missPick = 1; missPick <= 4; ++missPick) {
        SCOPED_TRACE(missPick);
        auto random = ScriptedRandom::faces({ 6, missPick });

        // The total is 0 - 10 + 5 = -5, too low for even a chance die of 6, so each pass misses
        // and only the picture changes, from 200 to 203.
        const CombatOutcome outcome = resolveAirToAir({ .defenseRating = 10 }, { 6, 1, 1, 1 }, random);

        const CombatOutcome expected { 0, std::nullopt, std::nullopt,
            { airToAir, ShowTarget { picture(199 + missPick) }, ShowLevel { 0 } } };
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    }
}

TEST(AirToAir, HitPictureFollowsTheLevel)
{
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        auto random = ScriptedRandom::faces({ 1, 2 });
        const CombatOutcome outcome = resolveAirToAir({ .attackerRating = level }, even, random);
        // The picture is worked out from the level, so a wrong level stops the test before a
        // misleading picture failure.
        ASSERT_EQ(outcome.level, level);
        // The target picture is found from the end, just before ShowLevel, because the number of
        // hit cues ahead of it changes with the level.
        EXPECT_EQ(
            outcome.steps[outcome.steps.size() - 2], OutcomeStep { ShowTarget { picture(195 + level) } });
    }
}

#ifndef NDEBUG
// assert does nothing when NDEBUG is defined, so these calls would not die in such a build. Each
// value is one past its limit: 20 for a rating, 2 for pilot quality and 1 for a switch.
TEST(AirToAirDeathTest, InputsOutsideTheControlsAssert)
{
    EXPECT_DEATH(airToAirTotal({ .attackerRating = 21 }, even), "");
    EXPECT_DEATH(airToAirTotal({ .targetPilotQuality = 3 }, even), "");
    EXPECT_DEATH(airToAirTotal({ .radar = 2 }, even), "");
}
#endif

} // namespace
} // namespace keldra
