// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RolledAttack.h"
#include "toolkit/Ids.h"

#include <optional>
#include <variant>

namespace keldra {

class UiToolkit;

using Handler = void (*)(UiToolkit&);
// A roll button's handler, which returns the roll as the rule made it.
using RollHandler = RolledAttack (*)(UiToolkit&);

struct DispatchEntry {
    ControlId id {};
    std::variant<Handler, RollHandler> handler;
};

// Runs the handler of a control, if it has one: the many controls without are only read by a roll.
// Returns the roll when the handler was a roll button's.
std::optional<RolledAttack> runHandler(UiToolkit&, ControlId);
bool hasHandler(ControlId);

} // namespace keldra
