// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Media.h"

#include <cstdint>
#include <optional>
#include <span>

namespace keldra {

// A RIFF file with "fmt " at byte 12 and the sample chunk right after it, in a format the audio
// output plays (PCM, 8 or 16 bits, mono or stereo). Anything else, or any length that runs past the
// end of the bytes, gives nothing.
std::optional<PcmSound> decodeWave(std::span<const std::uint8_t> bytes);

} // namespace keldra
