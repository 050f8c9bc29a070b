// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"

namespace keldra {

class RandomSource;
class RuleTrace;

// The end shared by air-to-air and anti-aircraft fire, from the rule's total on: the air ladder
// (one chanceDie), a missPick on every roll, the rule's own attack cue, one AirHit cue per level,
// the aircraft picture and the level.
CombatOutcome resolveAirHit(int total, const Cue& attackCue, RandomSource&, RuleTrace*);

} // namespace keldra
