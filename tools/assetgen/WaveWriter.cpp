// SPDX-License-Identifier: MIT
#include "WaveWriter.h"

#include "LittleEndian.h"

namespace keldra::assetgen {

// Builds the complete file in memory, header first and samples after it, with the sizes worked out
// from the sample count beforehand; no samples give a bare 44-byte header with a data size of 0.
std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples, int sampleRate)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Leaves out the tag and this field itself: 1000 samples make 2000 data bytes, 2036 here and
    // 2044 in all.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, channels);
    put32(bytes, static_cast<std::uint32_t>(sampleRate));
    put32(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(bytes, blockAlign);
    put16(bytes, bitsPerSample);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (const std::int16_t sample : samples)
        put16(bytes, static_cast<std::uint16_t>(sample));
    return bytes;
}

} // namespace keldra::assetgen
