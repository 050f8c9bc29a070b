// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/UiToolkit.h"

#include <span>

namespace keldra {

// What a tool window or a dialog is placed among. Every rectangle is a frame, title bar included,
// or a screen's area free for windows.
struct PlacementScene {
    // The desktop's screens, in any order; the one holding most of the window is tried first.
    std::span<const Rect> screens;
    // The window the tool window belongs with.
    Rect window;
    // The tool windows already shown, which it never covers.
    std::span<const Rect> taken;
};

// The one placer of every tool window and dialog. Its frame goes whole on a screen, beside the
// window and clear of it and of every frame taken: right of the window where the screen has room,
// else left, else below, else above; level with the window's top (or left) edge, or just past a tool
// window on that side. Where no side has room for `wanted`, it is made smaller, down to `smallest`,
// on the side that leaves it largest. Only where no side has room even for that does it cover the
// window, as little as it can, still clear of the frames taken where the screen allows.
Rect placeToolWindow(const PlacementScene&, Size wanted, Size smallest);

// The same for a window of one size, which is never made smaller: the odds panel and the dialogs.
inline Rect placeToolWindow(const PlacementScene& scene, Size size)
{
    return placeToolWindow(scene, size, size);
}

} // namespace keldra
