// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

namespace keldra {

inline constexpr Size clientSize { 640, 480 };
inline constexpr std::string_view windowTitle = "MARDEK: KELDRA";

// The frame's top-left corner: the screen's free space halved, rounded toward minus infinity, so a
// screen smaller than the window gives a negative position that is used as it is.
Point windowPosition(Size screen);

} // namespace keldra
