// SPDX-License-Identifier: MIT
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

// Checks where windowPosition puts the window on screens of several sizes. The expected points are
// half of what the screen leaves beyond 640 by 480, and they turn negative when the screen is
// smaller: a width of 1281 leaves 641 and gives 320, while 639 leaves -1 and gives -1.
TEST(WindowPlacement, HalvesTheFreeSpaceRoundingTowardMinusInfinity)
{
    struct Case {
        Size screen;
        Point expected;
    };
    for (auto [screen, expected] : {
             Case { { 1920, 1080 }, { 640, 300 } },
             Case { { 1281, 1025 }, { 320, 272 } }, // odd free space rounds down
             Case { { 640, 480 }, { 0, 0 } },
             Case { { 639, 479 }, { -1, -1 } }, // -0.5 rounds to -1, not 0
             Case { { 320, 200 }, { -160, -140 } },
             Case { { 0, 0 }, { -320, -240 } },
         }) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        EXPECT_EQ(windowPosition(screen), expected);
    }
}

} // namespace
} // namespace keldra
