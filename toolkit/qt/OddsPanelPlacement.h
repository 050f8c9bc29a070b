// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

namespace keldra {

// Where the odds panel's frame goes beside a window's frame: to its right where the screen has
// room, else to its left, else below it; kept inside the screen as far as it fits.
Point oddsPanelPosition(Rect windowFrame, Size panelFrame, Rect screen);

} // namespace keldra
