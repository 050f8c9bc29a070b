// SPDX-License-Identifier: MIT
#include "odds/Fraction.h"

#include <cassert>
#include <numeric>

namespace keldra {

// Brings every value to one form, which the defaulted operator== needs: the sign moves to the
// numerator, then both parts are divided by their gcd, so 6/-8 becomes -3/4 and 0/5 becomes 0/1.
Fraction::Fraction(std::int64_t numerator, std::int64_t denominator)
{
    assert(denominator != 0);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int64_t divisor = std::gcd(numerator, denominator);
    m_numerator = numerator / divisor;
    m_denominator = denominator / divisor;
}

Fraction Fraction::operator+(const Fraction& other) const
{
    const std::int64_t divisor = std::gcd(m_denominator, other.m_denominator);
    // Dividing before multiplying keeps the products small: 1/4 + 1/6 has divisor 2, giving 1 * 3
    // + 1 * 2 = 5 over 12.
    const std::int64_t denominator = m_denominator / divisor * other.m_denominator;
    return { m_numerator * (other.m_denominator / divisor) + other.m_numerator * (m_denominator / divisor),
        denominator };
}

std::string Fraction::text() const
{
    return std::to_string(m_numerator) + "/" + std::to_string(m_denominator);
}

} // namespace keldra
