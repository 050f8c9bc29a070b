// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"
#include "windows/ControlGroup.h"

#include <span>

namespace keldra {

struct ControlName;
struct ControlRow;

// Window 1's control table, in ControlId order.
std::span<const ControlRow> surfaceCombatLayout();
// Where each input and result field of the table takes its accessible name from.
std::span<const ControlName> surfaceCombatNames();

} // namespace keldra

namespace keldra::surface {

inline constexpr ControlId torpedoRange { 30 };
inline constexpr ControlId longLance { 31 };
inline constexpr ControlId gunneryOption { 52 };
inline constexpr ControlId torpedoOption { 53 };

// Inputs first, then their labels and the torpedo hits display.
inline constexpr auto gunneryGroup = controlIds(3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 61, //
    1, 5, 6, 7, 17, 18, 19, 24, 25, 26, 27, 28, 65);
inline constexpr auto torpedoGroup = controlIds(30, 31, 32, 34, 35, 36, 39, 41, 43, 47, 48, 49, 62, 217, //
    2, 29, 33, 37, 38, 40, 42, 44, 45, 46, 55, 56, 66, 218);

} // namespace keldra::surface
