// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace keldra::assetgen {

// A canonical 44-byte-header WAV file: "RIFF", "WAVE", a 16-byte "fmt " chunk at byte 12 and the
// "data" chunk right after it, 16-bit PCM mono. The program's loader takes the chunk after "fmt "
// as the samples, so nothing may come between them.
std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples, int sampleRate);

} // namespace keldra::assetgen
