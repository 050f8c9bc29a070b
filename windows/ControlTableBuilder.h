// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <span>

namespace keldra {

class AssetCatalogue;
class UiToolkit;
struct ControlName;
struct ControlRow;

// Creates a window's controls in table order, each with its starting value and, for an input or
// result field, its accessible name and description, then sets every control's starting enabled
// state. A picture control whose starting picture carries the control's own number has that
// picture loaded just before it is created.
void buildControls(
    UiToolkit&, const AssetCatalogue&, WindowId, std::span<const ControlRow>, std::span<const ControlName>);

} // namespace keldra
