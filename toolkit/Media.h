// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace keldra {

// A decoded picture: rows from top to bottom, each pixel 0xAARRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool operator==(const Bitmap&) const = default;
};

// Decoded PCM samples exactly as the file stores them (8-bit unsigned or 16-bit signed little-endian,
// channels interleaved).
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;

    bool operator==(const PcmSound&) const = default;
};

} // namespace keldra
