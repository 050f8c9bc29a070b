// SPDX-License-Identifier: MIT
#include "cli/InputParser.h"

#include "cli/UsageError.h"
#include "odds/InputNames.h"

namespace keldra::cli {

// Forwards to the functions of the same names in keldra and rethrows their InputError as a
// UsageError with the same message. The keldra:: qualifier matters: without it these functions
// would call themselves.
Rule parseRule(std::string_view name)
{
    try {
        return keldra::parseRule(name);
    } catch (const InputError& error) {
        throw UsageError(error.what());
    }
}

RuleInputs parseRuleInputs(Rule rule, std::span<const std::string> assignments)
{
    try {
        return keldra::parseRuleInputs(rule, assignments);
    } catch (const InputError& error) {
        throw UsageError(error.what());
    }
}

std::string describeRuleInputs() { return keldra::describeRuleInputs(); }

} // namespace keldra::cli
