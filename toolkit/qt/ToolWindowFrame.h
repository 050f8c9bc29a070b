// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/ToolWindowMemory.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <span>

class QWidget;

namespace keldra {

enum class FrameSizing { KeepSize, Resize };

// Places a tool window or a dialog where the one placer puts it: it gathers the screens' free areas,
// the frame of the window `beside` and the frames `taken` (the tool windows shown, or any other frame
// to keep clear of), adds the frame a window manager draws round `window` to its client sizes, and
// moves the frame's corner to the answer. With FrameSizing::Resize the client area takes the rest of
// the answer, between `smallest` and `wanted`; otherwise it keeps `wanted`, its size. A frame the
// player left it at goes first, where it is whole on a screen and clear of the others.
void placeBeside(QWidget& window, const QWidget& beside, std::span<const QRect> taken, QSize wanted,
    QSize smallest, FrameSizing, const std::optional<RememberedFrame>& remembered = std::nullopt);

// Calls `moved` with the window once the player has moved or resized it and let it be a moment, or
// when it is hidden sooner: any frame other than the last that placeBeside() gave it. The watch goes
// with the window.
void watchPlayerPlacement(QWidget& window, std::function<void(const QWidget&)> moved);

// Calls the watch's `moved` now if the player has moved or resized the window since it was placed,
// whether or not that has come to rest: before it is placed again, and as the program ends.
void settlePlayerPlacement(QWidget& window);

// The window's frame as RememberedFrame keeps it, beside `beside`.
RememberedFrame frameBeside(const QWidget& window, const QWidget& beside);

// The frame's size round the client area: the window's own once it has been shown, before that that
// of `like`, a window of the program that the window manager frames alike.
QSize frameExtra(const QWidget& window, const QWidget& like);

// Calls `place` again whenever the window's smallest size changes while it is shown (a heading that
// wraps, the Log's summary growing a line), which Qt would have grow where it stands, off the screen or
// over another window; and once the window manager has framed it after it is shown, if its frame is
// then not whole on a screen. The watch goes with the window.
void keepPlaced(QWidget& window, std::function<void()> place);

// Moved back whole onto the screen it stands on most, if it has grown or moved off it; its size stays.
void keepOnScreen(QWidget& window);

} // namespace keldra
