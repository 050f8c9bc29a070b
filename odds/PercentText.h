// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace keldra {

class Fraction;

// What can't happen and what must, where a chance is exact: "0 %" and "100 %", or with the
// decimals every other figure has ("0.00%"), where a column of figures is read by scripts.
enum class ExactEnds { Whole, WithDecimals };

// How a chance is written where it is shown: to whole percents, tenths or hundredths, what follows
// the figure, and what is put before the smallest or largest figure when a chance that is neither 0
// nor 1 rounds to one of them.
struct PercentStyle {
    int decimals = 1;
    std::string_view unit = " %";
    std::string_view below = "< ";
    std::string_view above = "> ";
    ExactEnds exactEnds = ExactEnds::Whole;
};

// The odds panel and the Log: "27.8 %", "< 0.1 %", "> 99.9 %", "0 %", "100 %".
inline constexpr PercentStyle shownPercent {};
// The same for a screen reader: "less than 0.1 %", "more than 99.9 %".
inline constexpr PercentStyle spokenPercent { 1, " %", "less than ", "more than " };
// The Log's .csv, a figure a spreadsheet takes as a number where it is one: "27.8", "< 0.1", "100".
inline constexpr PercentStyle csvPercent { 1, "", "< ", "> " };
// keldra-cli's odds table, as scripts have read it: "41.67%", "0.00%", "< 0.01%", "100.00%".
inline constexpr PercentStyle cliPercent { 2, "%", "< ", "> ", ExactEnds::WithDecimals };
// The evening's luck in a sentence: "62 %", "under 1 %", "over 99 %".
inline constexpr PercentStyle sentencePercent { 0, " %", "under ", "over " };

// The one way Keldra writes a chance: rounded half up, exactly, to the style's decimals; "0" and
// "100" only for what can't happen and what must, so that a result that can happen, however
// rarely, never reads as one that can't. The digits never follow the system's locale.
std::string percentText(const Fraction&, const PercentStyle& = shownPercent);
std::string spokenPercentText(const Fraction&);
// A chance worked out in floating point (the evening's luck), which is never taken for exactly 0
// or 1. A half that the arithmetic left a hair short of, within a millionth of the last digit, still
// rounds up, as the exact value does: the rounding errors are far smaller than that.
std::string percentText(double chance, const PercentStyle&);

} // namespace keldra
