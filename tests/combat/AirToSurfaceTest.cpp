// SPDX-License-Identifier: MIT
#include "combat/AirToSurface.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace keldra {
namespace {

// Checks air-to-surface attacks along their two ladders: a hit total and a chance die give the
// number of hits, and only after a hit do a damage total and a second chance die give the level. A
// miss pick is drawn last in either case, so a miss makes two draws and a hit three. The scripted
// faces have to follow that order. Most tests hold one stage fixed by their choice of inputs to
// read the other from the outcome, and the later ones compare the full list of steps.
constexpr Cue bombHit { sounds::bombHit, 800 };
constexpr Cue gunMiss { sounds::gunMiss, 600 };

// Both pairs of dice cancel out, the hit pair and the damage pair, so that the two totals depend
// on the inputs alone.
constexpr AttackRoll even { 3, 3, 3, 3 };

// The weapon types as the inputs number them; 3 is already out of range.
constexpr int bombs = 0;
constexpr int rockets = 1;
constexpr int heavyGuns = 2;

// "Bombs", 6 bombs, "Medium", "Crack", "Night?", ship speed 4 and size 2, weapon damage 5, defense 3
// and armor 3.
constexpr AirToSurfaceInputs workedExample { .bombsOrAttacks = 6,
    .altitude = 1,
    .pilotQuality = 2,
    .night = 1,
    .weaponDamage = 5,
    .speed = 4,
    .defense = 3,
    .size = 2,
    .armor = 3 };
// The first pair adds 5 - 2 = 3 to the hit total, the second 4 - 6 = -2 to the damage total.
constexpr AttackRoll workedExampleRoll { 5, 2, 4, 6 };

TEST(AirToSurfaceHitTotal, AddsEveryTermInTurn)
{
    struct Case {
        const char* name;
        AirToSurfaceInputs inputs;
        AttackRoll roll;
        int expected;
    };
    // With the start state (one bomb from "Medium") and even dice the total is 1.
    const Case cases[] = {
        // 3 + 6 - 4 + 0 + 1 - 2 + 0 - 2
        { "worked example", workedExample, workedExampleRoll, 2 },
        { "start state", {}, even, 1 },
        { "bombs from Low", { .altitude = 0 }, even, 2 },
        { "bombs from High", { .altitude = 2 }, even, -2 },
        { "rockets ignore altitude", { .weaponType = rockets, .altitude = 2 }, even, 1 },
        { "heavy guns ignore altitude", { .weaponType = heavyGuns, .altitude = 0 }, even, 1 },
        { "bombs at night", { .night = 1 }, even, -1 },
        { "rockets at night", { .weaponType = rockets, .night = 1 }, even, 0 },
        { "heavy guns at night", { .weaponType = heavyGuns, .night = 1 }, even, 0 },
        { "poor weather counts twice", { .poorWeather = 1 }, even, -1 },
        { "pilot Poor", { .pilotQuality = 0 }, even, 0 },
        { "pilot Crack", { .pilotQuality = 2 }, even, 2 },
        { "custom -3", { .customModifier = -3 }, even, -2 },
        { "speed 6", { .speed = 6 }, even, -5 },
        { "size 4", { .size = 4 }, even, -3 },
        { "12 bombs, worst dice", { .bombsOrAttacks = 12 }, { 1, 6, 3, 3 }, 7 },
        { "the damage side plays no part", { .kamikaze = 1, .weaponDamage = 9, .defense = 10, .armor = 5 },
            { 3, 3, 6, 1 }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(airToSurfaceHitTotal(c.inputs, c.roll), c.expected);
    }
}

TEST(AirToSurface, HitLadderEdges)
{
    struct Case {
        int attackDie;
        int defenseDie;
        int chanceDie;
        int hits;
    };
    // Three bombs against speed 3: the hit total is the dice difference, and three bombs never cap.
    const Case cases[] = {
        { 1, 6, 6, 0 }, // -5
        { 1, 4, 6, 0 }, // -3
        { 1, 3, 6, 1 }, // -2
        { 1, 3, 5, 0 }, { 1, 2, 5, 1 }, // -1
        { 1, 2, 4, 0 }, { 3, 3, 4, 1 }, // 0
        { 3, 3, 3, 0 }, { 2, 1, 1, 1 }, // 1
        { 3, 1, 1, 2 }, // 2
        { 4, 1, 1, 2 }, // 3
        { 5, 1, 1, 3 }, // 4
        { 6, 1, 1, 3 }, // 5
    };
    // The three bombs add 3 and the speed takes 3 away, so that the two cancel.
    const AirToSurfaceInputs inputs { .bombsOrAttacks = 3, .speed = 3 };
    for (const Case& c : cases) {
        const AttackRoll roll { c.attackDie, c.defenseDie, 3, 3 };
        SCOPED_TRACE(testing::Message()
            << "hit total " << airToSurfaceHitTotal(inputs, roll) << ", chanceDie " << c.chanceDie);
        // After a hit the second face is the damage chance die and the third the miss pick. After
        // a miss the second face is already the miss pick and the third stays unused.
        auto random = ScriptedRandom::faces({ c.chanceDie, 1, 1 });
        EXPECT_EQ(resolveAirToSurface(inputs, roll, random).hits, c.hits);
    }
}

TEST(AirToSurface, HitsNeverExceedTheBombsOrAttacks)
{
    struct Case {
        int bombsOrAttacks;
        int hits;
    };
    // The ladder ends at three hits, so one or two bombs are held to their own number, while 12
    // bombs still give 3.
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 12, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bombsOrAttacks << " bombs");
        // The hit total is at least 6, well up the last row.
        auto random = ScriptedRandom::faces({ 1, 1, 1 });
        const CombatOutcome outcome
            = resolveAirToSurface({ .bombsOrAttacks = c.bombsOrAttacks }, { 6, 1, 3, 3 }, random);
        EXPECT_EQ(outcome.hits, c.hits);
    }
}

TEST(AirToSurface, DamageLadderEdges)
{
    struct Case {
        int damageTotal;
        int chanceDie;
        int level;
    };
    // This ladder sits one step lower than the one for hits: -3, -2 and -1 need a chance die of at
    // least 6, 5 and 4, and 0 already does level 1 on a die of 1. Above that the level is the
    // total, held at 4.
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
        { 1, 1, 1 },
        { 2, 1, 2 },
        { 3, 1, 3 },
        { 4, 1, 4 },
        { 5, 1, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage total " << c.damageTotal << ", chanceDie " << c.chanceDie);
        // One bomb that hits, even damage dice, no armor: the damage total is damage minus defense.
        const AirToSurfaceInputs inputs { .weaponDamage = std::max(c.damageTotal, 0),
            .defense = std::max(-c.damageTotal, 0) };
        // The leading 1 is the chance die for the hit; the value under test is the second one.
        auto random = ScriptedRandom::faces({ 1, c.chanceDie, 1 });
        const CombatOutcome outcome = resolveAirToSurface(inputs, even, random);
        // Without a hit the level would be 0 anyway, and the rows that expect 0 would pass without
        // reaching the damage ladder.
        ASSERT_EQ(outcome.hits, 1);
        EXPECT_EQ(outcome.level, c.level);
    }
}

TEST(AirToSurface, ArmorModifierAtItsLimits)
{
    struct Case {
        int armor;
        int weaponDamage;
        int modifier;
    };
    // Armor 2 and 3 cost 1 until the weapon damage reaches 4 and 5, then nothing. Armor 4 and 5
    // cost 2, and from damage 6 and 7 on they still cost 1, as the row with damage 9 shows.
    const Case cases[] = {
        { 0, 3, 0 },
        { 1, 3, 0 },
        { 2, 3, -1 },
        { 2, 4, 0 },
        { 3, 4, -1 },
        { 3, 5, 0 },
        { 4, 5, -2 },
        { 4, 6, -1 },
        { 5, 6, -2 },
        { 5, 7, -1 },
        { 5, 9, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armor " << c.armor << ", weapon damage " << c.weaponDamage);
        // A defense 3 below the weapon damage puts the damage total at 3 + modifier, and the
        // levels of totals 1, 2 and 3 are those same numbers.
        const AirToSurfaceInputs inputs {
            .weaponDamage = c.weaponDamage, .defense = c.weaponDamage - 3, .armor = c.armor
        };
        auto random = ScriptedRandom::faces({ 1, 1, 1 });
        // For armor 5 and weapon damage 6 the defense is 3, so the damage total is 6 - 3 - 2 = 1
        // and the level 1.
        EXPECT_EQ(resolveAirToSurface(inputs, even, random).level, 3 + c.modifier);
    }
}

TEST(AirToSurface, HitsBeyondTheFirstByWeapon)
{
    struct Case {
        const char* name;
        int weaponType;
        int attackDie;
        int hits;
        int extra;
    };
    // Three bombs or attacks against speed 3; the attack die sets the hit total.
    const Case cases[] = {
        { "one bomb hit", bombs, 2, 1, 0 },
        { "two bomb hits", bombs, 3, 2, 1 },
        { "three bomb hits", bombs, 5, 3, 2 },
        { "one rocket hit", rockets, 2, 1, 0 },
        { "two rocket hits", rockets, 3, 2, 0 },
        { "three rocket hits", rockets, 5, 3, 1 },
        { "two heavy gun hits", heavyGuns, 3, 2, 0 },
        { "three heavy gun hits", heavyGuns, 5, 3, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Weapon damage 1 against defense 0: the damage total is 1 + extra, and so is the level.
        const AirToSurfaceInputs inputs {
            .weaponType = c.weaponType, .bombsOrAttacks = 3, .weaponDamage = 1, .speed = 3
        };
        auto random = ScriptedRandom::faces({ 1, 1, 1 });
        const CombatOutcome outcome = resolveAirToSurface(inputs, { c.attackDie, 1, 3, 3 }, random);
        // The extra damage depends on the number of hits, so a wrong count has to stop the case
        // before its level is judged.
        ASSERT_EQ(outcome.hits, c.hits);
        EXPECT_EQ(outcome.level, 1 + c.extra);
    }
}

TEST(AirToSurface, KamikazeAddsOneDamage)
{
    auto random = ScriptedRandom::faces({ 1, 1, 1 });
    // The start state hits once, which adds no extra damage, so the level rises from 1 to 2
    // through the kamikaze alone.
    const CombatOutcome outcome = resolveAirToSurface({ .kamikaze = 1, .weaponDamage = 1 }, even, random);
    EXPECT_EQ(outcome.hits, 1);
    EXPECT_EQ(outcome.level, 2);
}

TEST(AirToSurface, WorkedExampleHitsTwiceAtLevelOne)
{
    // In turn the chance die for hits, the chance die for damage and the miss pick, which is drawn
    // although the picture here follows the level.
    auto random = ScriptedRandom::faces({ 1, 1, 2 });

    const CombatOutcome outcome = resolveAirToSurface(workedExample, workedExampleRoll, random);

    // The damage total is 5 - 3 for weapon and defense, -2 from the dice, +1 for the second bomb
    // hit and 0 for armor 3 at damage 5, which makes 1. The hit cue plays once for that level, not
    // twice for the two hits, and the picture is 187 + 1.
    const CombatOutcome expected { 1, 2, std::nullopt,
        { ShowHits { 2 }, bombHit, ShowTarget { picture(188) }, ShowLevel { 1 } } };
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, dieBound, missPickBound }));
    EXPECT_EQ(random.drawsLeft(), 0u);
}

TEST(AirToSurface, MissDrawsOneChanceDieAndPlaysTheMissCue)
{
    for (int missPick = 1; missPick <= 4; ++missPick) {
        SCOPED_TRACE(missPick);
        // With no hit there is no damage to roll, so the miss pick follows the first chance die
        // directly.
        auto random = ScriptedRandom::faces({ 6, missPick });

        // 1 + 1 - 6
        const CombatOutcome outcome = resolveAirToSurface({}, { 1, 6, 3, 3 }, random);

        // The miss pick chooses among pictures 192 to 195.
        const CombatOutcome expected { 0, 0, std::nullopt,
            { ShowHits { 0 }, gunMiss, ShowTarget { picture(191 + missPick) }, ShowLevel { 0 } } };
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(random.bounds(), (std::vector { dieBound, missPickBound }));
    }
}

TEST(AirToSurface, HitWithoutDamageSoundsLikeAMiss)
{
    // The 6 is the best damage chance die, and a damage total of -10 still does nothing with it.
    auto random = ScriptedRandom::faces({ 1, 6, 3 });

    // One hit; the damage total is 0 - 10 + 0.
    const CombatOutcome outcome = resolveAirToSurface({ .defense = 10 }, even, random);

    // The hit is still counted and shown, but the cue and the picture follow level 0: the miss
    // pick of 3 gives picture 191 + 3.
    const CombatOutcome expected { 0, 1, std::nullopt,
        { ShowHits { 1 }, gunMiss, ShowTarget { picture(194) }, ShowLevel { 0 } } };
    EXPECT_EQ(outcome, expected);
    // Three draws tell this outcome from a plain miss, which has the same level and cue but makes
    // two.
    EXPECT_EQ(random.bounds(), (std::vector { dieBound, dieBound, missPickBound }));
}

TEST(AirToSurface, LevelFourPlaysFourBombHits)
{
    auto random = ScriptedRandom::faces({ 1, 1, 1 });

    // The damage total is 9, well past the end of the ladder, so the level is held at 4.
    const CombatOutcome outcome = resolveAirToSurface({ .weaponDamage = 9 }, even, random);

    // The cue is repeated by level, four times for a single hit, and the picture is 187 + 4.
    // Picture 191 is the last one for hits; those for misses start at 192.
    const CombatOutcome expected { 4, 1, std::nullopt,
        { ShowHits { 1 }, bombHit, bombHit, bombHit, bombHit, ShowTarget { picture(191) },
            ShowLevel { 4 } } };
    EXPECT_EQ(outcome, expected);
}

#ifndef NDEBUG
// As asserts, these checks exist only in builds without NDEBUG.
TEST(AirToSurfaceDeathTest, InputsOutsideTheControlsAssert)
{
    // An attack needs at least one bomb, so 0 is refused rather than treated as no hits.
    EXPECT_DEATH(airToSurfaceHitTotal({ .bombsOrAttacks = 0 }, even), "");
    EXPECT_DEATH(airToSurfaceHitTotal({ .weaponType = 3 }, even), "");
    EXPECT_DEATH(airToSurfaceHitTotal({ .armor = 6 }, even), "");
    // A roll without its two damage dice is refused too, although the hit total makes no use of
    // them.
    EXPECT_DEATH(airToSurfaceHitTotal({}, { 3, 3 }), "");
}
#endif

} // namespace
} // namespace keldra
