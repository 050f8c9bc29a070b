// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

class QPainter;

namespace keldra::assetgen {

// One of the 253 x 63 pictures of a ship, an aircraft or a submarine, by file name without ".bmp".
struct TargetPicture {
    std::string_view name;
    void (*paint)(QPainter&) = nullptr;
};

// In ImageId order: ship0, aircraft0, sub0, then the hits and misses of each, sub1, torphit1..4.
std::span<const TargetPicture> targetPictures();

} // namespace keldra::assetgen
