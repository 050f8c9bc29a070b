// SPDX-License-Identifier: MIT
// Bad input gets one line on the error stream naming the bad name or value and the valid ones, exit
// status 2, and nothing on the output stream.
#include "CliRun.h"

#include <gtest/gtest.h>

namespace keldra::cli {
namespace {

// One command line that must be refused, with the refusal expected for it.
struct BadInput {
    // The words after the program's name; an empty list is the program called with nothing.
    std::vector<std::string> arguments;
    // Without the program's name in front and the newline at the end, which the test adds to each
    // message.
    const char* message;
};

// Shows a command line as one text, to tell in a failure which row it came from: { "odds",
// "gunnery" } becomes "odds gunnery", and an empty list an empty text. Nothing is quoted, so it is
// for reading and not for running again.
std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    // The space goes before a word and only when some text is there already, so none stands at the
    // start or the end.
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

// Messages are compared to the letter, so a new command, rule, option or input changes the lists
// in several rows. Both spellings of an option count together: "--draws 1,1 --draws=1,1" is given
// twice. A list is checked piece by piece: in "0,3" the 0 is a number but no die, while "3,,4" has
// an empty piece that is no number. Draws are counted from 1: "6,5" fails at draw 2, as 5 is above
// a missPick's 4. A limit can hang on another input: torpedo range 4 needs long-lance=1, and 8 is
// refused even with it.
const std::vector<BadInput> badInputs {
    { {}, "missing command; valid: resolve, odds, combine, verify, salt" },
    { { "roll" }, "unknown command 'roll'; valid: resolve, odds, combine, verify, salt" },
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
    { { "resolve", "gunnery", "--dice" },
        "resolve: --dice needs a value; valid: A,D or A,D,DA,DD, each 1..6" },
    // As for command-line programs generally, the word after an option that takes a value is its
    // value, whatever it looks like.
    { { "resolve", "gunnery", "--dice", "--json" }, "--dice: '--json' is not a number; valid: 1..6" },
    { { "resolve", "gunnery", "--dice=" },
        "resolve: --dice needs a value; valid: A,D or A,D,DA,DD, each 1..6" },
    { { "resolve", "gunnery", "--dice", "1,2", "--dice", "3,4" },
        "resolve: --dice is given twice; valid: once, as A,D or A,D,DA,DD, each 1..6" },
    { { "resolve", "gunnery", "--dice", "1,2", "--draws" },
        "resolve: --draws needs a value; valid: X,Y,... of chanceDie 1..6, missPick 1..4" },
    { { "resolve", "gunnery", "--dice", "1,2", "--draws", "1,1", "--draws=1,1" },
        "resolve: --draws is given twice; valid: once, as X,Y,... of chanceDie 1..6, missPick 1..4" },
    { { "odds", "gunnery", "--json=maybe" }, "odds: --json=maybe is not offered; valid: --json" },
    { { "resolve", "gunnery", "--dice", "1,1", "--seed", "4" },
        "resolve: unknown option '--seed'; valid: --help, --dice, --draws, --attacker, --target, --explain, "
        "--json" },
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
    // What the user typed comes back with its control characters escaped: a title-setting ESC
    // sequence, a bell, a screen clear and a newline reach neither the terminal nor a second line.
    { { "combine", "\x1b]0;x\x07", "1", "1", "1", "1" },
        "combine: primary damage '\\x1b]0;x\\x07' is not offered; valid: 0..10" },
    { { "odds", "gunnery", "range=\x1b[2J" }, "gunnery: range=\\x1b[2J is not offered; valid: 0..10" },
    { { "odds", "gunnery", "--x\ny" },
        "odds: unknown option '--x\\ny'; valid: --help, --attacker, --target, --json" },
    { { "roll\a" }, "unknown command 'roll\\x07'; valid: resolve, odds, combine, verify, salt" },
    // Ends the options only: what follows is still checked.
    { { "combine", "--", "1", "2", "3", "4", "-1" },
        "combine: fifth damage '-1' is not offered; valid: 0..10" },
    { { "combine", "--", "--help", "2", "3", "4", "5" },
        "combine: primary damage '--help' is not offered; valid: 0..10" },
    { { "odds", "--" },
        "odds: missing RULE; valid: gunnery, torpedo, air-to-air, anti-aircraft, air-to-surface, "
        "anti-submarine" },
    { { "--", "roll" }, "unknown command 'roll'; valid: resolve, odds, combine, verify, salt" },
    // Only the first "--" ends the options; a second is taken as what stands there.
    { { "odds", "anti-submarine", "--", "--" },
        "anti-submarine: expected name=value, got '--'; valid names: asw, defense, poor-weather, night, "
        "custom" },
};

// Runs each row once and checks status and both streams of that same run. Comparing the whole
// error stream, not searching in it, also catches a second line or a stray word.
TEST(BadInputTest, OneLineNamingTheValidOnesAndStatusTwo)
{
    for (const BadInput& bad : badInputs) {
        // Expectations here don't stop the loop, so several rows may fail in one run; the trace
        // tells them apart.
        SCOPED_TRACE(joined(bad.arguments));
        const CliRun run = runCli(bad.arguments);
        EXPECT_EQ(run.status, 2);
        // A script that reads the output must not take part of a message or a half-made result for
        // an answer.
        EXPECT_EQ(run.out, "");
        // Starts from a std::string because two plain character pointers can't be added. For
        // "roll" the whole stream is "keldra-cli: unknown command 'roll'; valid: resolve, odds,
        // combine, verify, salt" and one newline.
        EXPECT_EQ(run.err, std::string("keldra-cli: ") + bad.message + "\n");
    }
}

// "--" ends the options, as for command-line programs generally: the same words after it mean what
// they mean without it, wherever it stands.
TEST(BadInputTest, EndOfOptionsIsTakenAsCommandLineProgramsTakeIt)
{
    // Two command lines that must have the same effect.
    struct Case {
        // Has one "--" somewhere among its words.
        std::vector<std::string> withEnd;
        // Has no "--"; its options may also stand in another place than in the first line.
        std::vector<std::string> without;
    };
    // The "--" stands after the command, between its values, at the very end and before the
    // command itself. In the rows with --json, --dice or --draws the options come before it, since
    // after it they would be taken as plain words. Their partners put the same options last, so
    // these rows also need options to be accepted before and after name=value inputs.
    const std::vector<Case> cases {
        { { "combine", "--", "5", "3", "2", "3", "4" }, { "combine", "5", "3", "2", "3", "4" } },
        { { "combine", "5", "3", "--", "2", "3", "4" }, { "combine", "5", "3", "2", "3", "4" } },
        { { "combine", "5", "3", "2", "3", "4", "--" }, { "combine", "5", "3", "2", "3", "4" } },
        { { "--", "combine", "5", "3", "2", "3", "4" }, { "combine", "5", "3", "2", "3", "4" } },
        { { "odds", "--", "gunnery", "range=3" }, { "odds", "gunnery", "range=3" } },
        { { "odds", "gunnery", "--", "range=3", "night=1" }, { "odds", "gunnery", "range=3", "night=1" } },
        { { "odds", "--json", "air-to-surface", "--", "count=12" },
            { "odds", "air-to-surface", "count=12", "--json" } },
        { { "resolve", "gunnery", "--dice", "6,1", "--draws", "1,3", "--", "firepower=20" },
            { "resolve", "gunnery", "firepower=20", "--dice", "6,1", "--draws", "1,3" } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(joined(row.withEnd));
        // Both lines are run and compared with each other, so the table needs no copy of the odds
        // or results and stays valid when those change.
        const CliRun withEnd = runCli(row.withEnd);
        const CliRun without = runCli(row.without);
        EXPECT_EQ(withEnd.status, without.status);
        EXPECT_EQ(withEnd.out, without.out);
        // The error stream is compared too, so a warning printed for only one of the two would
        // show.
        EXPECT_EQ(withEnd.err, without.err);
    }
    // Two runs that failed alike would also be equal, so one result is fixed here: the damages 5,
    // 3, 2, 3, 4 combine to 9, printed alone on its line.
    EXPECT_EQ(runCli({ "combine", "--", "5", "3", "2", "3", "4" }).out, "9\n");
}

} // namespace
} // namespace keldra::cli
