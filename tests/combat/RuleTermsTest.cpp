// SPDX-License-Identifier: MIT
#include "combat/RuleTerms.h"

#include <array>
#include <gtest/gtest.h>

namespace keldra {
namespace {

// Every table look-up of the rules goes through this: a value past either end reads that end.
TEST(BoundedEntry, AValueOutsideTheTableReadsItsNearestEnd)
{
    constexpr std::array<int, 3> table { 10, 20, 30 };
    struct Case {
        int index;
        int entry;
    };
    const Case cases[]
        = { { -100, 10 }, { -1, 10 }, { 0, 10 }, { 1, 20 }, { 2, 30 }, { 3, 30 }, { 100, 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(boundedEntry(table, c.index), c.entry);
    }
    static_assert(boundedEntry(table, 7) == 30);
}

} // namespace
} // namespace keldra
