// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

// Small pieces that several rules read their inputs with.
namespace keldra {

// For the debug checks on inputs: every rule is total over what its window's controls produce.
constexpr bool within(int value, int low, int high) { return value >= low && value <= high; }

constexpr bool isTick(int value) { return value == 0 || value == 1; }

constexpr bool isDie(int value) { return within(value, 1, 6); }

// Crew and pilot quality ("Poor", "Average", "Crack") as the attacker's term. A target's pilot
// quality counts the other way round.
inline constexpr std::array<int, 3> qualityTerms { -1, 0, 1 };

constexpr int qualityTerm(int quality) { return qualityTerms[static_cast<std::size_t>(quality)]; }

} // namespace keldra
