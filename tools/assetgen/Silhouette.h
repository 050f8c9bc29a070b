// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace keldra::assetgen {

enum class TargetKind { Ship, Aircraft, Submarine };

// Where the target lies in its unharmed picture: every pixel that any part of her covers, however
// little, periscope, masts and propeller disc included. A miss may not come near it, and a hit
// must mark it.
struct Silhouette {
    int width = 0;
    int height = 0;
    // Row by row from the top.
    std::vector<bool> covered;

    bool covers(int x, int y) const { return covered[static_cast<std::size_t>(y * width + x)]; }
};

// At `scale` 2 for the pictures of dense screens.
Silhouette targetSilhouette(TargetKind, int scale = 1);

} // namespace keldra::assetgen
