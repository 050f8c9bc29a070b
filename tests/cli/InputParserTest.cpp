// SPDX-License-Identifier: MIT
#include "cli/InputParser.h"

#include <gtest/gtest.h>

namespace keldra::cli {
namespace {

struct Accepted {
    const char* name;
    Rule rule;
    std::vector<std::string> assignments;
    RuleInputs expected;
};

// Values as the controls show them: numbers as listed ("# Torpedoes Fired" shows 1..6, not an index),
// captions in any case, modifiers with or without their "+".
std::vector<Accepted> acceptedInputs()
{
    GunneryInputs crackPlusTwo;
    crackPlusTwo.crewQuality = 2;
    crackPlusTwo.customModifier = 2;
    crackPlusTwo.unitClass = 3;
    GunneryInputs minusThree;
    minusThree.customModifier = -3;
    TorpedoInputs longLance;
    longLance.longLance = 1;
    longLance.range = 7;
    longLance.torpedoesFired = 6;
    AirToSurfaceInputs heavyGuns;
    heavyGuns.weaponType = 2;
    heavyGuns.bombsOrAttacks = 12;
    heavyGuns.altitude = 0;
    AntiAircraftInputs lightHigh;
    lightHigh.batteryType = 1;
    lightHigh.altitude = 2;
    return {
        { "captions ignore case, the modifier takes its plus", Rule::Gunnery,
            { "crew=Crack", "custom=+2", "unit-class=3" }, crackPlusTwo },
        { "the modifier without its plus", Rule::Gunnery, { "crew=crack", "custom=2", "unit-class=3" },
            crackPlusTwo },
        { "a negative modifier", Rule::Gunnery, { "custom=-3" }, minusThree },
        { "long lance before its range", Rule::Torpedo, { "long-lance=1", "range=7", "fired=6" }, longLance },
        { "long lance after its range", Rule::Torpedo, { "fired=6", "range=7", "long-lance=1" }, longLance },
        { "a caption with a blank", Rule::AirToSurface, { "weapon=Hvy Guns", "count=12", "altitude=LOW" },
            heavyGuns },
        // The window never lets this pair stand, but the rule is defined for it.
        { "a light battery at high altitude", Rule::AntiAircraft, { "battery-type=light", "altitude=high" },
            lightHigh },
        { "nothing given is the start state", Rule::AntiSubmarine, {}, AntiSubmarineInputs {} },
    };
}

TEST(InputParserTest, AcceptsValuesAsTheControlsShowThem)
{
    for (const Accepted& accepted : acceptedInputs()) {
        SCOPED_TRACE(accepted.name);
        EXPECT_EQ(parseRuleInputs(accepted.rule, accepted.assignments), accepted.expected);
    }
}

} // namespace
} // namespace keldra::cli
