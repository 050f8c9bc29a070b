// SPDX-License-Identifier: MIT
#pragma once

#include "combat/CombatOutcome.h"
#include "combat/Gunnery.h"
#include "combat/Torpedo.h"
#include "odds/RolledAttack.h"

namespace keldra {

class AssetCatalogue;
class RandomSource;
class RollWatcher;
class UiToolkit;

// Which rule window 1's roll button runs: the option selected among 52 and 53.
enum class SurfaceCombatMode { Gunnery, Torpedo };

// Creates window 1's controls in gunnery mode, loading the ship and blank die pictures on the way.
void buildSurfaceCombatWindow(UiToolkit&, const AssetCatalogue&);

SurfaceCombatMode selectedSurfaceCombatMode(const UiToolkit&);
// Enables the mode's group and disables the other; no value, text or picture changes.
void applySurfaceCombatMode(UiToolkit&, SurfaceCombatMode);

// Handlers of window 1, run by the event loop on the events of controls 52, 53, 31 and 54.
void selectGunneryMode(UiToolkit&);
void selectTorpedoMode(UiToolkit&);
void refillTorpedoRange(UiToolkit&);
// Returns the roll as the rule made it, with its trace, for the log. A watcher is told as the dice
// and the level show. Every die and draw comes from `draws`, or from the toolkit when there is none.
RolledAttack rollSurfaceAttack(UiToolkit&, RollWatcher* = nullptr, RandomSource* draws = nullptr);

GunneryInputs readGunneryInputs(const UiToolkit&);
TorpedoInputs readTorpedoInputs(const UiToolkit&);

} // namespace keldra
