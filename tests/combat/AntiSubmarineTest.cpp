// SPDX-License-Identifier: MIT
#include "combat/AntiSubmarine.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Checks anti-submarine attacks, where one total decides both whether the submarine is detected
// and how much damage it takes. The tables first pin down the total, then map totals to detection
// and level. The remaining tests compare complete outcomes, including the order of the steps:
// picture, cues, level and last the detection. A scripted random source also shows that a miss
// pick is drawn exactly when there is a detection.
constexpr Cue depthChargeHit { sounds::depthChargeHit, 800 };
constexpr Cue depthChargeMiss { sounds::depthChargeMiss, 600 };
constexpr Cue sonar { sounds::sonar, 600 };

// Window 3 draws only the first two dice.
constexpr AttackRoll even { 3, 3 };

// The total is the dice difference plus the ASW rating, less the defense rating, less 1 each for
// poor weather and night, plus the custom modifier. The lowest case runs 1 - 6 - 10 - 1 - 1 - 3 =
// -20 and the highest 6 - 1 + 10 + 3 = 18.
TEST(AntiSubmarineTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        AntiSubmarineInputs inputs;
        AttackRoll roll;
        int expected;
    };
    const Case cases[] = {
        { "dice 1 and 6, start state", {}, { 1, 6 }, -5 },
        { "dice 2 and 5, start state", {}, { 2, 5 }, -3 },
        { "ASW 10 against 0, dice 3 and 4", { .aswRating = 10 }, { 3, 4 }, 9 },
        { "defense rating", { .defenseRating = 4 }, even, -4 },
        { "poor weather and night", { .poorWeather = 1, .night = 1 }, even, -2 },
        { "custom -3", { .customModifier = -3 }, even, -3 },
        { "custom +3", { .customModifier = 3 }, even, 3 },
        { "lowest", { .defenseRating = 10, .poorWeather = 1, .night = 1, .customModifier = -3 }, { 1, 6 },
            -20 },
        { "highest", { .aswRating = 10, .customModifier = 3 }, { 6, 1 }, 18 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(antiSubmarineTotal(c.inputs, c.roll), c.expected);
    }
}

// Detection starts at -2, so -3 and -2 are the rows on either side of that edge. The level is the
// total held between 0 and 4: -1 and 0 detect without damage, 3 gives level 3, and 9 and 18 both
// give 4.
TEST(AntiSubmarine, DetectionAndLevelByTotal)
{
    struct Case {
        int total;
        AntiSubmarineInputs inputs;
        AttackRoll roll;
        Detection detected;
        int level;
    };
    const Case cases[] = {
        { -20, { .defenseRating = 10, .poorWeather = 1, .night = 1, .customModifier = -3 }, { 1, 6 },
            Detection::NotDetected, 0 },
        { -4, { .defenseRating = 4 }, even, Detection::NotDetected, 0 },
        { -3, { .defenseRating = 3 }, even, Detection::NotDetected, 0 },
        { -2, { .defenseRating = 2 }, even, Detection::Detected, 0 },
        { -1, { .defenseRating = 1 }, even, Detection::Detected, 0 },
        { 0, {}, even, Detection::Detected, 0 },
        { 1, { .aswRating = 1 }, even, Detection::Detected, 1 },
        { 2, { .aswRating = 2 }, even, Detection::Detected, 2 },
        { 3, { .aswRating = 3 }, even, Detection::Detected, 3 },
        { 4, { .aswRating = 4 }, even, Detection::Detected, 4 },
        { 9, { .aswRating = 10 }, { 3, 4 }, Detection::Detected, 4 },
        { 18, { .aswRating = 10, .customModifier = 3 }, { 6, 1 }, Detection::Detected, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total);
        // Guards the table itself: if a row's inputs no longer add up to its stated total, the
        // test stops here instead of blaming detection or level.
        ASSERT_EQ(antiSubmarineTotal(c.inputs, c.roll), c.total);

        // One face is scripted for every row, although the rows that aren't detected must leave it
        // undrawn.
        auto random = ScriptedRandom::faces({ 1 });
        const CombatOutcome outcome = resolveAntiSubmarine(c.inputs, c.roll, random);
        EXPECT_EQ(outcome.detected, c.detected);
        EXPECT_EQ(outcome.level, c.level);
        // A missPick for every detection and nothing otherwise.
        EXPECT_EQ(random.drawsMade(), c.detected == Detection::Detected ? 1u : 0u);
    }
}

// Dice 1 and 6 total -5, below the detection edge. The picture is then fixed at 212, since there
// is no miss pick to vary it, and the sonar cue takes the place of a depth charge.
TEST(AntiSubmarine, NotDetectedDrawsNothing)
{
    auto random = ScriptedRandom::faces({});

    const CombatOutcome outcome = resolveAntiSubmarine({}, { 1, 6 }, random);

    const CombatOutcome expected { 0, std::nullopt, Detection::NotDetected,
        { ShowTarget { picture(212) }, sonar, ShowLevel { 0 }, ShowDetection { Detection::NotDetected } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.drawsMade(), 0u);
}

// A detection at level 0 plays a single miss cue, and the picture is 207 + missPick, so the four
// picks give 208 to 211.
TEST(AntiSubmarine, DetectedWithoutDamageShowsTheMissPickedPicture)
{
    for (int missPick = 1; missPick <= 4; ++missPick) {
        SCOPED_TRACE(missPick);
        auto random = ScriptedRandom::faces({ missPick });

        // Total -2, the lowest that is detected.
        const CombatOutcome outcome = resolveAntiSubmarine({ .defenseRating = 2 }, even, random);

        const CombatOutcome expected { 0, std::nullopt, Detection::Detected,
            { ShowTarget { picture(207 + missPick) }, depthChargeMiss, ShowLevel { 0 },
                ShowDetection { Detection::Detected } } };
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(random.bounds(), (std::vector { missPickBound }));
    }
}

// A total of 3 gives three hit cues and picture 203 + 3 = 206. The scripted pick of 2 must not
// affect the picture.
TEST(AntiSubmarine, DetectedWithDamagePlaysOneHitPerLevel)
{
    auto random = ScriptedRandom::faces({ 2 });

    const CombatOutcome outcome = resolveAntiSubmarine({ .aswRating = 3 }, even, random);

    const CombatOutcome expected { 3, std::nullopt, Detection::Detected,
        { ShowTarget { picture(206) }, depthChargeHit, depthChargeHit, depthChargeHit, ShowLevel { 3 },
            ShowDetection { Detection::Detected } } };
    EXPECT_EQ(outcome, expected);
    // Drawn although a hit doesn't use it.
    EXPECT_EQ(random.bounds(), (std::vector { missPickBound }));
}

// 10 + 3 - 4 = 9 is capped at level 4, so four hits play and the picture is 203 + 4 = 207, not the
// 211 that the pick of 4 would choose without damage.
TEST(AntiSubmarine, TotalNineIsLevelFour)
{
    auto random = ScriptedRandom::faces({ 4 });

    const CombatOutcome outcome = resolveAntiSubmarine({ .aswRating = 10 }, { 3, 4 }, random);

    const CombatOutcome expected { 4, std::nullopt, Detection::Detected,
        { ShowTarget { picture(207) }, depthChargeHit, depthChargeHit, depthChargeHit, depthChargeHit,
            ShowLevel { 4 }, ShowDetection { Detection::Detected } } };
    EXPECT_EQ(outcome, expected);
}

#ifndef NDEBUG
// An ASW rating of 11 and a night flag of 2 are each one past the highest accepted value, and a
// die of 0 is one below the lowest face. The asserts exist only while NDEBUG is undefined.
TEST(AntiSubmarineDeathTest, InputsOutsideTheControlsAssert)
{
    EXPECT_DEATH(antiSubmarineTotal({ .aswRating = 11 }, even), "");
    EXPECT_DEATH(antiSubmarineTotal({ .night = 2 }, even), "");
    EXPECT_DEATH(antiSubmarineTotal({}, { 0, 3 }), "");
}
#endif

} // namespace
} // namespace keldra
