// SPDX-License-Identifier: MIT
#include "app/WindowSwitching.h"

#include "toolkit/UiToolkit.h"

#include <array>

namespace keldra {

namespace {

void showOnly(UiToolkit& toolkit, WindowId shown)
{
    for (auto window : std::array { WindowId::Surface, WindowId::Air, WindowId::Misc })
        toolkit.setWindowVisibility(window, window == shown ? Visibility::Shown : Visibility::Hidden);
}

} // namespace

void showSurfaceWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Surface); }
void showAirWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Air); }
void showMiscWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Misc); }

} // namespace keldra
