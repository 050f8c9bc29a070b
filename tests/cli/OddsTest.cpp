// SPDX-License-Identifier: MIT
#include "CliRun.h"
#include "cli/InputParser.h"
#include "cli/OddsReport.h"
#include "odds/OddsTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>

namespace keldra::cli {
namespace {

using json = nlohmann::ordered_json;

json levels(std::initializer_list<const char*> fractions)
{
    json object = json::object();
    int level = 0;
    for (const char* fraction : fractions)
        object[std::to_string(level++)] = fraction;
    return object;
}

struct HandWorkedOdds {
    const char* name;
    std::vector<std::string> arguments;
    json expected;
};

// Every fraction below was worked out by hand from the ladders. A pair of dice differs by d with
// weight (6 - |d|) / 36.
const std::vector<HandWorkedOdds> handWorkedOdds {
    // Total d + 2 (range +1, speed +1). Level 0: d = -5, or the chance rows -2, -1, 0 (d = -4, -3, -2)
    // missing on 5, 4, 3 faces of 6: 1/36 + 2/36 * 5/6 + 3/36 * 4/6 + 4/36 * 3/6 = 40/216. Level 1: those
    // rows hitting, 20/216, plus d = -1, 30/216. Levels 2, 3: d = 0, 1. Level 4: d >= 2, 10/36.
    { "gunnery at the window's start state", { "odds", "gunnery", "--json" },
        { { "level", levels({ "5/27", "25/108", "1/6", "5/36", "5/18" }) }, { "hits", nullptr },
            { "detected", nullptr } } },
    { "a gunnery total of at least 17 is level 4 on every die",
        { "odds", "gunnery", "firepower=20", "--json" },
        { { "level", levels({ "0/1", "0/1", "0/1", "0/1", "1/1" }) }, { "hits", nullptr },
            { "detected", nullptr } } },
    { "a gunnery total of at most -3 is level 0 on every die", { "odds", "gunnery", "defense=10", "--json" },
        { { "level", levels({ "1/1", "0/1", "0/1", "0/1", "0/1" }) }, { "hits", nullptr },
            { "detected", nullptr } } },
    { "a light battery can't reach a high aircraft",
        { "odds", "anti-aircraft", "battery=20", "battery-type=light", "altitude=high", "radar=1", "custom=3",
            "--json" },
        { { "level", levels({ "1/1", "0/1", "0/1", "0/1", "0/1" }) }, { "hits", nullptr },
            { "detected", nullptr } } },
    // Total d: not detected for d <= -3 (6/36); level 0 for -2 <= d <= 0 and undetected; then d itself.
    { "anti-submarine at the window's start state", { "odds", "anti-submarine", "--json" },
        { { "level", levels({ "7/12", "5/36", "1/9", "1/12", "1/12" }) }, { "hits", nullptr },
            { "detected", { { "true", "5/6" }, { "false", "1/6" } } } } },
    // One torpedo hits when 1 + d >= 1: 21/36. Its damage total is the damage dice's difference e:
    // level 0 for e <= -4 and the chance rows -3..-1 missing (64/216), level 1 for those rows hitting
    // and e = 0 (62/216), then e = 1, 2 and >= 3 (5/36, 4/36, 6/36); each times 7/12, and level 0 also
    // takes the 5/12 without a hit.
    { "one torpedo at the window's start state", { "odds", "torpedo", "--json" },
        { { "level", levels({ "191/324", "217/1296", "35/432", "7/108", "7/72" }) },
            { "hits", { { "0", "5/12" }, { "1", "7/12" } } }, { "detected", nullptr } } },
    // Twelve bombs always score 3 hits (total d + 12 >= 7); the damage total is e + 2 for the two extra
    // bomb hits. Level 0: e = -5, -4, -3 on the chance rows missing, (5 + 8 + 9)/216; level 1: those
    // rows hitting (14/216) and e = -2, -1 (9/36); then e = 0, 1, >= 2.
    { "twelve bombs", { "odds", "air-to-surface", "count=12", "--json" },
        { { "level", levels({ "11/108", "17/54", "1/6", "5/36", "5/18" }) },
            { "hits", { { "0", "0/1" }, { "1", "0/1" }, { "2", "0/1" }, { "3", "1/1" } } },
            { "detected", nullptr } } },
};

TEST(OddsTest, HandWorkedCases)
{
    for (const HandWorkedOdds& example : handWorkedOdds) {
        SCOPED_TRACE(example.name);
        const CliRun run = runCli(example.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(json::parse(run.out), example.expected);
    }
}

TEST(OddsTest, TextTableHasFractionsAndPercentages)
{
    const CliRun run = runCli({ "odds", "anti-submarine" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
        "level  probability  percent\n"
        "0      7/12          58.33%\n"
        "1      5/36          13.89%\n"
        "2      1/9           11.11%\n"
        "3      1/12           8.33%\n"
        "4      1/12           8.33%\n"
        "\n"
        "detected  probability  percent\n"
        "yes       5/6           83.33%\n"
        "no        1/6           16.67%\n");
}

// A chance too small for hundredths is one that can still happen: the percentages say so, exactly 0
// and 1 keep their figures as scripts read them, and the column widens to keep its figures apart.
TEST(OddsTest, AChanceTooSmallForHundredthsReadsBelowThemNotZero)
{
    OddsTable table;
    table.levels
        = { Fraction(186623, 186624), Fraction(0, 1), Fraction(0, 1), Fraction(0, 1), Fraction(1, 186624) };
    table.detection = DetectionOdds { Fraction(1, 1), Fraction(0, 1) };
    EXPECT_EQ(oddsText(table),
        "level  probability     percent\n"
        "0      186623/186624  > 99.99%\n"
        "1      0/1               0.00%\n"
        "2      0/1               0.00%\n"
        "3      0/1               0.00%\n"
        "4      1/186624        < 0.01%\n"
        "\n"
        "detected  probability  percent\n"
        "yes       1/1          100.00%\n"
        "no        0/1            0.00%\n");
}

struct InputSet {
    Rule rule;
    std::vector<std::string> inputs;
};

std::string describe(const InputSet& set)
{
    std::string text(ruleName(set.rule));
    for (const std::string& input : set.inputs)
        text += " " + input;
    return text;
}

// From the start states to the ends of every list, with the inputs that add draws: hits that lead to a
// second ladder, and detections that lead to a missPick.
const std::vector<InputSet> inputSets {
    { Rule::Gunnery, {} },
    { Rule::Gunnery, { "firepower=8", "defense=6", "crew=crack", "night=1", "speed=6" } },
    { Rule::Gunnery, { "firepower=20" } },
    { Rule::Gunnery, { "range=10", "unit-class=3", "penetration=0", "armor=5", "custom=-3" } },
    { Rule::Torpedo, {} },
    { Rule::Torpedo, { "fired=6", "long-lance=1", "range=7", "damage=3", "defense=2", "tps=2" } },
    { Rule::Torpedo, { "fired=6", "damage=20", "crew=crack", "custom=3" } },
    { Rule::Torpedo, { "fired=3", "speed=6", "size=3", "night=1", "line-abreast=1" } },
    { Rule::AirToAir, {} },
    { Rule::AirToAir, { "attacker=5", "defense=3", "night=1", "radar=1", "target-pilot=poor" } },
    { Rule::AirToAir, { "attacker=20" } },
    { Rule::AntiAircraft, {} },
    { Rule::AntiAircraft, { "battery=6", "defense=4", "altitude=low", "battery-type=light", "radar=1" } },
    { Rule::AntiAircraft, { "battery-type=light", "altitude=high" } },
    { Rule::AirToSurface, {} },
    { Rule::AirToSurface, { "count=2", "weapon-damage=6", "defense=2", "armor=4", "kamikaze=1" } },
    { Rule::AirToSurface, { "weapon=rockets", "count=12", "altitude=low", "weapon-damage=9", "armor=5" } },
    { Rule::AirToSurface,
        { "weapon=hvy guns", "count=5", "pilot=poor", "poor-weather=1", "night=1", "size=4" } },
    { Rule::AntiSubmarine, {} },
    { Rule::AntiSubmarine, { "asw=4", "defense=2", "poor-weather=1", "custom=+1" } },
    { Rule::AntiSubmarine, { "asw=10" } },
};

TEST(OddsTest, JsonFractionsAreInLowestTerms)
{
    for (const InputSet& set : inputSets) {
        SCOPED_TRACE(describe(set));
        std::vector<std::string> arguments { "odds", std::string(ruleName(set.rule)), "--json" };
        arguments.insert(arguments.end(), set.inputs.begin(), set.inputs.end());
        const CliRun run = runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const json odds = json::parse(run.out);
        for (const char* key : { "level", "hits", "detected" }) {
            if (odds[key].is_null())
                continue;
            for (const auto& [value, fraction] : odds[key].items()) {
                const std::string text = fraction.get<std::string>();
                const std::size_t slash = text.find('/');
                ASSERT_NE(slash, std::string::npos) << key << " " << value;
                const long long numerator = std::stoll(text.substr(0, slash));
                const long long denominator = std::stoll(text.substr(slash + 1));
                EXPECT_EQ(std::gcd(numerator, denominator), 1) << key << " " << value << ": " << text;
            }
        }
    }
}

} // namespace
} // namespace keldra::cli
