// SPDX-License-Identifier: MIT
#include "app/WindowPlacement.h"

namespace keldra {

namespace {

// Integer division truncates toward zero; the placement rounds toward minus infinity.
constexpr int halfRoundedDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

} // namespace

Point windowPosition(Size screen)
{
    return { halfRoundedDown(screen.width - clientSize.width),
        halfRoundedDown(screen.height - clientSize.height) };
}

} // namespace keldra
