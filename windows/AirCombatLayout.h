// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"
#include "windows/ControlGroup.h"

#include <span>

namespace keldra {

struct ControlName;
struct ControlRow;

// Window 2's control table, in ControlId order.
std::span<const ControlRow> airCombatLayout();
// Where each input and result field of the table takes its accessible name from.
std::span<const ControlName> airCombatNames();

} // namespace keldra

namespace keldra::air {

inline constexpr ControlId batteryType { 98 };
inline constexpr ControlId batteryAltitude { 105 };
inline constexpr ControlId weaponType { 110 };
inline constexpr ControlId bombsOrAttacks { 111 };
inline constexpr ControlId bombsOrAttacksLabel { 112 };
inline constexpr ControlId strikeAltitude { 113 };
inline constexpr ControlId airToAirOption { 124 };
inline constexpr ControlId antiAircraftOption { 125 };
inline constexpr ControlId airToSurfaceOption { 126 };

// Heading, side headings, inputs, labels; the air-to-surface group also holds the hits display.
// The target picture, navigation, options, roll button, level display and dice are in none.
inline constexpr auto airToAirGroup
    = controlIds(79, 82, 83, 81, 85, 87, 89, 128, 91, 92, 93, 84, 86, 88, 90, 131);
inline constexpr auto antiAircraftGroup
    = controlIds(80, 95, 96, 94, 98, 103, 105, 129, 100, 101, 102, 97, 99, 104, 106, 132);
inline constexpr auto airToSurfaceGroup = controlIds(107, 108, 109, 110, 111, 113, 116, 130, 141, 143, 145,
    147, 149, 118, 119, 120, 112, 114, 115, 117, 133, 142, 144, 146, 148, 150, 134, 135);

} // namespace keldra::air
