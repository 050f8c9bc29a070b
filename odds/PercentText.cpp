// SPDX-License-Identifier: MIT
#include "odds/PercentText.h"

#include "odds/Fraction.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace keldra {

namespace {

// How far short of a half of the last digit a value computed in doubles may fall and still round
// up: far above the convolution's error over the longest evening, far below anything a player reads.
constexpr double halfTolerance = 1e-6;

std::int64_t powerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int step = 0; step < exponent; ++step)
        power *= 10;
    return power;
}

// Steps of the last digit in a whole chance: 100 for whole percents, 1000 for tenths.
std::int64_t stepsInAll(const PercentStyle& style) { return powerOfTen(style.decimals + 2); }

// Whole steps as digits, without the locale: "27.8", "0.04", "62".
std::string digitsText(std::int64_t steps, int decimals)
{
    const std::int64_t perPercent = powerOfTen(decimals);
    std::string text = std::to_string(steps / perPercent);
    if (decimals == 0)
        return text;
    const std::string fraction = std::to_string(steps % perPercent);
    return text + "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
}

// A chance that is neither 0 nor 1, rounded to `steps` of the last digit: the smallest and largest
// figures stand in for one that reached 0 or all.
std::string possibleText(std::int64_t steps, const PercentStyle& style)
{
    const std::int64_t all = stepsInAll(style);
    if (steps <= 0)
        return std::string(style.below) + digitsText(1, style.decimals) + std::string(style.unit);
    if (steps >= all)
        return std::string(style.above) + digitsText(all - 1, style.decimals) + std::string(style.unit);
    return digitsText(steps, style.decimals) + std::string(style.unit);
}

std::string exactText(std::int64_t percent, const PercentStyle& style)
{
    const int decimals = style.exactEnds == ExactEnds::WithDecimals ? style.decimals : 0;
    return digitsText(percent * powerOfTen(decimals), decimals) + std::string(style.unit);
}

} // namespace

std::string percentText(const Fraction& chance, const PercentStyle& style)
{
    assert(style.decimals >= 0 && style.decimals <= 4);
    assert(chance.numerator() >= 0 && chance.numerator() <= chance.denominator());
    if (chance.numerator() == 0)
        return exactText(0, style);
    if (chance.numerator() == chance.denominator())
        return exactText(100, style);
    // Half up, in integers, so that an exact half always rounds the same way. The odds' denominators
    // are far too small for the products to overflow.
    const std::int64_t all = stepsInAll(style);
    const std::int64_t steps
        = (chance.numerator() * all * 2 + chance.denominator()) / (2 * chance.denominator());
    return possibleText(steps, style);
}

std::string spokenPercentText(const Fraction& chance) { return percentText(chance, spokenPercent); }

std::string percentText(double chance, const PercentStyle& style)
{
    assert(style.decimals >= 0 && style.decimals <= 4);
    assert(chance >= 0.0 && chance <= 1.0);
    // Written so that even a NaN lands inside.
    const double bounded = chance > 0.0 ? std::min(chance, 1.0) : 0.0;
    const double steps = std::floor(bounded * static_cast<double>(stepsInAll(style)) + 0.5 + halfTolerance);
    return possibleText(static_cast<std::int64_t>(steps), style);
}

} // namespace keldra
