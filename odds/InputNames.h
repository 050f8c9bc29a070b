// SPDX-License-Identifier: MIT
#pragma once

#include "odds/Rule.h"
#include "odds/RuleInputs.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace keldra {

// A name or value that the rule's controls don't offer. The message names the bad name or value and
// the valid ones.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One input by the name keldra-cli gives it, with its value as written after "name=": "crew" and
// "crack", "custom" and "+2", "weapon" and "hvy guns".
struct NamedInput {
    std::string_view name;
    std::string value;
    bool operator==(const NamedInput&) const = default;
};

// What an input's control offers, as keldra-cli reads it: a run of numbers, a check box (0 or 1), or
// a list of captions in lower case whose index is the value.
enum class InputForm { Number, Tick, Choice };

struct InputValues {
    InputForm form = InputForm::Number;
    int low = 0;
    int high = 0;
    std::span<const std::string_view> choices;
};

// The values of the rule's input of that name; null for a name the rule doesn't have.
const InputValues* findInputValues(Rule, std::string_view name);

// Throws InputError naming the valid rules.
Rule parseRule(std::string_view name);

// Reads a rule's inputs from words of the form name=value, each value as its control shows it.
// A name left out keeps the window's start value. Throws InputError naming the bad name or value
// and the valid ones.
RuleInputs parseRuleInputs(Rule, std::span<const std::string> assignments);

// Every input of the rule, in the order keldra-cli lists them; read back by parseRuleInputs.
std::vector<NamedInput> namedInputs(const RuleInputs&);

// Every rule's names with their values and start values, wrapped for --help.
std::string describeRuleInputs();

} // namespace keldra
