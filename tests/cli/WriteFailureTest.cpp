// SPDX-License-Identifier: MIT
#include "CliRun.h"

#include <gtest/gtest.h>
#include <ostream>
#include <streambuf>

namespace keldra::cli {
namespace {

// An output that takes nothing, like a full disk.
class RefusingBuffer final : public std::streambuf {
protected:
    // Returning end of file tells the stream that a single character wasn't taken, which puts it
    // in a failed state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Text written as a block arrives here; reporting 0 characters taken fails the stream in the
    // same way.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(WriteFailureTest, EveryCommandFailsWithOneLineWhenItsOutputCantBeWritten)
{
    // The arguments are all valid, so the output is the one thing that can fail. resolve is given
    // its dice and draws and needs no random ones.
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "combine", "1", "2", "3", "4", "5" },
            std::vector<std::string> { "odds", "gunnery" }, std::vector<std::string> { "--help" },
            std::vector<std::string> { "resolve", "anti-submarine", "--dice", "5,2", "--draws", "1" } }) {
        SCOPED_TRACE(arguments.front());
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        NoDraws random;
        EXPECT_EQ(runCommandLine(arguments, out, err, random), writeFailedStatus);
        EXPECT_EQ(err.str(), "keldra-cli: can't write the output\n");
    }
}

TEST(WriteFailureTest, BadInputStaysBadInputWhateverTheOutput)
{
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    NoDraws random;
    // One damage instead of five is refused before there is a result to write, so the status for a
    // failed write must not replace this one.
    EXPECT_EQ(runCommandLine({ "combine", "1" }, out, err, random), badInputStatus);
    EXPECT_EQ(err.str(), "keldra-cli: combine: takes 5 damages (primary second third fourth fifth), got 1\n");
}

} // namespace
} // namespace keldra::cli
