// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class UiToolkit;
struct AttackRoll;
struct CombatOutcome;
struct ResultPanel;

// Shows the red face of attackDie, then the blue face of defenseDie.
void showDice(UiToolkit&, const ResultPanel&, const AttackRoll&);

// Carries out the steps in order; each Cue starts its sound and then pauses.
void presentOutcome(UiToolkit&, const ResultPanel&, const CombatOutcome&);

} // namespace keldra
