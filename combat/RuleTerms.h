// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// Small pieces that several rules read their inputs with.
namespace keldra {

// For the debug checks on inputs: every rule is total over what its window's controls produce.
constexpr bool within(int value, int low, int high) { return value >= low && value <= high; }

constexpr bool isTick(int value) { return value == 0 || value == 1; }

constexpr bool isDie(int value) { return within(value, 1, 6); }

// A table's entry for a value read from a control, the value held to the table's own ends. The
// debug checks say the controls give nothing outside, but a release build must never read past a
// table should one ever do so.
template <typename Entry, std::size_t count>
constexpr const Entry& boundedEntry(const std::array<Entry, count>& table, int index)
{
    static_assert(count > 0);
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(count) - 1))];
}

// Crew and pilot quality ("Poor", "Average", "Crack") as the attacker's term. A target's pilot
// quality counts the other way round.
inline constexpr std::array<int, 3> qualityTerms { -1, 0, 1 };

constexpr int qualityTerm(int quality) { return boundedEntry(qualityTerms, quality); }

} // namespace keldra
