// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "combat/RuleTrace.h"
#include "odds/RuleInputs.h"
#include "toolkit/Ids.h"

namespace keldra {

// One press of a roll button as the rule made it: the inputs it read, the dice, what it decided and
// its trace, whose draw terms are its own draws in order. A roll log numbers, times and weighs it.
struct RolledAttack {
    WindowId window = WindowId::Surface;
    RuleInputs inputs;
    AttackRoll roll;
    CombatOutcome outcome;
    RuleTrace trace;
};

} // namespace keldra
