// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace keldra {

// Decoded PCM samples as the audio output plays them: 8-bit unsigned or 16-bit signed little-endian,
// channels interleaved. Files of other sample formats are converted to 16 bits.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;

    bool operator==(const PcmSound&) const = default;
};

} // namespace keldra
