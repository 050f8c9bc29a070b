// SPDX-License-Identifier: MIT
#include "odds/OddsTable.h"

#include "odds/Rule.h"
#include "odds/RuleInputs.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace keldra {
namespace {

struct HandWorkedOdds {
    const char* name;
    RuleInputs inputs;
    std::array<Fraction, 5> levels;
    std::optional<std::vector<Fraction>> hits;
    std::optional<DetectionOdds> detection;
};

// Worked out by hand from the ladders. A pair of dice differs by d with weight (6 - |d|) / 36.
const std::vector<HandWorkedOdds> handWorkedOdds {
    // Total d + 2 (range +1, speed +1). Level 0: d = -5, or the chance rows -2, -1, 0 (d = -4, -3, -2)
    // missing on 5, 4, 3 faces of 6: 1/36 + 2/36 * 5/6 + 3/36 * 4/6 + 4/36 * 3/6 = 40/216. Level 1: those
    // rows hitting, 20/216, plus d = -1, 30/216. Levels 2, 3: d = 0, 1. Level 4: d >= 2, 10/36.
    { "gunnery at the window's start state", GunneryInputs {},
        { Fraction(5, 27), Fraction(25, 108), Fraction(1, 6), Fraction(5, 36), Fraction(5, 18) }, {}, {} },
    { "a gunnery total of at least 17 is level 4 on every die", GunneryInputs { .firepower = 20 },
        { Fraction(0, 1), Fraction(0, 1), Fraction(0, 1), Fraction(0, 1), Fraction(1, 1) }, {}, {} },
    { "a light battery can't reach a high aircraft",
        AntiAircraftInputs {
            .batteryRating = 20, .batteryType = 1, .radar = 1, .altitude = 2, .customModifier = 3 },
        { Fraction(1, 1), Fraction(0, 1), Fraction(0, 1), Fraction(0, 1), Fraction(0, 1) }, {}, {} },
    // Total d: not detected for d <= -3 (6/36); level 0 for -2 <= d <= 0 and undetected; then d itself.
    { "anti-submarine at the window's start state", AntiSubmarineInputs {},
        { Fraction(7, 12), Fraction(5, 36), Fraction(1, 9), Fraction(1, 12), Fraction(1, 12) }, {},
        DetectionOdds { Fraction(5, 6), Fraction(1, 6) } },
    // One torpedo hits when 1 + d >= 1: 21/36. Its damage total is the damage dice's difference e:
    // level 0 for e <= -4 and the chance rows -3..-1 missing (64/216), level 1 for those rows hitting
    // and e = 0 (62/216), then e = 1, 2 and >= 3 (5/36, 4/36, 6/36); each times 7/12, and level 0 also
    // takes the 5/12 without a hit.
    { "one torpedo at the window's start state", TorpedoInputs {},
        { Fraction(191, 324), Fraction(217, 1296), Fraction(35, 432), Fraction(7, 108), Fraction(7, 72) },
        std::vector { Fraction(5, 12), Fraction(7, 12) }, {} },
    // Twelve bombs always score 3 hits (total d + 12 >= 7); the damage total is e + 2 for the two extra
    // bomb hits. Level 0: e = -5, -4, -3 on the chance rows missing, (5 + 8 + 9)/216; level 1: those
    // rows hitting (14/216) and e = -2, -1 (9/36); then e = 0, 1, >= 2.
    { "twelve bombs", AirToSurfaceInputs { .bombsOrAttacks = 12 },
        { Fraction(11, 108), Fraction(17, 54), Fraction(1, 6), Fraction(5, 36), Fraction(5, 18) },
        std::vector { Fraction(0, 1), Fraction(0, 1), Fraction(0, 1), Fraction(1, 1) }, {} },
};

TEST(OddsTableTest, HandWorkedCases)
{
    for (const HandWorkedOdds& example : handWorkedOdds) {
        SCOPED_TRACE(example.name);
        const OddsTable odds = computeOdds(example.inputs);
        EXPECT_EQ(odds.levels, example.levels);
        EXPECT_EQ(odds.hits, example.hits);
        EXPECT_EQ(odds.detection, example.detection);
    }
}

struct InputSet {
    const char* name;
    RuleInputs inputs;
};

// From the start states to the ends of every list, with the inputs that add draws: hits that lead to a
// second ladder, and detections that lead to a missPick.
const std::vector<InputSet> inputSets {
    { "gunnery at start", GunneryInputs {} },
    { "gunnery, crack crew at night",
        GunneryInputs { .firepower = 8, .crewQuality = 2, .night = 1, .defense = 6, .speed = 6 } },
    { "gunnery, firepower 20", GunneryInputs { .firepower = 20 } },
    { "gunnery, longest range",
        GunneryInputs { .range = 10, .unitClass = 3, .armor = 5, .customModifier = -3 } },
    { "torpedo at start", TorpedoInputs {} },
    { "six Long Lances at range 7",
        TorpedoInputs {
            .range = 7, .longLance = 1, .torpedoesFired = 6, .torpedoDamage = 3, .defense = 2, .tps = 2 } },
    { "six torpedoes, all hitting",
        TorpedoInputs { .torpedoesFired = 6, .torpedoDamage = 20, .crewQuality = 2, .customModifier = 3 } },
    { "three torpedoes in line abreast at night",
        TorpedoInputs { .torpedoesFired = 3, .speed = 6, .size = 3, .night = 1, .lineAbreast = 1 } },
    { "air-to-air at start", AirToAirInputs {} },
    { "air-to-air at night with radar",
        AirToAirInputs {
            .attackerRating = 5, .defenseRating = 3, .targetPilotQuality = 0, .night = 1, .radar = 1 } },
    { "air-to-air, rating 20", AirToAirInputs { .attackerRating = 20 } },
    { "anti-aircraft at start", AntiAircraftInputs {} },
    { "light battery, low",
        AntiAircraftInputs {
            .batteryRating = 6, .batteryType = 1, .radar = 1, .defenseRating = 4, .altitude = 0 } },
    { "light battery, high", AntiAircraftInputs { .batteryType = 1, .altitude = 2 } },
    { "air-to-surface at start", AirToSurfaceInputs {} },
    { "two kamikaze bombs",
        AirToSurfaceInputs {
            .bombsOrAttacks = 2, .kamikaze = 1, .weaponDamage = 6, .defense = 2, .armor = 4 } },
    { "twelve rocket attacks",
        AirToSurfaceInputs {
            .weaponType = 1, .bombsOrAttacks = 12, .altitude = 0, .weaponDamage = 9, .armor = 5 } },
    { "heavy guns in poor weather at night",
        AirToSurfaceInputs { .weaponType = 2,
            .bombsOrAttacks = 5,
            .pilotQuality = 0,
            .poorWeather = 1,
            .night = 1,
            .size = 4 } },
    { "anti-submarine at start", AntiSubmarineInputs {} },
    { "anti-submarine in poor weather",
        AntiSubmarineInputs { .aswRating = 4, .defenseRating = 2, .poorWeather = 1, .customModifier = 1 } },
    { "anti-submarine, rating 10", AntiSubmarineInputs { .aswRating = 10 } },
};

Fraction sum(const std::vector<Fraction>& fractions)
{
    return std::accumulate(fractions.begin(), fractions.end(), Fraction());
}

TEST(OddsTableTest, EveryDistributionSumsToExactlyOne)
{
    const Fraction one(1, 1);
    for (const InputSet& set : inputSets) {
        SCOPED_TRACE(set.name);
        const Rule rule = ruleOf(set.inputs);
        const OddsTable odds = computeOdds(set.inputs);
        EXPECT_EQ(sum({ odds.levels.begin(), odds.levels.end() }), one);
        const bool countsHits = rule == Rule::Torpedo || rule == Rule::AirToSurface;
        ASSERT_EQ(odds.hits.has_value(), countsHits);
        if (odds.hits) {
            EXPECT_EQ(sum(*odds.hits), one);
        }
        ASSERT_EQ(odds.detection.has_value(), rule == Rule::AntiSubmarine);
        if (odds.detection) {
            EXPECT_EQ(odds.detection->detected + odds.detection->notDetected, one);
        }
    }
}

// Walking the dice by their differences and counting a missPick once must give exactly what walking
// every face of every die of the window's roll and every value of every draw gives.
TEST(OddsTableTest, GroupedWalkMatchesEveryValue)
{
    for (const InputSet& set : inputSets) {
        SCOPED_TRACE(set.name);
        EXPECT_EQ(computeOdds(set.inputs, OddsWalk::Grouped), computeOdds(set.inputs, OddsWalk::EveryValue));
    }
}

} // namespace
} // namespace keldra
