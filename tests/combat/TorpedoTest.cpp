// SPDX-License-Identifier: MIT
#include "combat/Torpedo.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Tests the torpedo rule in its two stages. torpedoHitTotal() is a plain sum of inputs and dice
// and is checked directly, without a random source. resolveTorpedo() clamps that sum to a number
// of hits, works out a damage total if there are any, reads the damage ladder with one chance die
// and lists the steps to play. The ladder, clamp and bonus tests choose inputs that isolate one
// stage, while the later ones compare whole outcomes, including these cues and their order.
constexpr Cue launch { sounds::torpedoLaunch, 600 };
constexpr Cue torpedoHit { sounds::torpedoHit, 1000 };
// Replaces the hit cue, once per hit, when the torpedoes hit but the level is 0.
constexpr Cue dud { sounds::dudTorpedo, 600 };

// One torpedo, even dice and every modifier at 0: the hit total is 1 plus whatever a case changes.
constexpr AttackRoll even { 3, 3, 3, 3 };

// Only the first two dice enter this total; the last two belong to the damage roll.
TEST(TorpedoHitTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        TorpedoInputs inputs;
        AttackRoll roll;
        int expected;
    };
    // In the cases with even dice and one torpedo, the distance from 1 is the modifier under test.
    // Range 3 gives -2, a modifier of -3, while with Long Lance it gives 0, a modifier of -1.
    const Case cases[] = {
        // 4 + 1 - 1 + 1 - 2 - 1
        { "worked example",
            { .range = 3,
                .longLance = 1,
                .torpedoesFired = 4,
                .torpedoDamage = 5,
                .crewQuality = 2,
                .defense = 3,
                .tps = 1,
                .speed = 2,
                .size = 1 },
            { 4, 3, 2, 4 }, 2 },
        { "range 0", { .range = 0 }, even, 1 },
        { "range 1", { .range = 1 }, even, 1 },
        { "range 2", { .range = 2 }, even, 0 },
        { "range 3", { .range = 3 }, even, -2 },
        { "Long Lance at range 1", { .range = 1, .longLance = 1 }, even, 1 },
        { "Long Lance at range 2", { .range = 2, .longLance = 1 }, even, 0 },
        { "Long Lance at range 3", { .range = 3, .longLance = 1 }, even, 0 },
        { "Long Lance at range 4", { .range = 4, .longLance = 1 }, even, 0 },
        { "Long Lance at range 5", { .range = 5, .longLance = 1 }, even, -2 },
        { "Long Lance at range 7", { .range = 7, .longLance = 1 }, even, -2 },
        { "crew Poor", { .crewQuality = 0 }, even, 0 },
        { "attacker evading", { .attackerEvading = 1 }, even, 0 },
        { "speed 6", { .speed = 6 }, even, -5 },
        { "size 3", { .size = 3 }, even, -2 },
        { "target evading", { .targetEvading = 1 }, even, 0 },
        { "night", { .night = 1 }, even, 0 },
        { "line abreast", { .lineAbreast = 1 }, even, 0 },
        { "custom -3", { .customModifier = -3 }, even, -2 },
        { "custom +3", { .customModifier = 3 }, even, 4 },
        { "the damage side plays no part", { .torpedoDamage = 20, .defense = 10, .tps = 2 }, { 3, 3, 6, 1 },
            1 },
        // Not yet clamped to the two fired: 2 + 5 + 1 + 3.
        { "above the number fired", { .torpedoesFired = 2, .crewQuality = 2, .customModifier = 3 },
            { 6, 1, 3, 3 }, 11 },
        // 1 - 5 - 3 - 1 - 1 - 6 - 3 - 1 - 1 - 1 - 3
        { "below zero",
            { .range = 3,
                .crewQuality = 0,
                .attackerEvading = 1,
                .speed = 6,
                .size = 3,
                .targetEvading = 1,
                .night = 1,
                .lineAbreast = 1,
                .customModifier = -3 },
            { 1, 6, 3, 3 }, -24 },
    };
    // The sum is expected raw at both ends, 11 with two fired and -24 at worst; limiting it is
    // left to resolveTorpedo().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(torpedoHitTotal(c.inputs, c.roll), c.expected);
    }
}

// Walks the damage ladder from below its first row to past its last. Totals -3, -2 and -1 need a
// chance die of 6, 5 and 4, each tried at the needed face and one under it; 0 to 3 give levels 1
// to 4 outright, and higher totals stay at 4.
TEST(Torpedo, LadderEdges)
{
    struct Case {
        int damageTotal;
        int chanceDie;
        int level;
    };
    const Case cases[] = {
        { -10, 6, 0 },
        { -4, 6, 0 },
        { -3, 6, 1 },
        { -3, 5, 0 },
        { -2, 5, 1 },
        { -2, 4, 0 },
        { -1, 4, 1 },
        { -1, 3, 0 },
        { 0, 1, 1 },
        { 1, 1, 2 },
        { 2, 1, 3 },
        { 3, 1, 4 },
        { 4, 1, 4 },
        { 20, 1, 4 },
    };
    // The wanted total is split so that neither input goes negative: -3 becomes damage 0 and
    // defense 3, while 2 becomes damage 2 and defense 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage total " << c.damageTotal << ", chanceDie " << c.chanceDie);
        // One torpedo that hits, even damage dice: the damage total is damage minus defense.
        const TorpedoInputs inputs { .torpedoDamage = std::max(c.damageTotal, 0),
            .defense = std::max(-c.damageTotal, 0) };
        auto random = ScriptedRandom::faces({ c.chanceDie });
        const CombatOutcome outcome = resolveTorpedo(inputs, even, random);
        // Without a hit the ladder is never read, and a level of 0 would then pass for the wrong
        // reason.
        ASSERT_EQ(outcome.hits, 1);
        EXPECT_EQ(outcome.level, c.level);
    }
}

TEST(Torpedo, HitsAreClampedToTheNumberFired)
{
    struct Case {
        const char* name;
        TorpedoInputs inputs;
        AttackRoll roll;
        int hits;
    };
    // Totals 6 and 5 with six fired sit on either side of the upper limit, and 0 and -4 check that
    // a low total means no hits rather than a negative count.
    const Case cases[] = {
        { "two fired, total 11", { .torpedoesFired = 2, .crewQuality = 2, .customModifier = 3 },
            { 6, 1, 3, 3 }, 2 },
        { "six fired, total 11", { .torpedoesFired = 6 }, { 6, 1, 3, 3 }, 6 },
        { "six fired, total 6", { .torpedoesFired = 6 }, { 3, 3, 3, 3 }, 6 },
        { "six fired, total 5", { .torpedoesFired = 6 }, { 3, 4, 3, 3 }, 5 },
        { "one fired, total 0", { .torpedoesFired = 1 }, { 3, 4, 3, 3 }, 0 },
        { "one fired, total -4", { .torpedoesFired = 1 }, { 1, 6, 3, 3 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One face is enough for each case. Those without a hit leave it undrawn, which is fine
        // because this test doesn't look at what is left.
        auto random = ScriptedRandom::faces({ 1 });
        EXPECT_EQ(resolveTorpedo(c.inputs, c.roll, random).hits, c.hits);
    }
}

// With six hits the damage total is 0 + 5 * 2 - 9 = 1. Level 2 belongs to that total alone, so a
// bonus off by even one point changes the level.
TEST(Torpedo, EachHitBeyondTheFirstAddsTwoDamage)
{
    struct Case {
        int torpedoes;
        int defense;
    };
    // Every torpedo hits; the defense is chosen so that the right bonus brings the damage total
    // to exactly 1 (level 2). One torpedo has damage 1 and no bonus.
    const Case cases[] = { { 1, 0 }, { 2, 1 }, { 3, 3 }, { 6, 9 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.torpedoes << " hits");
        const TorpedoInputs inputs {
            .torpedoesFired = c.torpedoes, .torpedoDamage = c.torpedoes == 1 ? 1 : 0, .defense = c.defense
        };
        auto random = ScriptedRandom::faces({ 1 });
        // Dice 6 and 1 add 5 to the hit total, enough for every torpedo to hit, and the even
        // damage dice add nothing.
        const CombatOutcome outcome = resolveTorpedo(inputs, { 6, 1, 3, 3 }, random);
        ASSERT_EQ(outcome.hits, c.torpedoes);
        EXPECT_EQ(outcome.level, 2);
    }
}

// The damage total is 5 + 2 - 3 + 2 - 4 - 1 = 1, where the second 2 is the bonus for the extra
// hit.
TEST(Torpedo, WorkedExampleHitsTwiceAtLevelTwo)
{
    const TorpedoInputs inputs { .range = 3,
        .longLance = 1,
        .torpedoesFired = 4,
        .torpedoDamage = 5,
        .crewQuality = 2,
        .defense = 3,
        .tps = 1,
        .speed = 2,
        .size = 1 };
    auto random = ScriptedRandom::faces({ 1 });

    const CombatOutcome outcome = resolveTorpedo(inputs, { 4, 3, 2, 4 }, random);

    // The level comes first and the hits second, both 2 here. The steps run in playing order: one
    // launch per torpedo fired, the hit count, one cue per hit, the picture, then the level.
    const CombatOutcome expected { 2, 2, std::nullopt,
        { launch, launch, launch, launch, ShowHits { 2 }, torpedoHit, torpedoHit, ShowTarget { picture(214) },
            ShowLevel { 2 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.bounds(), (std::vector { dieBound }));
}

TEST(Torpedo, NoHitDrawsNothingAndLeavesThePicture)
{
    // With an empty script, any draw at all fails the test.
    auto random = ScriptedRandom::faces({});

    // 3 + 1 - 6
    const CombatOutcome outcome = resolveTorpedo({ .torpedoesFired = 3 }, { 1, 6, 5, 2 }, random);

    // There is no ShowTarget step, so the picture already on display stays.
    const CombatOutcome expected { 0, 0, std::nullopt,
        { launch, launch, launch, ShowHits { 0 }, ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.drawsMade(), 0u);
}

TEST(Torpedo, HitsWithoutDamagePlayOneDudEachAndShowThePlainShip)
{
    // Three hit; the damage total is 0 + 4 - 10 + 1 - 6 - 2 = -13.
    const TorpedoInputs inputs { .torpedoesFired = 3, .defense = 10, .tps = 2 };
    // The best possible face, to show that a total this far below the ladder can't be rescued by
    // the die.
    auto random = ScriptedRandom::faces({ 6 });

    const CombatOutcome outcome = resolveTorpedo(inputs, { 6, 1, 1, 6 }, random);

    const CombatOutcome expected { 0, 3, std::nullopt,
        { launch, launch, launch, ShowHits { 3 }, dud, dud, dud, ShowTarget { picture(60) },
            ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
    // The die is drawn even though the row can't use it; only the lack of a hit skips the draw.
    EXPECT_EQ(random.bounds(), (std::vector { dieBound }));
}

TEST(Torpedo, SixDudsMakeTheLongestOutcome)
{
    // Six hit; the damage total is 0 + 10 - 10 + 1 - 6 - 2 = -7.
    const TorpedoInputs inputs { .torpedoesFired = 6, .defense = 10, .tps = 2 };
    auto random = ScriptedRandom::faces({ 6 });

    const CombatOutcome outcome = resolveTorpedo(inputs, { 6, 1, 1, 6 }, random);

    // Fifteen steps: six launches, the hit count, six duds, the picture and the level.
    const CombatOutcome expected { 0, 6, std::nullopt,
        { launch, launch, launch, launch, launch, launch, ShowHits { 6 }, dud, dud, dud, dud, dud, dud,
            ShowTarget { picture(60) }, ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
}

TEST(Torpedo, HitPictureFollowsTheLevel)
{
    // Damage 0 to 3 falls on the fixed rows for levels 1 to 4, so the pictures run from 213 to
    // 216.
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // One hit with damage total level - 1.
        auto random = ScriptedRandom::faces({ 1 });
        const CombatOutcome outcome = resolveTorpedo({ .torpedoDamage = level - 1 }, even, random);
        ASSERT_EQ(outcome.level, level);
        // The picture is the last step but one, just before ShowLevel.
        EXPECT_EQ(
            outcome.steps[outcome.steps.size() - 2], OutcomeStep { ShowTarget { picture(212 + level) } });
    }
}

// Torpedo mode, Long Lance ticked, range "7", six fired; ROLL pressed, then Long Lance unticked
// while the dice play. Should the roll ever read the unticked box with the long list's range, the
// range counts as the farthest of the short table (-3), never as whatever lies past its end.
TEST(Torpedo, ARangeBeyondTheTableOfTheBoxStateReadCountsAsItsFarthest)
{
    // Range 3 is the last entry of the short table, so ranges 4 to 7 must give the same 1 - 3 =
    // -2.
    for (int range = 3; range <= 7; ++range) {
        SCOPED_TRACE(testing::Message() << "range " << range << " without Long Lance");
        EXPECT_EQ(torpedoHitTotal({ .range = range }, even), -2);
    }
    // 6 + 5 - 3 - 3: five of the six hit.
    auto random = ScriptedRandom::faces({ 1 });
    const CombatOutcome outcome = resolveTorpedo({ .range = 7, .torpedoesFired = 6 }, { 5, 3, 3, 3 }, random);
    EXPECT_EQ(outcome.hits, 5);
}

#ifndef NDEBUG
// These checks rely on assert(), which NDEBUG compiles out, so the test exists only in builds that
// keep it.
TEST(TorpedoDeathTest, InputsOutsideTheControlsAssert)
{
    // Range 7 is accepted even without Long Lance, as the test above needs, so the limit lies
    // between 7 and 8 whatever the box says.
    EXPECT_DEATH(torpedoHitTotal({ .range = 8 }, even), "");
    EXPECT_DEATH(torpedoHitTotal({ .range = -1 }, even), "");
    EXPECT_DEATH(torpedoHitTotal({ .torpedoesFired = 0 }, even), "");
    // A roll of two dice is enough for the anti-submarine rule but is refused here, although the
    // hit total itself never uses the damage dice.
    EXPECT_DEATH(torpedoHitTotal({}, { 3, 3 }), "");
}
#endif

} // namespace
} // namespace keldra
