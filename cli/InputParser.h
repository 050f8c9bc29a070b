// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Rule.h"
#include "odds/RuleInputs.h"

#include <span>
#include <string>
#include <string_view>

namespace keldra::cli {

// The names and values of odds/InputNames, with their errors as UsageError.

// Throws UsageError naming the valid rules.
Rule parseRule(std::string_view name);

// Reads a rule's inputs from words of the form name=value, each value as its control shows it.
// A name left out keeps the window's start value. Throws UsageError naming the bad name or value
// and the valid ones.
RuleInputs parseRuleInputs(Rule, std::span<const std::string> assignments);

// Every rule's names with their values and start values, wrapped for --help.
std::string describeRuleInputs();

} // namespace keldra::cli
