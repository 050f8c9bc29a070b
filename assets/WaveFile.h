// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Media.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace keldra {

// A WAV file's sound, or which part of the file is not of the kind it must be.
struct WaveDecoding {
    std::optional<PcmSound> sound;
    // Empty with a sound; else the part that failed, as a message names it: "the "fmt " chunk is
    // not at byte 12", "it has 6 channels; Keldra reads 1 or 2".
    std::string problem;
};

// A RIFF file with "fmt " at byte 12 and a "data" chunk somewhere after it, found by walking the
// chunks (each padded to an even length) that follow "fmt ". The samples may be PCM of 8, 16, 24
// or 32 bits, or IEEE float of 32 bits, plainly or in the extensible format, mono or stereo.
// 8- and 16-bit samples come out as the file stores them, the others converted to 16 bits.
// Anything else, or any length that runs past the end of the bytes, gives no sound.
WaveDecoding decodeWave(std::span<const std::uint8_t> bytes);

} // namespace keldra
