// SPDX-License-Identifier: MIT
#include "windows/MiscCombatWindow.h"

#include "combat/AttackRoll.h"
#include "combat/MultipleAttackDamage.h"
#include "combat/OutcomePresenter.h"
#include "combat/ResultPanel.h"
#include "toolkit/UiToolkit.h"
#include "windows/ControlTableBuilder.h"
#include "windows/ControlValues.h"
#include "windows/MiscCombatLayout.h"

#include <string>

namespace keldra {

// Builds window 3 from its layout table and handles its events. A change in a damage list
// recombines all the lists into the net damage field. The roll button follows a longer path: dice
// are drawn and shown, the inputs are read, the rule resolves them and the outcome is shown.
// Nothing is kept here between events, so the controls hold the state and must exist before a
// handler runs.
void buildMiscCombatWindow(UiToolkit& toolkit, const AssetCatalogue& assets)
{
    buildControls(toolkit, assets, WindowId::Misc, miscCombatLayout(), miscCombatNames());
}

void combineMultipleAttacks(UiToolkit& toolkit)
{
    // All five are read whichever list raised the event: each damage counts in its own position.
    AttackDamages damages {};
    // The loop is bounded by damages alone, so attackDamageLists needs a control for each place;
    // control 163, for example, fills damages[2].
    for (std::size_t position = 0; position < damages.size(); ++position)
        damages[position] = selectedIndex(toolkit, misc::attackDamageLists[position]);
    toolkit.setText(misc::netDamage, std::to_string(combineAttackDamage(damages)));
}

RolledAttack rollMiscAttack(UiToolkit& toolkit, RollWatcher* watcher, RandomSource* draws)
{
    // The toolkit is itself a RandomSource, so it can stand in when draws is null.
    RandomSource& random = draws != nullptr ? *draws : toolkit;
    RolledAttack rolled;
    rolled.window = WindowId::Misc;
    rolled.roll = rollAttack(WindowId::Misc, random);
    showDice(toolkit, miscResultPanel, rolled.roll, watcher);
    // One reading serves both the record and the rule, so the log holds exactly the inputs that
    // were resolved.
    const AntiSubmarineInputs inputs = readAntiSubmarineInputs(toolkit);
    rolled.inputs = inputs;
    // The trace is written beside the rule's work: the window reads and draws exactly as without it.
    rolled.outcome = resolveAntiSubmarine(inputs, rolled.roll, random, &rolled.trace);
    presentOutcome(toolkit, miscResultPanel, rolled.outcome, watcher);
    return rolled;
}

AntiSubmarineInputs readAntiSubmarineInputs(const UiToolkit& toolkit)
{
    return AntiSubmarineInputs {
        .aswRating = selectedIndex(toolkit, ControlId { 152 }),
        .defenseRating = selectedIndex(toolkit, ControlId { 156 }),
        .poorWeather = checkValue(toolkit, ControlId { 158 }),
        .night = checkValue(toolkit, ControlId { 159 }),
        .customModifier = selectedModifier(toolkit, ControlId { 173 }),
    };
}

} // namespace keldra
