// SPDX-License-Identifier: MIT
#include "odds/Fraction.h"

#include "odds/PercentText.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

TEST(FractionTest, KeepsLowestTerms)
{
    EXPECT_EQ(Fraction(6, 36).text(), "1/6");
    // Zero has a single form whatever denominator it was built with.
    EXPECT_EQ(Fraction(0, 7776).text(), "0/1");
    EXPECT_EQ(Fraction(7776, 7776).text(), "1/1");
    EXPECT_EQ(Fraction(1, 6) + Fraction(1, 3), Fraction(1, 2));
    // The sum is reduced as well: 12/12 has to equal 1/1.
    EXPECT_EQ(Fraction(5, 12) + Fraction(7, 12), Fraction(1, 1));
}

TEST(FractionTest, PercentRoundsHalfUpToHundredths)
{
    struct Case {
        Fraction fraction;
        const char* percent;
    };
    // 1/800 is exactly 0.125 %, a half that goes up to 0.13. 1/186624 is about 0.0005 % and would
    // round to 0.00, so it reads as below the smallest step, while a true zero keeps "0.00%".
    for (const Case& c : { Case { Fraction(1, 1), "100.00%" }, Case { Fraction(0, 1), "0.00%" },
             Case { Fraction(1, 3), "33.33%" }, Case { Fraction(2, 3), "66.67%" },
             Case { Fraction(1, 8), "12.50%" }, Case { Fraction(1, 800), "0.13%" },
             Case { Fraction(1, 1296), "0.08%" }, Case { Fraction(1, 186624), "< 0.01%" } }) {
        SCOPED_TRACE(c.fraction.text());
        EXPECT_EQ(percentText(c.fraction, cliPercent), c.percent);
    }
}

} // namespace
} // namespace keldra
