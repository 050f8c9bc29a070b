// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsPanelPlacement.h"

#include <algorithm>

namespace keldra {

namespace {

// Between the window's frame and the panel's, so that the two read as two windows.
constexpr int gap = 8;

// As far inside [low, high - length] as it goes; a panel longer than the screen starts at low.
int keptInside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

Point oddsPanelPosition(Rect windowFrame, Size panelFrame, Rect screen)
{
    const int screenRight = screen.x + screen.width;
    const int screenBottom = screen.y + screen.height;
    const int besideY = keptInside(windowFrame.y, panelFrame.height, screen.y, screenBottom);
    const int rightX = windowFrame.x + windowFrame.width + gap;
    if (rightX + panelFrame.width <= screenRight)
        return { rightX, besideY };
    const int leftX = windowFrame.x - gap - panelFrame.width;
    if (leftX >= screen.x)
        return { leftX, besideY };
    return { keptInside(windowFrame.x, panelFrame.width, screen.x, screenRight),
        windowFrame.y + windowFrame.height + gap };
}

} // namespace keldra
