// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include "assets/ByteReader.h"

namespace keldra {

namespace {

constexpr std::uint64_t formatChunkOffset = 12;
constexpr std::uint64_t formatContentOffset = 20;
// WAVE_FORMAT_PCM's record: tag, channels, rate, byte rate, block align, bits per sample.
constexpr std::uint32_t pcmFormatRecordLength = 16;
constexpr std::uint16_t pcmFormatTag = 1;
// Far above any rate an audio output plays; a larger one is a damaged header.
constexpr std::uint32_t maxSampleRate = 768'000;

} // namespace

std::optional<PcmSound> decodeWave(std::span<const std::uint8_t> bytes)
{
    ByteReader file(bytes);
    if (!file.matches(0, "RIFF") || !file.matches(formatChunkOffset, "fmt "))
        return std::nullopt;

    auto formatLength = file.u32(formatChunkOffset + 4);
    if (!formatLength || *formatLength < pcmFormatRecordLength
        || !file.holds(formatContentOffset, *formatLength))
        return std::nullopt;

    auto tag = file.u16(formatContentOffset);
    auto channels = file.u16(formatContentOffset + 2);
    auto sampleRate = file.u32(formatContentOffset + 4);
    auto bitsPerSample = file.u16(formatContentOffset + 14);
    if (*tag != pcmFormatTag || (*channels != 1 && *channels != 2) || *sampleRate == 0
        || *sampleRate > maxSampleRate || (*bitsPerSample != 8 && *bitsPerSample != 16))
        return std::nullopt;

    // The chunk right after "fmt " holds the samples, whatever its name.
    std::uint64_t sampleChunk = formatContentOffset + *formatLength;
    auto sampleLength = file.u32(sampleChunk + 4);
    if (!sampleLength || !file.holds(sampleChunk + 8, *sampleLength))
        return std::nullopt;

    // The audio output takes whole frames only; a ragged tail is dropped.
    std::uint64_t frameBytes = std::uint64_t { *channels } * (*bitsPerSample / 8);
    std::uint64_t wholeFrames = *sampleLength / frameBytes;
    if (wholeFrames == 0)
        return std::nullopt;
    auto samples = file.slice(sampleChunk + 8, wholeFrames * frameBytes);

    PcmSound sound;
    sound.channels = *channels;
    sound.sampleRate = static_cast<int>(*sampleRate);
    sound.bitsPerSample = *bitsPerSample;
    sound.samples.assign(samples.begin(), samples.end());
    return sound;
}

} // namespace keldra
