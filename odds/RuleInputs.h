// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AirToAir.h"
#include "combat/AirToSurface.h"
#include "combat/AntiAircraft.h"
#include "combat/AntiSubmarine.h"
#include "combat/CombatOutcome.h"
#include "combat/Gunnery.h"
#include "combat/Torpedo.h"
#include "odds/Rule.h"

#include <variant>

namespace keldra {

class RandomSource;
class RuleTrace;
struct AttackRoll;

// The inputs of one rule; the alternative's index is the Rule.
using RuleInputs = std::variant<GunneryInputs, TorpedoInputs, AirToAirInputs, AntiAircraftInputs,
    AirToSurfaceInputs, AntiSubmarineInputs>;

// The rule's inputs as its window starts.
RuleInputs startInputs(Rule);

Rule ruleOf(const RuleInputs&);

// The rule's first total: gunneryTotal, the torpedo hits before clamping, airToAirTotal,
// antiAircraftTotal, airToSurfaceHitTotal or antiSubmarineTotal.
int firstTotal(const RuleInputs&, const AttackRoll&);

// A trace, when given, is told every term of the rule in the order the rule uses it.
CombatOutcome resolveRule(const RuleInputs&, const AttackRoll&, RandomSource&, RuleTrace* = nullptr);

} // namespace keldra
