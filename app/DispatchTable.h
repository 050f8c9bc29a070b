// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RolledAttack.h"
#include "toolkit/Ids.h"

#include <optional>
#include <variant>

namespace keldra {

class RollWatcher;
class UiToolkit;

using Handler = void (*)(UiToolkit&);
// A roll button's handler: it tells a watcher as the roll plays out, and returns the roll as the
// rule made it.
using RollHandler = RolledAttack (*)(UiToolkit&, RollWatcher*);

struct DispatchEntry {
    ControlId id {};
    std::variant<Handler, RollHandler> handler;
};

// Runs the handler of a control, if it has one: the many controls without are only read by a roll.
// A roll tells the watcher, if there is one, as its dice and its level show. Returns the roll when
// the handler was a roll button's.
std::optional<RolledAttack> runHandler(UiToolkit&, ControlId, RollWatcher* = nullptr);
bool hasHandler(ControlId);

} // namespace keldra
