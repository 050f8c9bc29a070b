// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class RollWatcher;
class UiToolkit;
struct AttackRoll;
struct CombatOutcome;
struct ResultPanel;

// Shows the red face of attackDie, then the blue face of defenseDie. A watcher is told first.
void showDice(UiToolkit&, const ResultPanel&, const AttackRoll&, RollWatcher* = nullptr);

// Carries out the steps in order; each Cue starts its sound and then pauses. A watcher is told
// right after the level shows.
void presentOutcome(UiToolkit&, const ResultPanel&, const CombatOutcome&, RollWatcher* = nullptr);

} // namespace keldra
