// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"
#include "combat/RuleTrace.h"

namespace keldra {

class RandomSource;

// The end shared by air-to-air and anti-aircraft fire, from the rule's total on: the air ladder
// (one chanceDie), a missPick on every roll, the rule's own attack cue, one AirHit cue per level,
// the aircraft picture and the level.
// Made for both sinks, Untraced and TracedInto.
template <typename Sink> CombatOutcome resolveAirHit(int total, const Cue& attackCue, RandomSource&, Sink);

} // namespace keldra
