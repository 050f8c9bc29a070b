// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"
#include "windows/ControlGroup.h"

#include <span>

namespace keldra {

struct ControlName;
struct ControlRow;

// Window 3's control table, in ControlId order.
std::span<const ControlRow> miscCombatLayout();
// Where each input and result field of the table takes its accessible name from.
std::span<const ControlName> miscCombatNames();

} // namespace keldra

namespace keldra::misc {

// Primary, second .. fifth attack.
inline constexpr auto attackDamageLists = controlIds(161, 162, 163, 164, 165);
inline constexpr ControlId netDamage { 185 };

} // namespace keldra::misc
