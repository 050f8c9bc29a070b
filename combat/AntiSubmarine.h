// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 3's anti-submarine inputs; the defaults are the window's start state.
struct AntiSubmarineInputs {
    int aswRating = 0; // 0..10
    int defenseRating = 0; // 0..10
    int poorWeather = 0;
    int night = 0;
    int customModifier = 0; // -3..+3

    bool operator==(const AntiSubmarineInputs&) const = default;
};

// A trace, when given, is told every term in the order the rule uses it.
int antiSubmarineTotal(const AntiSubmarineInputs&, const AttackRoll&, RuleTrace* = nullptr);

// Draws one missPick when the submarine is detected, otherwise nothing.
CombatOutcome resolveAntiSubmarine(
    const AntiSubmarineInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
