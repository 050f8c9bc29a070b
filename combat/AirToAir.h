// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 2's air-to-air group; the defaults are the window's start state.
struct AirToAirInputs {
    int attackerRating = 0; // 0..20
    int defenseRating = 0; // 0..10
    int attackerPilotQuality = 1; // 0 Poor, 1 Average, 2 Crack
    int targetPilotQuality = 1;
    int poorWeather = 0;
    int night = 0;
    int radar = 0;
    int customModifier = 0; // -3..+3

    bool operator==(const AirToAirInputs&) const = default;
};

// A trace, when given, is told every term in the order the rule uses it.
int airToAirTotal(const AirToAirInputs&, const AttackRoll&, RuleTrace* = nullptr);

// Draws one chanceDie, then one missPick.
CombatOutcome resolveAirToAir(const AirToAirInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
