// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AntiSubmarine.h"
#include "combat/CombatOutcome.h"

namespace keldra {

class AssetCatalogue;
class RollWatcher;
class UiToolkit;

// Creates window 3's controls, loading the submarine picture on the way.
void buildMiscCombatWindow(UiToolkit&, const AssetCatalogue&);

// Handlers of window 3: any event of the five damage lists 161 to 165, and the roll button 171.
void combineMultipleAttacks(UiToolkit&);
// Returns what came up. A watcher is told as the dice and the level show.
CombatOutcome rollMiscAttack(UiToolkit&, RollWatcher* = nullptr);

AntiSubmarineInputs readAntiSubmarineInputs(const UiToolkit&);

} // namespace keldra
