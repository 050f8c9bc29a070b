// SPDX-License-Identifier: MIT
// Bad input gets one line on the error stream naming the bad name or value and the valid ones, exit
// status 2, and nothing on the output stream.
#include "CliRun.h"

#include <gtest/gtest.h>

namespace keldra::cli {
namespace {

struct BadInput {
    std::vector<std::string> arguments;
    const char* message;
};

std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

const std::vector<BadInput> badInputs {
    { {}, "missing command; valid: resolve, odds, combine" },
    { { "roll" }, "unknown command 'roll'; valid: resolve, odds, combine" },
    { { "--verbose" }, "unknown option '--verbose'; valid: --help" },
    { { "resolve", "--dice", "1,1" },
        "resolve: missing RULE; valid: gunnery, torpedo, air-to-air, anti-aircraft, "
        "air-to-surface, anti-submarine" },
    { { "odds" },
        "odds: missing RULE; valid: gunnery, torpedo, air-to-air, anti-aircraft, air-to-surface, "
        "anti-submarine" },
    { { "odds", "gunery" },
        "unknown rule 'gunery'; valid: gunnery, torpedo, air-to-air, anti-aircraft, "
        "air-to-surface, anti-submarine" },
    { { "resolve", "gunnery" }, "resolve: --dice is required; valid: A,D or A,D,DA,DD, each 1..6" },
    { { "resolve", "gunnery", "--dice", "1,1", "--seed", "4" },
        "resolve: unknown option '--seed'; valid: --help, --dice, --draws, --explain, --json" },
    { { "odds", "anti-submarine", "asw" },
        "anti-submarine: expected name=value, got 'asw'; valid names: asw, "
        "defense, poor-weather, night, custom" },
    { { "odds", "anti-submarine", "sonar=1" },
        "anti-submarine: unknown input 'sonar'; valid: asw, defense, "
        "poor-weather, night, custom" },
    { { "odds", "gunnery", "range=11" }, "gunnery: range=11 is not offered; valid: 0..10" },
    { { "odds", "gunnery", "range=-1" }, "gunnery: range=-1 is not offered; valid: 0..10" },
    { { "odds", "gunnery", "range=" }, "gunnery: range= is not offered; valid: 0..10" },
    { { "odds", "gunnery", "range=2.5" }, "gunnery: range=2.5 is not offered; valid: 0..10" },
    { { "odds", "gunnery", "custom=4" }, "gunnery: custom=4 is not offered; valid: -3..+3" },
    { { "odds", "gunnery", "custom=+-1" }, "gunnery: custom=+-1 is not offered; valid: -3..+3" },
    { { "odds", "gunnery", "night=2" }, "gunnery: night=2 is not offered; valid: 0, 1" },
    { { "odds", "gunnery", "crew=elite" },
        "gunnery: crew=elite is not offered; valid: poor, average, crack" },
    { { "odds", "gunnery", "unit-class=4" }, "gunnery: unit-class=4 is not offered; valid: 0..3" },
    { { "odds", "gunnery", "speed=1", "speed=2" }, "gunnery: speed is given twice" },
    { { "odds", "torpedo", "fired=0" }, "torpedo: fired=0 is not offered; valid: 1..6" },
    { { "odds", "torpedo", "range=4" },
        "torpedo: range=4 needs long-lance=1; valid: 0..3, or 0..7 with long-lance=1" },
    { { "odds", "torpedo", "range=8", "long-lance=1" }, "torpedo: range=8 is not offered; valid: 0..7" },
    { { "odds", "anti-aircraft", "battery-type=heavy" },
        "anti-aircraft: battery-type=heavy is not offered; valid: area, light" },
    { { "odds", "air-to-surface", "weapon=torpedo" },
        "air-to-surface: weapon=torpedo is not offered; valid: bombs, rockets, \"hvy guns\"" },
    { { "odds", "air-to-surface", "count=13" }, "air-to-surface: count=13 is not offered; valid: 1..12" },
    { { "odds", "air-to-surface", "size=5" }, "air-to-surface: size=5 is not offered; valid: 0..4" },
    { { "resolve", "gunnery", "--dice", "0,3" }, "--dice: 0 is not a die; valid: 1..6" },
    { { "resolve", "gunnery", "--dice", "3,x" }, "--dice: 'x' is not a number; valid: 1..6" },
    { { "resolve", "gunnery", "--dice", "3,,4" }, "--dice: '' is not a number; valid: 1..6" },
    { { "resolve", "gunnery", "--dice", "3" },
        "--dice: gunnery takes 2 or 4 dice (attack,defense[,damage-attack,damage-defense]), got 1" },
    { { "resolve", "torpedo", "--dice", "3,4" },
        "--dice: torpedo takes 4 dice (attack,defense,damage-attack,damage-defense), got 2" },
    { { "resolve", "air-to-surface", "--dice", "3,4,5" },
        "--dice: air-to-surface takes 4 dice (attack,defense,damage-attack,damage-defense), got 3" },
    { { "resolve", "anti-submarine", "--dice", "3,4,5,6" },
        "--dice: anti-submarine takes 2 dice (attack,defense), got 4" },
    { { "resolve", "gunnery", "--dice", "3,4", "--draws", "6,5" },
        "--draws: draw 2 is a missPick, 5 is not valid; "
        "valid: 1..4" },
    { { "resolve", "gunnery", "--dice", "3,4", "--draws", "0,1" },
        "--draws: draw 1 is a chanceDie, 0 is not valid; "
        "valid: 1..6" },
    { { "resolve", "gunnery", "--dice", "3,4", "--draws", "6" },
        "--draws: draw 2, a missPick (1..4), is missing; 1 "
        "given" },
    { { "resolve", "air-to-surface", "count=12", "--dice", "6,1,6,1", "--draws", "1,1" },
        "--draws: draw 3, a missPick (1..4), is missing; 2 given" },
    { { "resolve", "gunnery", "--dice", "3,4", "--draws", "four" },
        "--draws: 'four' is not a number; valid: "
        "chanceDie 1..6, missPick 1..4" },
    { { "combine" }, "combine: takes 5 damages (primary second third fourth fifth), got 0" },
    { { "combine", "1", "2", "3", "4" },
        "combine: takes 5 damages (primary second third fourth fifth), got 4" },
    { { "combine", "1", "2", "3", "4", "5", "6" },
        "combine: takes 5 damages (primary second third fourth fifth), got 6" },
    { { "combine", "1", "2", "11", "4", "5" }, "combine: third damage '11' is not offered; valid: 0..10" },
    { { "combine", "1", "2", "3", "4", "-1" }, "combine: fifth damage '-1' is not offered; valid: 0..10" },
    { { "combine", "one", "2", "3", "4", "5" },
        "combine: primary damage 'one' is not offered; valid: 0..10" },
};

TEST(BadInputTest, OneLineNamingTheValidOnesAndStatusTwo)
{
    for (const BadInput& bad : badInputs) {
        SCOPED_TRACE(joined(bad.arguments));
        const CliRun run = runCli(bad.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("keldra-cli: ") + bad.message + "\n");
    }
}

// Errors CLI11 finds itself keep its wording, but still make one line and status 2.
TEST(BadInputTest, ParserErrorsAreOneLineToo)
{
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "resolve", "gunnery", "--dice" },
            std::vector<std::string> { "odds", "gunnery", "--json=maybe" } }) {
        SCOPED_TRACE(joined(arguments));
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_TRUE(run.err.starts_with("keldra-cli: ")) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

} // namespace
} // namespace keldra::cli
