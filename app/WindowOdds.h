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

} // namespace keldra
