// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"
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

// What a roll came up with, as the odds panel marks it.
struct RolledResult {
    int level = 0;
    std::optional<int> hits;
    std::optional<Detection> detected;
    bool operator==(const RolledResult&) const = default;
};

RolledResult rolledResult(const CombatOutcome&);

// What the odds panel shows of a window's odds: a bar per damage level with the chance of any
// damage, a bar per number of hits from 0 to the most the inputs allow, or the detection, where the
// rule has them, and in window 3 a word on the multiple-attack tool, which rolls nothing. `rolled`
// marks the level, hits and detection a roll of these inputs came up with.
OddsFigures oddsFigures(
    WindowId, const RuleInputs&, const OddsTable&, const std::optional<RolledResult>& rolled);

// "27.8 %", rounded half up to tenths of a percent, but "0 %" only for what can't happen and
// "100 %" only for what must: a chance that merely rounds there is "< 0.1 %" or "> 99.9 %".
std::string percentText(const Fraction&);
// The same in words a screen reader says plainly: "less than 0.1 %", "more than 99.9 %".
std::string spokenPercentText(const Fraction&);

} // namespace keldra
