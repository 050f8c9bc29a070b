// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"
#include "toolkit/Ids.h"

#include <optional>
#include <variant>

namespace keldra {

class UiToolkit;

using Handler = void (*)(UiToolkit&);
// A roll button's handler, which returns what came up.
using RollHandler = CombatOutcome (*)(UiToolkit&);

struct DispatchEntry {
    ControlId id {};
    std::variant<Handler, RollHandler> handler;
};

// Runs the handler of a control, if it has one: the many controls without are only read by a roll.
// Returns the damage level when the handler was a roll.
std::optional<int> runHandler(UiToolkit&, ControlId);
bool hasHandler(ControlId);

} // namespace keldra
