// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 2's air-to-surface group; the defaults are the window's start state.
struct AirToSurfaceInputs {
    int weaponType = 0; // 0 Bombs, 1 Rockets, 2 Hvy Guns
    int bombsOrAttacks = 1; // 1..12 (index plus 1)
    int altitude = 1; // 0 Low, 1 Medium, 2 High
    int pilotQuality = 1; // 0 Poor, 1 Average, 2 Crack
    int poorWeather = 0;
    int night = 0;
    int kamikaze = 0;
    int customModifier = 0; // -3..+3
    int weaponDamage = 0; // 0..9
    int speed = 0; // 0..6
    int defense = 0; // 0..10
    int size = 0; // 0..4
    int armor = 0; // 0..5

    bool operator==(const AirToSurfaceInputs&) const = default;
};

// A trace, when given, is told every term in the order the rule uses it.
int airToSurfaceHitTotal(const AirToSurfaceInputs&, const AttackRoll&, RuleTrace* = nullptr);

// The most hits these inputs can score: the hit ladder's 3, or fewer bombs or attacks.
int mostAirToSurfaceHits(const AirToSurfaceInputs&);

// Draws the hit chanceDie, the damage chanceDie only with at least one hit, then one missPick.
CombatOutcome resolveAirToSurface(
    const AirToSurfaceInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
