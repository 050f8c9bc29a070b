// SPDX-License-Identifier: MIT
#pragma once

#include "odds/OddsTable.h"
#include "odds/RuleInputs.h"
#include "toolkit/Ids.h"
#include "toolkit/OddsFigures.h"

#include <optional>
#include <string>

namespace keldra {

class UiToolkit;

// The rule that the window's roll button would run now, with the inputs it would read.
RuleInputs windowRuleInputs(const UiToolkit&, WindowId);

// What the odds panel shows of a window's odds: a bar per damage level with the chance of any
// damage, the hits or the detection where the rule has them, and in window 3 a word on the
// multiple-attack tool, which rolls nothing. `rolledLevel` marks the level a roll came up with.
OddsFigures oddsFigures(WindowId, Rule, const OddsTable&, std::optional<int> rolledLevel);

// "27.8 %": rounded half up to tenths of a percent.
std::string percentText(const Fraction&);

} // namespace keldra
