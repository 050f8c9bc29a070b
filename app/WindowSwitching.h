// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <optional>

namespace keldra {

class UiToolkit;

// Each shows its window and hides the other two, in the order window 1, 2, 3; nothing else changes.
void showSurfaceWindow(UiToolkit&);
void showAirWindow(UiToolkit&);
void showMiscWindow(UiToolkit&);

// The window that a control's event shows, for the six switch buttons.
std::optional<WindowId> windowShownBy(ControlId);

} // namespace keldra
