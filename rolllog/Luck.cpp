// SPDX-License-Identifier: MIT
#include "rolllog/Luck.h"

#include "rolllog/RollRecord.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace keldra {

namespace {

// The cut works inward from both ends of the distribution, so a smaller chance between two kept
// ones stays and neighbouring indexes remain one damage level apart.
constexpr double negligible = 1e-30;

double toDouble(const Fraction& fraction)
{
    return static_cast<double>(fraction.numerator()) / static_cast<double>(fraction.denominator());
}

std::size_t levelIndex(const RollRecord& record)
{
    assert(record.outcome.level >= 0 && record.outcome.level <= OddsTable::maxLevel);
    return static_cast<std::size_t>(record.outcome.level);
}

} // namespace

Fraction levelChance(const RollRecord& record) { return record.levelOdds[levelIndex(record)]; }

// Doubling the denominator halves the chance of the rolled level without leaving exact fractions:
// with odds 1/2, 1/4, 1/4 and level 1 rolled, the luck is 1/2 + 1/8 = 5/8.
Fraction rollLuck(const RollRecord& record)
{
    const std::size_t rolled = levelIndex(record);
    Fraction lower;
    for (std::size_t level = 0; level < rolled; ++level)
        lower = lower + record.levelOdds[level];
    const Fraction& same = record.levelOdds[rolled];
    return lower + Fraction(same.numerator(), 2 * same.denominator());
}

void SessionLuck::add(const RollRecord& record)
{
    // Leaving before any total changes lets rebuild() pass void rolls along with the rest.
    if (record.voided)
        return;
    ++m_rolls;
    m_actualDamage += record.outcome.level;
    const bool certain = std::any_of(record.levelOdds.begin(), record.levelOdds.end(),
        [](const Fraction& chance) { return chance.numerator() == chance.denominator(); });
    m_uncertainRolls += certain ? 0 : 1;
    // Index i stands for a total of m_lowestDamage + i. From { 1.0 }, two rolls with even odds of
    // level 0 or 1 give { 0.5, 0.5 }, then { 0.25, 0.5, 0.25 }.
    std::vector<double> next(m_distribution.size() + OddsTable::maxLevel, 0.0);
    for (std::size_t level = 0; level < record.levelOdds.size(); ++level) {
        const Fraction& chance = record.levelOdds[level];
        m_expectedDamage = m_expectedDamage
            + Fraction(chance.numerator() * static_cast<std::int64_t>(level), chance.denominator());
        const double weight = toDouble(chance);
        if (weight == 0.0)
            continue;
        for (std::size_t damage = 0; damage < m_distribution.size(); ++damage)
            next[damage + level] += m_distribution[damage] * weight;
    }
    // The chance of any total is far above the cut near the middle, so something always remains.
    const auto first
        = std::find_if(next.begin(), next.end(), [](double chance) { return chance >= negligible; });
    // base() points one past the last chance kept, which makes first and last a half-open range.
    const auto last
        = std::find_if(next.rbegin(), next.rend(), [](double chance) { return chance >= negligible; }).base();
    if (first < last) {
        // The offset grows by the entries cut from the front; otherwise luck() would compare the
        // actual damage with the wrong totals.
        m_lowestDamage += static_cast<int>(first - next.begin());
        m_distribution.assign(first, last);
    } else {
        m_distribution = std::move(next);
    }
}

void SessionLuck::rebuild(std::span<const RollRecord> records)
{
    *this = SessionLuck {};
    for (const RollRecord& record : records)
        add(record);
}

// Before any roll the distribution is { 1.0 } and the damage 0, so the result is 0.5.
double SessionLuck::luck() const
{
    // Below the kept part the chance is all but 0, above it all but 1.
    const int actual = m_actualDamage - m_lowestDamage;
    if (actual < 0)
        return 0.0;
    double lower = 0.0;
    // An actual total beyond the kept part sums all of it, and the half share below is then 0.
    for (int damage = 0; damage < actual && damage < static_cast<int>(m_distribution.size()); ++damage)
        lower += m_distribution[static_cast<std::size_t>(damage)];
    const double same = actual < static_cast<int>(m_distribution.size())
        ? m_distribution[static_cast<std::size_t>(actual)]
        : 0.0;
    return lower + same / 2.0;
}

} // namespace keldra
