// SPDX-License-Identifier: MIT
#include "odds/PercentText.h"

#include "odds/Fraction.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Every way a chance is written, on the chances at the edges: what merely rounds to 0 or 100 is
// told apart from what can't happen or must, and exact halves round up.
TEST(PercentText, AChanceThatCanHappenNeverReadsAsNoneOrCertain)
{
    struct Case {
        Fraction fraction;
        const char* shown;
        const char* spoken;
        const char* csv;
        const char* cli;
        const char* sentence;
    };
    const Case cases[] {
        { Fraction(0, 1), "0 %", "0 %", "0", "0.00%", "0 %" },
        { Fraction(1, 1), "100 %", "100 %", "100", "100.00%", "100 %" },
        // A level 4 bomb hit at the worst odds, and its luck.
        { Fraction(1, 2592), "< 0.1 %", "less than 0.1 %", "< 0.1", "0.04%", "under 1 %" },
        { Fraction(5183, 5184), "> 99.9 %", "more than 99.9 %", "> 99.9", "99.98%", "over 99 %" },
        // 0.05 % and 99.95 %: halves of a tenth, up.
        { Fraction(1, 2000), "0.1 %", "0.1 %", "0.1", "0.05%", "under 1 %" },
        { Fraction(1999, 2000), "> 99.9 %", "more than 99.9 %", "> 99.9", "99.95%", "over 99 %" },
        // The smallest chance the odds have, and 0.005 % and 99.995 %: halves of a hundredth.
        { Fraction(1, 186624), "< 0.1 %", "less than 0.1 %", "< 0.1", "< 0.01%", "under 1 %" },
        { Fraction(186623, 186624), "> 99.9 %", "more than 99.9 %", "> 99.9", "> 99.99%", "over 99 %" },
        { Fraction(1, 20000), "< 0.1 %", "less than 0.1 %", "< 0.1", "0.01%", "under 1 %" },
        { Fraction(19999, 20000), "> 99.9 %", "more than 99.9 %", "> 99.9", "> 99.99%", "over 99 %" },
        { Fraction(1, 200), "0.5 %", "0.5 %", "0.5", "0.50%", "1 %" },
        { Fraction(199, 200), "99.5 %", "99.5 %", "99.5", "99.50%", "over 99 %" },
        { Fraction(7, 8), "87.5 %", "87.5 %", "87.5", "87.50%", "88 %" },
        { Fraction(1, 16), "6.3 %", "6.3 %", "6.3", "6.25%", "6 %" },
        { Fraction(1, 32), "3.1 %", "3.1 %", "3.1", "3.13%", "3 %" },
        { Fraction(1, 3), "33.3 %", "33.3 %", "33.3", "33.33%", "33 %" },
        { Fraction(2, 3), "66.7 %", "66.7 %", "66.7", "66.67%", "67 %" },
        { Fraction(5, 12), "41.7 %", "41.7 %", "41.7", "41.67%", "42 %" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction.text());
        EXPECT_EQ(percentText(c.fraction), c.shown);
        EXPECT_EQ(spokenPercentText(c.fraction), c.spoken);
        EXPECT_EQ(percentText(c.fraction, csvPercent), c.csv);
        EXPECT_EQ(percentText(c.fraction, cliPercent), c.cli);
        EXPECT_EQ(percentText(c.fraction, sentencePercent), c.sentence);
    }
}

// The evening's luck comes out of a convolution in floating point: an exact half of a percent may
// arrive a hair short of it and must still round as the exact value does, every time.
TEST(PercentText, AnEveningsLuckRoundsItsHalvesAsTheExactValue)
{
    struct Case {
        double chance;
        const char* sentence;
        const char* shown;
    };
    const Case cases[] {
        // 7/8 as two rolls of thirds and one of quarters convolve to it, and exactly.
        { 0.87499999999999989, "88 %", "87.5 %" },
        { 0.875, "88 %", "87.5 %" },
        { 0.12499999999999997, "13 %", "12.5 %" },
        { 0.42499999999999993, "43 %", "42.5 %" },
        // A true 87.49 % stays below the half.
        { 0.8749, "87 %", "87.5 %" },
        { 0.87449, "87 %", "87.4 %" },
        // 0.05 % and 99.95 % as the shown tenths round them.
        { 0.0005, "under 1 %", "0.1 %" },
        { 0.00049, "under 1 %", "< 0.1 %" },
        { 0.9995, "over 99 %", "> 99.9 %" },
        { 0.99949, "over 99 %", "99.9 %" },
        // Never 0 nor 1, whatever the arithmetic gave.
        { 0.0, "under 1 %", "< 0.1 %" },
        { 1.0, "over 99 %", "> 99.9 %" },
        { 0.005, "1 %", "0.5 %" },
        { 0.00499, "under 1 %", "0.5 %" },
        { 0.995, "over 99 %", "99.5 %" },
        { 0.9949, "99 %", "99.5 %" },
        { 0.5, "50 %", "50.0 %" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(percentText(c.chance, sentencePercent), c.sentence);
        EXPECT_EQ(percentText(c.chance, shownPercent), c.shown);
    }
}

} // namespace
} // namespace keldra
