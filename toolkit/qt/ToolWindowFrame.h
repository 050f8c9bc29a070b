// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

#include <span>

class QWidget;

namespace keldra {

enum class FrameSizing { KeepSize, Resize };

// Places a tool window or a dialog where the one placer puts it: it gathers the screens' free areas,
// the frame of the window `beside` and the frames `taken` (the tool windows shown, or any other frame
// to keep clear of), adds the frame a window manager draws round `window` to its client sizes, and
// moves the frame's corner to the answer. With FrameSizing::Resize the client area takes the rest of
// the answer, between `smallest` and `wanted`; otherwise it keeps `wanted`, its size.
void placeBeside(QWidget& window, const QWidget& beside, std::span<const QRect> taken, QSize wanted,
    QSize smallest, FrameSizing);

// The frame's size round the client area: the window's own once it has been shown, before that that
// of `like`, a window of the program that the window manager frames alike.
QSize frameExtra(const QWidget& window, const QWidget& like);

// Moved back whole onto the screen it stands on most, if it has grown or moved off it; its size stays.
void keepOnScreen(QWidget& window);

} // namespace keldra
