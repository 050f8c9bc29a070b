// SPDX-License-Identifier: MIT
#include "app/DispatchTable.h"

#include "app/WindowSwitching.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <algorithm>
#include <array>

namespace keldra {

namespace {

// clang-format off
constexpr std::array dispatchTable {
    DispatchEntry { ControlId { 31 },  refillTorpedoRange },
    DispatchEntry { ControlId { 50 },  showAirWindow },
    DispatchEntry { ControlId { 51 },  showMiscWindow },
    DispatchEntry { ControlId { 52 },  selectGunneryMode },
    DispatchEntry { ControlId { 53 },  selectTorpedoMode },
    DispatchEntry { ControlId { 54 },  RollButton { rollSurfaceAttack, WindowId::Surface } },
    DispatchEntry { ControlId { 98 },  keepBatteryAltitude },
    DispatchEntry { ControlId { 105 }, keepBatteryAltitude },
    DispatchEntry { ControlId { 110 }, applyWeaponType },
    DispatchEntry { ControlId { 113 }, keepStrikeAltitude },
    DispatchEntry { ControlId { 122 }, showSurfaceWindow },
    DispatchEntry { ControlId { 123 }, showMiscWindow },
    DispatchEntry { ControlId { 124 }, selectAirToAirMode },
    DispatchEntry { ControlId { 125 }, selectAntiAircraftMode },
    DispatchEntry { ControlId { 126 }, selectAirToSurfaceMode },
    DispatchEntry { ControlId { 127 }, RollButton { rollAirAttack, WindowId::Air } },
    DispatchEntry { ControlId { 161 }, combineMultipleAttacks },
    DispatchEntry { ControlId { 162 }, combineMultipleAttacks },
    DispatchEntry { ControlId { 163 }, combineMultipleAttacks },
    DispatchEntry { ControlId { 164 }, combineMultipleAttacks },
    DispatchEntry { ControlId { 165 }, combineMultipleAttacks },
    DispatchEntry { ControlId { 171 }, RollButton { rollMiscAttack, WindowId::Misc } },
    DispatchEntry { ControlId { 177 }, showSurfaceWindow },
    DispatchEntry { ControlId { 178 }, showAirWindow },
};
// clang-format on

static_assert(std::ranges::is_sorted(dispatchTable, {}, &DispatchEntry::id), "looked up by binary search");
// Sorting alone lets equal ids through, but it puts them side by side, so finding no equal
// neighbours proves that the ids strictly ascend. With a duplicate, lower_bound would stop at the
// first entry and the second handler would never run.
static_assert(std::ranges::adjacent_find(dispatchTable, {}, &DispatchEntry::id) == dispatchTable.end(),
    "one handler per control");

} // namespace

// True for plain handlers and roll buttons alike; isRollControl tells the two apart.
bool hasHandler(ControlId id)
{
    return std::ranges::binary_search(dispatchTable, id, {}, &DispatchEntry::id);
}

std::optional<WindowId> rollWindow(ControlId id)
{
    auto it = std::ranges::lower_bound(dispatchTable, id, {}, &DispatchEntry::id);
    // lower_bound gives the first id not below the one sought: 55 lands on the entry for 98, and
    // 200 on the end. Hence both tests, with the end first because it can't be dereferenced.
    if (it == dispatchTable.end() || it->id != id)
        return std::nullopt;
    // Null when the entry holds a plain handler: 54 gives the Surface window, while 50 falls
    // through to no window.
    if (const RollButton* button = std::get_if<RollButton>(&it->handler))
        return button->window;
    return std::nullopt;
}

bool isRollControl(ControlId id) { return rollWindow(id).has_value(); }

// An empty result has two meanings: the control has no entry, or its plain handler ran and rolled
// nothing.
std::optional<RolledAttack> runHandler(
    UiToolkit& toolkit, ControlId id, RollWatcher* watcher, RandomSource* draws)
{
    auto it = std::ranges::lower_bound(dispatchTable, id, {}, &DispatchEntry::id);
    if (it == dispatchTable.end() || it->id != id)
        return std::nullopt;
    // Plain handlers get the toolkit alone; the watcher and the draws go unused for them.
    if (const Handler* handler = std::get_if<Handler>(&it->handler)) {
        (*handler)(toolkit);
        return std::nullopt;
    }
    // The variant has just two alternatives, so what is not a Handler here is a RollButton and
    // std::get can't throw.
    return std::get<RollButton>(it->handler).roll(toolkit, watcher, draws);
}

} // namespace keldra
