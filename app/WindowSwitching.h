// SPDX-License-Identifier: MIT
#pragma once

namespace keldra {

class UiToolkit;

// Each shows its window and hides the other two, in the order window 1, 2, 3; nothing else changes.
void showSurfaceWindow(UiToolkit&);
void showAirWindow(UiToolkit&);
void showMiscWindow(UiToolkit&);

} // namespace keldra
