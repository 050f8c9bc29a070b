// SPDX-License-Identifier: MIT
#include "CliRun.h"

#include <gtest/gtest.h>

namespace keldra::cli {
namespace {

// Runs the combine command on five damages at a time and compares the printed net damage with sums
// worked out by hand. The first damage counts in full and each later one only adds a bonus that
// depends on its position, so the cases sit on and just below the thresholds and swap the first
// two attacks.
TEST(CombineTest, NetDamageOfFiveAttacks)
{
    struct Case {
        const char* name;
        std::vector<std::string> damages;
        // Compared as text, newline included: 5, 3, 2, 3, 4 prints 9, from 5 + 1 + 1 + 1 + 1.
        const char* net;
    };
    // Worked out from the bonus thresholds of each position.
    const std::vector<Case> cases {
        { "a second attack of 0 still adds 1", { "0", "0", "0", "0", "0" }, "1\n" },
        { "all ten: 10 + 4 + 2 + 1 + 1", { "10", "10", "10", "10", "10" }, "18\n" },
        { "second 4 adds 2", { "0", "4", "0", "0", "0" }, "2\n" },
        { "each of the last three at its threshold", { "5", "3", "2", "3", "4" }, "9\n" },
        { "each of the last three just below its threshold", { "5", "3", "1", "2", "3" }, "6\n" },
        { "order matters: 2 then 9", { "2", "9", "0", "0", "0" }, "6\n" },
        { "order matters: 9 then 2", { "9", "2", "0", "0", "0" }, "10\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments { "combine" };
        arguments.insert(arguments.end(), c.damages.begin(), c.damages.end());
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.net);
    }
}

} // namespace
} // namespace keldra::cli
