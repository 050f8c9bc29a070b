// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace keldra {

// An exact probability, always in lowest terms with a positive denominator. The odds have
// denominators of at most 6^6 * 4, far inside 64 bits.
class Fraction {
public:
    constexpr Fraction() = default;
    Fraction(std::int64_t numerator, std::int64_t denominator);

    std::int64_t numerator() const { return m_numerator; }
    std::int64_t denominator() const { return m_denominator; }

    Fraction operator+(const Fraction&) const;
    bool operator==(const Fraction&) const = default;

    // "5/12"; zero is "0/1". As a percentage, see PercentText.h.
    std::string text() const;

private:
    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

} // namespace keldra
