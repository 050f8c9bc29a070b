// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 2's anti-aircraft group; the defaults are the window's start state.
struct AntiAircraftInputs {
    int batteryRating = 0; // 0..20
    int batteryType = 0; // 0 Area, 1 Light
    int poorWeather = 0;
    int night = 0;
    int radar = 0;
    int defenseRating = 0; // 0..10
    int altitude = 1; // 0 Low, 1 Medium, 2 High
    int customModifier = 0; // -3..+3

    bool operator==(const AntiAircraftInputs&) const = default;
};

// A trace, when given, is told every term in the order the rule uses it.
int antiAircraftTotal(const AntiAircraftInputs&, const AttackRoll&, RuleTrace* = nullptr);

// Draws one chanceDie, then one missPick, whatever the total.
CombatOutcome resolveAntiAircraft(
    const AntiAircraftInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
