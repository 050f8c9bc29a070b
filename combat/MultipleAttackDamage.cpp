// SPDX-License-Identifier: MIT
#include "combat/MultipleAttackDamage.h"

#include "combat/RuleTerms.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace keldra {

namespace {

// The bonus of the second, third, fourth and fifth attack, by the damage entered in that position.
// Each position has its own thresholds; a second attack adds 1 even with no damage of its own.
constexpr std::array<std::array<int, 4>, 11> bonusesByDamage { {
    { 1, 0, 0, 0 }, // 0
    { 1, 0, 0, 0 }, // 1
    { 1, 1, 0, 0 }, // 2
    { 1, 1, 1, 0 }, // 3
    { 2, 1, 1, 1 }, // 4
    { 2, 1, 1, 1 }, // 5
    { 3, 2, 1, 1 }, // 6
    { 3, 2, 1, 1 }, // 7
    { 4, 2, 1, 1 }, // 8
    { 4, 2, 1, 1 }, // 9
    { 4, 2, 1, 1 }, // 10
} };

} // namespace

int combineAttackDamage(const AttackDamages& damages)
{
    for ([[maybe_unused]] const int damage : damages)
        assert(within(damage, 0, 10));

    // The entries are used where they were entered, never sorted.
    int net = damages[0];
    for (std::size_t position = 1; position < damages.size(); ++position)
        net += boundedEntry(bonusesByDamage, damages[position])[position - 1];
    return net;
}

} // namespace keldra
