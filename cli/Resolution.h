// SPDX-License-Identifier: MIT
#pragma once

#include "cli/DrawLog.h"
#include "combat/AttackRoll.h"
#include "combat/CombatOutcome.h"
#include "combat/RuleTrace.h"
#include "odds/Rule.h"
#include "odds/RuleInputs.h"

#include <string>
#include <vector>

namespace keldra::cli {

// One attack resolved on dice the player rolled.
struct Resolution {
    Rule rule = Rule::Gunnery;
    AttackRoll roll;
    int total = 0; // the rule's first total
    CombatOutcome outcome;
    std::vector<LoggedDraw> draws; // the rule's own draws, in order
    RuleTrace trace; // the rule's terms, in the order it used them
};

// Whether the output carries the rule's terms.
enum class Explanation { Left, Given };

// Runs the rule on the given dice; its own draws come from `source`.
Resolution resolveWithDice(const RuleInputs&, const AttackRoll&, RandomSource& source);

// The total, level, hits, detection and every step in order, with sounds and pictures by name; with
// the explanation, every term of the rule after them.
std::string resolutionText(const Resolution&, Explanation = Explanation::Left);
// The same as one JSON object, sounds and pictures by number; the explanation as "explanation".
std::string resolutionJson(const Resolution&, Explanation = Explanation::Left);

} // namespace keldra::cli
