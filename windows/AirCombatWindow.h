// SPDX-License-Identifier: MIT
#pragma once

#include "combat/AirToAir.h"
#include "combat/AirToSurface.h"
#include "combat/AntiAircraft.h"
#include "combat/CombatOutcome.h"
#include "odds/RolledAttack.h"

namespace keldra {

class AssetCatalogue;
class RandomSource;
class RollWatcher;
class UiToolkit;

// Which rule window 2's roll button runs: the option selected among 124, 125 and 126.
enum class AirCombatMode { AirToAir, AntiAircraft, AirToSurface };

// Creates window 2's controls in air-to-air mode, loading the aircraft picture on the way.
void buildAirCombatWindow(UiToolkit&, const AssetCatalogue&);

AirCombatMode selectedAirCombatMode(const UiToolkit&);
// Enables the mode's group, disables the two others and shows the mode's plain target picture.
void applyAirCombatMode(UiToolkit&, AirCombatMode);

// Handlers of window 2, run by the event loop on the events of controls 124 to 126, 98 and 105, 110,
// 113 and 127.
void selectAirToAirMode(UiToolkit&);
void selectAntiAircraftMode(UiToolkit&);
void selectAirToSurfaceMode(UiToolkit&);
void keepBatteryAltitude(UiToolkit&);
void applyWeaponType(UiToolkit&);
void keepStrikeAltitude(UiToolkit&);
// Returns the roll as the rule made it, with its trace, for the log. A watcher is told as the dice
// and the level show. Every die and draw comes from `draws`, or from the toolkit when there is none.
RolledAttack rollAirAttack(UiToolkit&, RollWatcher* = nullptr, RandomSource* draws = nullptr);

AirToAirInputs readAirToAirInputs(const UiToolkit&);
AntiAircraftInputs readAntiAircraftInputs(const UiToolkit&);
AirToSurfaceInputs readAirToSurfaceInputs(const UiToolkit&);

} // namespace keldra
