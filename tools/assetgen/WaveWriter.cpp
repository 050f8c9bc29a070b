// SPDX-License-Identifier: MIT
#include "WaveWriter.h"

#include <string_view>

namespace keldra::assetgen {

namespace {

void putTag(std::vector<std::uint8_t>& bytes, std::string_view tag)
{
    for (const char character : tag)
        bytes.push_back(static_cast<std::uint8_t>(character));
}

void put16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

} // namespace

std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples, int sampleRate)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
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
