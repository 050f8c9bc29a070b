// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 1's gunnery group. List values are selected indexes, check boxes 0 or 1; the
// defaults are the window's start state.
struct GunneryInputs {
    int range = 0; // 0..10
    int unitClass = 0; // 0 "BB/BC/HB", 1 "CA/MN/MB", 2 "CL/QS/MC/PO", 3 "DD/MG/LG/LA"
    int firepower = 0; // 0..20
    int penetration = 0; // 0..5
    int crewQuality = 1; // 0 Poor, 1 Average, 2 Crack
    int attackerEvading = 0;
    int fireControlRadar = 0;
    int poorWeather = 0;
    int night = 0;
    int bowSternArc = 0;
    int defense = 0; // 0..10
    int armor = 0; // 0..5
    int size = 0; // 0..3
    int speed = 0; // 0..6
    int targetEvading = 0;
    int customModifier = 0; // -3..+3

    bool operator==(const GunneryInputs&) const = default;
};

// A trace, when given, is told every term in the order the rule uses it.
int gunneryTotal(const GunneryInputs&, const AttackRoll&, RuleTrace* = nullptr);

// Draws one chanceDie, then one missPick.
CombatOutcome resolveGunnery(const GunneryInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
