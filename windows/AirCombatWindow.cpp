// SPDX-License-Identifier: MIT
#include "windows/AirCombatWindow.h"

#include "assets/AssetIds.h"
#include "combat/AttackRoll.h"
#include "combat/OutcomePresenter.h"
#include "combat/ResultPanel.h"
#include "toolkit/UiToolkit.h"
#include "windows/AirCombatLayout.h"
#include "windows/ControlGroup.h"
#include "windows/ControlTableBuilder.h"
#include "windows/ControlValues.h"
#include "windows/ItemLists.h"

#include <array>
#include <span>
#include <string_view>

namespace keldra {

namespace {

// Builds the air window, keeps its inputs consistent and rolls an attack from them. The selected
// option decides the mode, and applying a mode enables its control group, disables the others and
// sets the target picture. The toolkit's controls hold the state: a roll asks them for the mode
// again, reads that mode's inputs into a struct, resolves them with the dice and presents the
// outcome. The corrections of altitude happen in handlers of their own, and the roll doesn't
// repeat them.
std::span<const ControlId> modeGroup(AirCombatMode mode)
{
    switch (mode) {
    case AirCombatMode::AirToAir:
        return air::airToAirGroup;
    case AirCombatMode::AntiAircraft:
        return air::antiAircraftGroup;
    case AirCombatMode::AirToSurface:
        return air::airToSurfaceGroup;
    }
    // Reached only by a value outside the three modes; the empty group then names no control to
    // change.
    return {};
}

ImageId plainTargetPicture(AirCombatMode mode)
{
    switch (mode) {
    case AirCombatMode::AirToAir:
    case AirCombatMode::AntiAircraft:
        return images::aircraft0;
    case AirCombatMode::AirToSurface:
        return images::ship0;
    }
    return images::aircraft0;
}

// applyAirCombatMode disables the groups of the modes listed here, so a mode missing from the list
// would keep its inputs enabled after a switch.
constexpr std::array allModes { AirCombatMode::AirToAir, AirCombatMode::AntiAircraft,
    AirCombatMode::AirToSurface };

} // namespace

// No mode is applied here: until applyAirCombatMode runs, the window stands as buildControls
// leaves it.
void buildAirCombatWindow(UiToolkit& toolkit, const AssetCatalogue& assets)
{
    buildControls(toolkit, assets, WindowId::Air, airCombatLayout(), airCombatNames());
}

AirCombatMode selectedAirCombatMode(const UiToolkit& toolkit)
{
    // The three options form one group; air-to-air is the one left if neither other is selected.
    if (toolkit.checkState(air::antiAircraftOption) == CheckState::Checked)
        return AirCombatMode::AntiAircraft;
    if (toolkit.checkState(air::airToSurfaceOption) == CheckState::Checked)
        return AirCombatMode::AirToSurface;
    return AirCombatMode::AirToAir;
}

// Sets all three groups on each call, so it needs no knowledge of the former mode and can be
// repeated. It doesn't select the option itself; a roll goes by the options, so the mode passed
// here has to match them.
void applyAirCombatMode(UiToolkit& toolkit, AirCombatMode mode)
{
    setGroupEnablement(toolkit, modeGroup(mode), Enablement::Enabled);
    for (const auto other : allModes) {
        if (other != mode)
            setGroupEnablement(toolkit, modeGroup(other), Enablement::Disabled);
    }
    toolkit.showPicture(airResultPanel.targetPicture, plainTargetPicture(mode));
}

void selectAirToAirMode(UiToolkit& toolkit) { applyAirCombatMode(toolkit, AirCombatMode::AirToAir); }

void selectAntiAircraftMode(UiToolkit& toolkit) { applyAirCombatMode(toolkit, AirCombatMode::AntiAircraft); }

void selectAirToSurfaceMode(UiToolkit& toolkit) { applyAirCombatMode(toolkit, AirCombatMode::AirToSurface); }

// Gives way on the altitude, never on the battery type: light with high becomes light with medium,
// and other pairs stay as they are.
void keepBatteryAltitude(UiToolkit& toolkit)
{
    // A light battery can't reach high-flying aircraft, so that pair never stands in the window.
    if (toolkit.comboSelection(air::batteryAltitude) == items::highAltitude
        && toolkit.comboSelection(air::batteryType) == items::lightBattery)
        toolkit.setComboSelection(air::batteryAltitude, items::mediumAltitude);
}

void applyWeaponType(UiToolkit& toolkit)
{
    // Anything but bombs counts as attacks, both for the caption and for the altitude below.
    const bool carriesBombs = toolkit.comboSelection(air::weaponType) == items::bombs;
    const std::string_view caption = carriesBombs ? "# of Bombs" : "# of Attacks";
    toolkit.setText(air::bombsOrAttacksLabel, caption);
    // The list is named by its label, so a screen reader hears what the screen shows.
    toolkit.setAccessibleName(air::bombsOrAttacks, caption);
    // Going back to bombs doesn't restore an earlier altitude: a strike lowered here stays low
    // until it is set anew.
    if (!carriesBombs)
        toolkit.setComboSelection(air::strikeAltitude, items::lowAltitude);
}

// Holds the same altitude rule as applyWeaponType but leaves the captions alone, so it fits a
// change of altitude where the weapon stays. The two must agree on which weapons are bound to low
// level.
void keepStrikeAltitude(UiToolkit& toolkit)
{
    // Rockets and heavy guns are fired from low level only.
    if (toolkit.comboSelection(air::weaponType) != items::bombs)
        toolkit.setComboSelection(air::strikeAltitude, items::lowAltitude);
}

// Draws from the given source, or from the toolkit if draws is null. When the source is a
// VerifiableSession, its beginRoll() must come before this call, since nothing here starts a roll.
RolledAttack rollAirAttack(UiToolkit& toolkit, RollWatcher* watcher, RandomSource* draws)
{
    RandomSource& random = draws != nullptr ? *draws : toolkit;
    RolledAttack rolled;
    rolled.window = WindowId::Air;
    // The dice are drawn before the rule gets the same source for its own draws. A verifiable
    // session numbers draws in this order, so moving a draw would give other values than a
    // recomputation from the log.
    rolled.roll = rollAttack(WindowId::Air, random);
    showDice(toolkit, airResultPanel, rolled.roll, watcher);
    // The trace is written beside the rule's work: the window reads and draws exactly as without it.
    switch (selectedAirCombatMode(toolkit)) {
    case AirCombatMode::AirToAir: {
        // One reading serves both the record and the rule, so the inputs returned are the very
        // ones the outcome came from, even if a control changes later. The other two modes do the
        // same.
        const AirToAirInputs inputs = readAirToAirInputs(toolkit);
        rolled.inputs = inputs;
        rolled.outcome = resolveAirToAir(inputs, rolled.roll, random, &rolled.trace);
        break;
    }
    case AirCombatMode::AntiAircraft: {
        const AntiAircraftInputs inputs = readAntiAircraftInputs(toolkit);
        rolled.inputs = inputs;
        rolled.outcome = resolveAntiAircraft(inputs, rolled.roll, random, &rolled.trace);
        break;
    }
    case AirCombatMode::AirToSurface: {
        const AirToSurfaceInputs inputs = readAirToSurfaceInputs(toolkit);
        rolled.inputs = inputs;
        rolled.outcome = resolveAirToSurface(inputs, rolled.roll, random, &rolled.trace);
        break;
    }
    }
    presentOutcome(toolkit, airResultPanel, rolled.outcome, watcher);
    return rolled;
}

// The ids read here all belong to air::airToAirGroup, the controls this mode enables; a renumbered
// control has to change in both places. Designated initializers must also keep the order in which
// the struct declares its fields.
AirToAirInputs readAirToAirInputs(const UiToolkit& toolkit)
{
    return AirToAirInputs {
        .attackerRating = selectedIndex(toolkit, ControlId { 81 }),
        .defenseRating = selectedIndex(toolkit, ControlId { 85 }),
        .attackerPilotQuality = selectedIndex(toolkit, ControlId { 87 }),
        .targetPilotQuality = selectedIndex(toolkit, ControlId { 89 }),
        .poorWeather = checkValue(toolkit, ControlId { 91 }),
        .night = checkValue(toolkit, ControlId { 92 }),
        .radar = checkValue(toolkit, ControlId { 93 }),
        .customModifier = selectedModifier(toolkit, ControlId { 128 }),
    };
}

// Takes battery type and altitude as they stand; that a light battery never comes with high
// altitude rests on keepBatteryAltitude having run.
AntiAircraftInputs readAntiAircraftInputs(const UiToolkit& toolkit)
{
    return AntiAircraftInputs {
        .batteryRating = selectedIndex(toolkit, ControlId { 94 }),
        .batteryType = selectedIndex(toolkit, air::batteryType),
        .poorWeather = checkValue(toolkit, ControlId { 100 }),
        .night = checkValue(toolkit, ControlId { 101 }),
        .radar = checkValue(toolkit, ControlId { 102 }),
        .defenseRating = selectedIndex(toolkit, ControlId { 103 }),
        .altitude = selectedIndex(toolkit, air::batteryAltitude),
        .customModifier = selectedModifier(toolkit, ControlId { 129 }),
    };
}

// One field counts bombs or attacks alike, and weaponType tells the rule which. The altitude is
// read without a check against the weapon, which is left to applyWeaponType and
// keepStrikeAltitude.
AirToSurfaceInputs readAirToSurfaceInputs(const UiToolkit& toolkit)
{
    return AirToSurfaceInputs {
        .weaponType = selectedIndex(toolkit, air::weaponType),
        .bombsOrAttacks = selectedCount(toolkit, air::bombsOrAttacks),
        .altitude = selectedIndex(toolkit, air::strikeAltitude),
        .pilotQuality = selectedIndex(toolkit, ControlId { 116 }),
        .poorWeather = checkValue(toolkit, ControlId { 118 }),
        .night = checkValue(toolkit, ControlId { 119 }),
        .kamikaze = checkValue(toolkit, ControlId { 120 }),
        .customModifier = selectedModifier(toolkit, ControlId { 130 }),
        .weaponDamage = selectedIndex(toolkit, ControlId { 141 }),
        .speed = selectedIndex(toolkit, ControlId { 143 }),
        .defense = selectedIndex(toolkit, ControlId { 145 }),
        .size = selectedIndex(toolkit, ControlId { 147 }),
        .armor = selectedIndex(toolkit, ControlId { 149 }),
    };
}

} // namespace keldra
