// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"
#include "combat/RuleTrace.h"
#include "odds/Rule.h"

#include <nlohmann/json.hpp>
#include <span>

namespace keldra {

// The fields of one resolved attack as `keldra-cli resolve --json` writes them, in its order: rule,
// total, level, hits (or null), detected (or null), steps with sounds and pictures by number, and
// draws_used. A saved log writes each roll with the same fields.
nlohmann::ordered_json resolutionJson(Rule, int total, const CombatOutcome&, std::size_t drawsUsed);

// The explanation as `--explain --json` writes it: a list of terms, each with kind, name and value.
nlohmann::ordered_json explanationJson(std::span<const TraceTerm>);

} // namespace keldra
