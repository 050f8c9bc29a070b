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

// A roll button: its handler and the window it rolls in.
struct RollButton {
    RollHandler roll = nullptr;
    WindowId window = WindowId::Surface;
};

struct DispatchEntry {
    ControlId id {};
    std::variant<Handler, RollButton> handler;
};

// Runs the handler of a control, if it has one: the many controls without are only read by a roll.
// A roll tells the watcher, if there is one, as its dice and its level show. Returns the roll when
// the handler was a roll button's. A roll draws from `draws`, or from the toolkit when null.
std::optional<RolledAttack> runHandler(
    UiToolkit&, ControlId, RollWatcher* = nullptr, RandomSource* draws = nullptr);
// Whether the control is a roll button, whose handler draws dice.
bool isRollControl(ControlId);
// The window whose roll button the control is, if it is one.
std::optional<WindowId> rollWindow(ControlId);
bool hasHandler(ControlId);

} // namespace keldra
