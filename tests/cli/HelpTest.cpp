// SPDX-License-Identifier: MIT
#include "CliRun.h"
#include "cli/ManPage.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace keldra::cli {
namespace {

// Runs each help request through the command line and compares the output with helpText() called
// directly. That comparison alone would still hold if the help text itself went wrong, so a usage
// line written out by hand is looked for as well.
TEST(HelpTest, EachCommandHasItsHelp)
{
    struct Case {
        std::vector<std::string> arguments;
        // The name helpText() is asked for, which can be shorter than the arguments: "odds gunnery
        // --help" prints the help of "odds", so the rule makes no difference.
        std::string command;
        const char* usage;
    };
    const std::vector<Case> cases {
        { { "--help" }, "", "Usage: keldra-cli [OPTIONS] [SUBCOMMAND]" },
        { { "-h" }, "", "Usage: keldra-cli [OPTIONS] [SUBCOMMAND]" },
        { { "resolve", "--help" }, "resolve", "Usage: keldra-cli resolve [OPTIONS] RULE [INPUTS...]" },
        { { "odds", "gunnery", "--help" }, "odds", "Usage: keldra-cli odds [OPTIONS] RULE [INPUTS...]" },
        { { "combine", "-h" }, "combine", "Usage: keldra-cli combine [OPTIONS] DAMAGES..." },
        { { "salt", "--help" }, "salt", "Usage: keldra-cli salt [OPTIONS]" },
    };
    for (const Case& c : cases) {
        // Only the first and last arguments go into the trace, so the "odds gunnery" case reads
        // "odds --help" there. Both calls need a case with at least one argument.
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, helpText(c.command));
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
    }
}

// The start values in the help are read from the rules' input records; these are the windows' own.
TEST(HelpTest, InputListShowsValuesAndWindowStartValues)
{
    const std::string help = helpText("odds");
    // Each entry is matched as a plain substring of the whole help, so a match shows that the text
    // occurs but not under which rule it stands.
    for (const char* entry : { "range=0..10 [0]", "crew=poor|average|crack [average]", "custom=-3..+3 [0]",
             "range=0..7 [0] (0..3 unless long-lance=1)", "fired=1..6 [1]", "tps=0..2 [0]",
             "battery-type=area|light [area]", "altitude=low|medium|high [medium]",
             "weapon=bombs|rockets|\"hvy guns\" [bombs]", "count=1..12 [1]", "weapon-damage=0..9 [0]",
             "size=0..4 [0]", "asw=0..10 [0]", "night=0|1 [0]" }) {
        EXPECT_NE(help.find(entry), std::string::npos) << entry;
    }
}

// Every help ends with the exit statuses, as the README gives them.
TEST(HelpTest, EachHelpEndsWithTheExitStatuses)
{
    // Written out with its line breaks, so wrapping the help at another column fails here too.
    const std::string statuses
        = "Run 'keldra-cli COMMAND --help' for the inputs of a command. Exit status: 0 on\n"
          "success; 1 when the output can't be written (a full disk, a closed standard\n"
          "output), with a one-line message on standard error; 2 on bad input, with a\n"
          "one-line message on standard error and nothing else printed; 3 from verify\n"
          "when the log does not check out.";
    for (const char* command : { "", "resolve", "odds", "combine", "salt" }) {
        SCOPED_TRACE(command);
        const std::string help = helpText(command);
        // The one newline is part of the ending: a further blank line or any text after the
        // statuses fails.
        EXPECT_TRUE(help.ends_with(statuses + "\n")) << help;
    }
}

TEST(HelpTest, CommittedManPageIsGeneratedFromTheHelp)
{
    // Binary mode keeps line ends as they are in the file, so the comparison below is byte for
    // byte on every platform.
    std::ifstream file(KELDRA_MAN_PAGE_FILE, std::ios::binary);
    // Stops the test here, as an unopened file would otherwise read as empty and be reported as a
    // man page out of date.
    ASSERT_TRUE(file) << KELDRA_MAN_PAGE_FILE;
    const std::string committed { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    EXPECT_EQ(committed, manPage()) << "regenerate it with the keldra-cli-man target";
    // The doubled backslash stands for one in the file: roff writes a literal minus as \-. These
    // searches check the wording itself, which the comparison with manPage() can't do when both
    // hold the same mistake.
    EXPECT_NE(committed.find("Usage: keldra\\-cli resolve [OPTIONS] RULE [INPUTS...]"), std::string::npos);
    EXPECT_NE(
        committed.find(".SH EXIT STATUS\n"
                       ".TP\n.B 0\non success.\n"
                       ".TP\n.B 1\nwhen the output can't be written (a full disk, a closed standard output): "
                       "a one\\-line message on standard error says so.\n"
                       ".TP\n.B 2\non bad input: a one\\-line message on standard error names the bad name "
                       "or value and the valid ones, and nothing else is printed.\n"),
        std::string::npos)
        << committed;
}

} // namespace
} // namespace keldra::cli
