// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// The six rules a roll button can run, in the order of their inputs' alternatives in RuleInputs.
enum class Rule { Gunnery, Torpedo, AirToAir, AntiAircraft, AirToSurface, AntiSubmarine };

// Whether the rule reads damageAttackDie and damageDefenseDie; only the two that count hits do.
enum class DamageDice { Unused, Used };

std::string_view ruleName(Rule);
// "Gunnery combat": the rule as the tool windows title it.
std::string_view ruleTitle(Rule);
// The window whose roll button runs the rule: it decides how many dice a press draws.
WindowId ruleWindow(Rule);
DamageDice damageDice(Rule);

// The rule of that name, if there is one.
std::optional<Rule> findRule(std::string_view name);

// "gunnery, torpedo, ..." for messages and help.
std::string ruleNameList();

} // namespace keldra
