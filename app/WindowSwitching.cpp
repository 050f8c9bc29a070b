// SPDX-License-Identifier: MIT
#include "app/WindowSwitching.h"

#include "toolkit/UiToolkit.h"

#include <array>

namespace keldra {

namespace {

// Switches between the three windows by showing one and hiding the rest. windowShownBy only looks
// a button up in the table and changes no visibility itself, while the show functions do the
// switching without reading the table.
struct WindowSwitch {
    ControlId button;
    WindowId shows;
};

// The buttons at the top right of each window, as the dispatch table runs them.
constexpr std::array windowSwitches {
    WindowSwitch { ControlId { 50 }, WindowId::Air },
    WindowSwitch { ControlId { 51 }, WindowId::Misc },
    WindowSwitch { ControlId { 122 }, WindowId::Surface },
    WindowSwitch { ControlId { 123 }, WindowId::Misc },
    WindowSwitch { ControlId { 177 }, WindowId::Surface },
    WindowSwitch { ControlId { 178 }, WindowId::Air },
};

void showOnly(UiToolkit& toolkit, WindowId shown)
{
    // The order is fixed whatever was shown before: going from Misc to Surface shows the new
    // window before hiding the old, and the other way round hides first.
    for (auto window : std::array { WindowId::Surface, WindowId::Air, WindowId::Misc })
        toolkit.setWindowVisibility(window, window == shown ? Visibility::Shown : Visibility::Hidden);
}

} // namespace

void showSurfaceWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Surface); }
void showAirWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Air); }
void showMiscWindow(UiToolkit& toolkit) { showOnly(toolkit, WindowId::Misc); }

std::optional<WindowId> windowShownBy(ControlId id)
{
    for (const WindowSwitch& windowSwitch : windowSwitches) {
        if (windowSwitch.button == id)
            return windowSwitch.shows;
    }
    // A control that isn't a switch button ends here.
    return std::nullopt;
}

} // namespace keldra
