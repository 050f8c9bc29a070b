// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// Read from window 1's torpedo group; the defaults are the window's start state.
struct TorpedoInputs {
    int range = 0; // 0..3, or 0..7 with Long Lance
    int longLance = 0;
    int torpedoesFired = 1; // 1..6 (index plus 1)
    int torpedoDamage = 0; // 0..20
    int crewQuality = 1; // 0 Poor, 1 Average, 2 Crack
    int attackerEvading = 0;
    int defense = 0; // 0..10
    int tps = 0; // 0..2
    int speed = 0; // 0..6
    int size = 0; // 0..3
    int targetEvading = 0;
    int night = 0;
    int lineAbreast = 0;
    int customModifier = 0; // -3..+3

    bool operator==(const TorpedoInputs&) const = default;
};

// The hits before they are clamped to 0..torpedoesFired. A trace, when given, is told every term in
// the order the rule uses it.
int torpedoHitTotal(const TorpedoInputs&, const AttackRoll&, RuleTrace* = nullptr);

// The most torpedoes that can hit: every one fired.
int mostTorpedoHits(const TorpedoInputs&);

// Draws one chanceDie when at least one torpedo hits, otherwise nothing.
CombatOutcome resolveTorpedo(const TorpedoInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
