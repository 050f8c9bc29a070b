// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AntiSubmarine.h"
#include "combat/CombatOutcome.h"
#include "odds/RolledAttack.h"

namespace keldra {

class AssetCatalogue;
class RandomSource;
class RollWatcher;
class UiToolkit;

// Creates window 3's controls, loading the submarine picture on the way.
void buildMiscCombatWindow(UiToolkit&, const AssetCatalogue&);

// Handlers of window 3: any event of the five damage lists 161 to 165, and the roll button 171.
void combineMultipleAttacks(UiToolkit&);
// Returns the roll as the rule made it, with its trace, for the log. A watcher is told as the dice
// and the level show. Every die and draw comes from `draws`, or from the toolkit when there is none.
RolledAttack rollMiscAttack(UiToolkit&, RollWatcher* = nullptr, RandomSource* draws = nullptr);

AntiSubmarineInputs readAntiSubmarineInputs(const UiToolkit&);

} // namespace keldra
