// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

class QImage;

namespace keldra::assetgen {

// The plainest Windows bitmap every loader reads: BITMAPINFOHEADER, 24 bits per pixel, no
// compression, rows bottom-up and padded with zero bytes to a multiple of four.
std::vector<std::uint8_t> encodeBmp(const QImage&);

} // namespace keldra::assetgen
