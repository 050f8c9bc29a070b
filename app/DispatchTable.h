// SPDX-License-Identifier: MIT
#pragma once

#include "odds/RolledAttack.h"
#include "toolkit/Ids.h"

#include <optional>
#include <variant>

namespace keldra {

class RandomSource;
class RollWatcher;
class UiToolkit;

using Handler = void (*)(UiToolkit&);
// A roll button's handler: it tells a watcher as the roll plays out, takes its dice and draws from a
// source (the toolkit's when null), and returns the roll as the rule made it.
using RollHandler = RolledAttack (*)(UiToolkit&, RollWatcher*, RandomSource*);

struct DispatchEntry {
    ControlId id {};
    std::variant<Handler, RollHandler> handler;
};

// Runs the handler of a control, if it has one: the many controls without are only read by a roll.
// A roll tells the watcher, if there is one, as its dice and its level show. Returns the roll when
// the handler was a roll button's. A roll draws from `draws`, or from the toolkit when null.
std::optional<RolledAttack> runHandler(
    UiToolkit&, ControlId, RollWatcher* = nullptr, RandomSource* draws = nullptr);
// Whether the control is a roll button, whose handler draws dice.
bool isRollControl(ControlId);
bool hasHandler(ControlId);

} // namespace keldra
