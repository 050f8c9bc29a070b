// SPDX-License-Identifier: MIT
#include "windows/SurfaceCombatWindow.h"

#include "combat/AttackRoll.h"
#include "combat/OutcomePresenter.h"
#include "combat/ResultPanel.h"
#include "toolkit/UiToolkit.h"
#include "windows/ControlGroup.h"
#include "windows/ControlTableBuilder.h"
#include "windows/ControlValues.h"
#include "windows/ItemLists.h"
#include "windows/SurfaceCombatLayout.h"

namespace keldra {

// Builds window 1 and runs its two attack rules, gunnery and torpedo, which share one roll button
// and one result panel. The option buttons decide which group of inputs is enabled, and a roll
// looks at them again to choose the rule and the inputs it reads. The selected mode is not stored
// here: it lives in the check state of the options, so the window must be built before any handler
// runs.
void buildSurfaceCombatWindow(UiToolkit& toolkit, const AssetCatalogue& assets)
{
    buildControls(toolkit, assets, WindowId::Surface, surfaceCombatLayout(), surfaceCombatNames());
}

// Looks at control 52 alone, so it reports torpedo even if neither option is checked.
SurfaceCombatMode selectedSurfaceCombatMode(const UiToolkit& toolkit)
{
    // The two options form one group, so "not gunnery" is torpedo.
    return toolkit.checkState(surface::gunneryOption) == CheckState::Checked ? SurfaceCombatMode::Gunnery
                                                                             : SurfaceCombatMode::Torpedo;
}

// Both groups are set on each call, so the result doesn't depend on the mode before, and a
// repeated call changes nothing. The groups share no control, which makes the order of the two
// calls irrelevant. Options 52 and 53 are in neither group, so the user can still switch back.
void applySurfaceCombatMode(UiToolkit& toolkit, SurfaceCombatMode mode)
{
    switch (mode) {
    case SurfaceCombatMode::Gunnery:
        setGroupEnablement(toolkit, surface::gunneryGroup, Enablement::Enabled);
        setGroupEnablement(toolkit, surface::torpedoGroup, Enablement::Disabled);
        break;
    case SurfaceCombatMode::Torpedo:
        setGroupEnablement(toolkit, surface::gunneryGroup, Enablement::Disabled);
        setGroupEnablement(toolkit, surface::torpedoGroup, Enablement::Enabled);
        break;
    }
}

void selectGunneryMode(UiToolkit& toolkit)
{
    // An event can find this option unchecked; acting on it then would enable the gunnery inputs
    // while torpedo is selected.
    if (toolkit.checkState(surface::gunneryOption) == CheckState::Checked)
        applySurfaceCombatMode(toolkit, SurfaceCombatMode::Gunnery);
}

void selectTorpedoMode(UiToolkit& toolkit)
{
    // Same guard as in selectGunneryMode, for the opposite option.
    if (toolkit.checkState(surface::torpedoOption) == CheckState::Checked)
        applySurfaceCombatMode(toolkit, SurfaceCombatMode::Torpedo);
}

// Rebuilds the range list to suit control 31: "0" to "3" when unchecked, "0" to "7" when checked.
// The range chosen before is dropped.
void refillTorpedoRange(UiToolkit& toolkit)
{
    // Long Lance torpedoes reach twice as far.
    const auto ranges = toolkit.checkState(surface::longLance) == CheckState::Checked ? items::zeroToSeven
                                                                                      : items::zeroToThree;
    // Emptying comes first, or the old items would stay in the list beside the new ones.
    toolkit.clearComboItems(surface::torpedoRange);
    // Each item goes in at the index equal to its number, because readTorpedoInputs takes the
    // index as the range.
    for (std::size_t index = 0; index < ranges.size(); ++index)
        toolkit.insertComboItem(surface::torpedoRange, static_cast<int>(index), ranges[index]);
    // Index 0 exists in both lists, whereas an old selection of 6 would lie outside the short one.
    toolkit.setComboSelection(surface::torpedoRange, 0);
}

RolledAttack rollSurfaceAttack(UiToolkit& toolkit, RollWatcher* watcher, RandomSource* draws)
{
    // The dice and the rule share this one source, so a caller that supplies draws controls the
    // whole roll, dice first.
    RandomSource& random = draws != nullptr ? *draws : toolkit;
    RolledAttack rolled;
    rolled.window = WindowId::Surface;
    rolled.roll = rollAttack(WindowId::Surface, random);
    showDice(toolkit, surfaceResultPanel, rolled.roll, watcher);
    // The trace is written beside the rule's work: the window reads and draws exactly as without it.
    switch (selectedSurfaceCombatMode(toolkit)) {
    case SurfaceCombatMode::Gunnery: {
        // Only the selected mode's controls are read, so values left in the disabled torpedo group
        // have no effect on a gunnery roll.
        const GunneryInputs inputs = readGunneryInputs(toolkit);
        rolled.inputs = inputs;
        rolled.outcome = resolveGunnery(inputs, rolled.roll, random, &rolled.trace);
        break;
    }
    case SurfaceCombatMode::Torpedo: {
        const TorpedoInputs inputs = readTorpedoInputs(toolkit);
        rolled.inputs = inputs;
        rolled.outcome = resolveTorpedo(inputs, rolled.roll, random, &rolled.trace);
        break;
    }
    }
    // Both rules leave their result in rolled.outcome, so one call presents either.
    presentOutcome(toolkit, surfaceResultPanel, rolled.outcome, watcher);
    return rolled;
}

GunneryInputs readGunneryInputs(const UiToolkit& toolkit)
{
    // Combo boxes deliver positions, not texts, so reordering a list changes what the rule
    // receives. The custom modifier is shifted by 3: index 3 gives 0 and index 0 gives -3.
    return GunneryInputs {
        .range = selectedIndex(toolkit, ControlId { 3 }),
        .unitClass = selectedIndex(toolkit, ControlId { 4 }),
        .firepower = selectedIndex(toolkit, ControlId { 8 }),
        .penetration = selectedIndex(toolkit, ControlId { 9 }),
        .crewQuality = selectedIndex(toolkit, ControlId { 10 }),
        .attackerEvading = checkValue(toolkit, ControlId { 11 }),
        .fireControlRadar = checkValue(toolkit, ControlId { 12 }),
        .poorWeather = checkValue(toolkit, ControlId { 13 }),
        .night = checkValue(toolkit, ControlId { 14 }),
        .bowSternArc = checkValue(toolkit, ControlId { 15 }),
        .defense = selectedIndex(toolkit, ControlId { 16 }),
        .armor = selectedIndex(toolkit, ControlId { 20 }),
        .size = selectedIndex(toolkit, ControlId { 21 }),
        .speed = selectedIndex(toolkit, ControlId { 22 }),
        .targetEvading = checkValue(toolkit, ControlId { 23 }),
        .customModifier = selectedModifier(toolkit, ControlId { 61 }),
    };
}

TorpedoInputs readTorpedoInputs(const UiToolkit& toolkit)
{
    // The range index and the Long Lance flag belong together: once refillTorpedoRange has run, a
    // range above 3 can be selected only with control 31 checked. The torpedo count is the index
    // plus 1, so the first item means one torpedo, not none.
    return TorpedoInputs {
        .range = selectedIndex(toolkit, surface::torpedoRange),
        .longLance = checkValue(toolkit, surface::longLance),
        .torpedoesFired = selectedCount(toolkit, ControlId { 32 }),
        .torpedoDamage = selectedIndex(toolkit, ControlId { 34 }),
        .crewQuality = selectedIndex(toolkit, ControlId { 35 }),
        .attackerEvading = checkValue(toolkit, ControlId { 36 }),
        .defense = selectedIndex(toolkit, ControlId { 39 }),
        .tps = selectedIndex(toolkit, ControlId { 41 }),
        .speed = selectedIndex(toolkit, ControlId { 43 }),
        .size = selectedIndex(toolkit, ControlId { 217 }),
        .targetEvading = checkValue(toolkit, ControlId { 47 }),
        .night = checkValue(toolkit, ControlId { 48 }),
        .lineAbreast = checkValue(toolkit, ControlId { 49 }),
        .customModifier = selectedModifier(toolkit, ControlId { 62 }),
    };
}

} // namespace keldra
