// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <optional>
#include <span>

namespace keldra {

// Where the Log's frame goes beside a window's frame, on a side the odds panel's frame (when shown)
// doesn't take: to the right where the screen has room, else to the left, else below, else above.
// Where no side has room for the whole Log it is made narrower or lower, down to a size that still
// reads, on the roomiest free side; only where none has even that does it stand where it fits.
Rect logWindowFrame(Rect windowFrame, Size logFrame, Rect screen, std::optional<Rect> oddsPanelFrame);
// The same for any tool window, clear of the frames of the tool windows already shown.
Rect toolWindowFrame(Rect windowFrame, Size frame, Rect screen, std::span<const Rect> taken);
// Where a small dialog of the window goes (the one for the player's own dice): beside the window and
// clear of the tool windows' frames where any side has room, level with the window or just past a
// tool window on that side; else where the odds panel would go. Its size is its own.
Point dialogPosition(Rect windowFrame, Size frame, Rect screen, std::span<const Rect> taken);

} // namespace keldra
