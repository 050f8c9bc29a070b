// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include "assets/ByteReader.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace keldra {

namespace {

constexpr std::uint64_t formatChunkOffset = 12;
constexpr std::uint64_t formatContentOffset = 20;
// WAVE_FORMAT_PCM's record: tag, channels, rate, byte rate, block align, bits per sample.
constexpr std::uint32_t pcmFormatRecordLength = 16;
// WAVE_FORMAT_EXTENSIBLE's: the above, an extension size, valid bits, channel mask, sub-format.
constexpr std::uint32_t extensibleFormatRecordLength = 40;
constexpr std::uint16_t pcmFormatTag = 1;
constexpr std::uint16_t floatFormatTag = 3;
constexpr std::uint16_t extensibleFormatTag = 0xFFFE;
// An extensible sub-format is a GUID whose first two bytes are the plain format tag and whose
// other fourteen are always these.
constexpr std::uint8_t subFormatGuidTail[] { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00,
    0x38, 0x9B, 0x71 };
// Far above any rate an audio output plays; a larger one is a damaged header.
constexpr std::uint32_t maxSampleRate = 768'000;

enum class SampleKind { Integer, Float };

struct SampleFormat {
    SampleKind kind = SampleKind::Integer;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

// The plain format tag, or the extensible format's sub-format; nothing for any other.
std::optional<std::uint16_t> formatTagOf(const ByteReader& file, std::uint32_t formatLength)
{
    const std::uint16_t tag = *file.u16(formatContentOffset);
    if (tag != extensibleFormatTag)
        return tag;
    if (formatLength < extensibleFormatRecordLength)
        return std::nullopt;
    const std::uint64_t subFormat = formatContentOffset + 24;
    const auto tail = file.slice(subFormat + 2, sizeof subFormatGuidTail);
    if (!std::equal(tail.begin(), tail.end(), std::begin(subFormatGuidTail)))
        return std::nullopt;
    return file.u16(subFormat);
}

std::optional<SampleFormat> readFormat(const ByteReader& file)
{
    const auto formatLength = file.u32(formatChunkOffset + 4);
    if (!formatLength || *formatLength < pcmFormatRecordLength
        || !file.holds(formatContentOffset, *formatLength))
        return std::nullopt;
    const auto tag = formatTagOf(file, *formatLength);
    SampleFormat format;
    format.channels = *file.u16(formatContentOffset + 2);
    format.sampleRate = *file.u32(formatContentOffset + 4);
    format.bitsPerSample = *file.u16(formatContentOffset + 14);
    if (!tag || (format.channels != 1 && format.channels != 2) || format.sampleRate == 0
        || format.sampleRate > maxSampleRate)
        return std::nullopt;
    const std::uint16_t bits = format.bitsPerSample;
    if (*tag == pcmFormatTag && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        format.kind = SampleKind::Integer;
    else if (*tag == floatFormatTag && bits == 32)
        format.kind = SampleKind::Float;
    else
        return std::nullopt;
    return format;
}

// The first chunk named "data" after "fmt ", as its length and where its bytes start.
std::optional<std::pair<std::uint64_t, std::uint32_t>> findSampleChunk(const ByteReader& file)
{
    const std::uint32_t formatLength = *file.u32(formatChunkOffset + 4);
    // Every chunk is padded to an even length; the 64-bit offsets can't wrap.
    std::uint64_t chunk = formatContentOffset + formatLength + (formatLength & 1u);
    while (file.holds(chunk, 8)) {
        const std::uint32_t length = *file.u32(chunk + 4);
        if (file.matches(chunk, "data")) {
            if (!file.holds(chunk + 8, length))
                return std::nullopt;
            return std::pair { chunk + 8, length };
        }
        chunk += 8 + std::uint64_t { length } + (length & 1u);
    }
    return std::nullopt;
}

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

void appendSample16(std::vector<std::uint8_t>& samples, int value)
{
    samples.push_back(lowByte(value));
    samples.push_back(lowByte(value >> 8));
}

// 24- and 32-bit samples keep their top 16 bits; a float's range -1..1 spans the 16-bit one.
void convertTo16Bits(const SampleFormat& format, std::span<const std::uint8_t> bytes, PcmSound& sound)
{
    const std::size_t sampleBytes = format.bitsPerSample / 8u;
    sound.samples.reserve(bytes.size() / sampleBytes * 2);
    for (std::size_t at = 0; at + sampleBytes <= bytes.size(); at += sampleBytes) {
        switch (format.kind) {
        case SampleKind::Integer:
            sound.samples.push_back(bytes[at + sampleBytes - 2]);
            sound.samples.push_back(bytes[at + sampleBytes - 1]);
            break;
        case SampleKind::Float: {
            const std::uint32_t raw = static_cast<std::uint32_t>(bytes[at])
                | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
                | (static_cast<std::uint32_t>(bytes[at + 2]) << 16)
                | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
            const auto value = std::bit_cast<float>(raw);
            // NaN counts as silence; anything past full scale is clipped to it.
            const float clipped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
            appendSample16(sound.samples, static_cast<int>(std::lround(clipped * 32767.0f)));
            break;
        }
        }
    }
}

} // namespace

std::optional<PcmSound> decodeWave(std::span<const std::uint8_t> bytes)
{
    ByteReader file(bytes);
    if (!file.matches(0, "RIFF") || !file.matches(formatChunkOffset, "fmt "))
        return std::nullopt;
    const auto format = readFormat(file);
    if (!format)
        return std::nullopt;
    const auto sampleChunk = findSampleChunk(file);
    if (!sampleChunk)
        return std::nullopt;

    // The audio output takes whole frames only; a ragged tail is dropped.
    const std::uint64_t frameBytes = std::uint64_t { format->channels } * (format->bitsPerSample / 8u);
    const std::uint64_t wholeFrames = sampleChunk->second / frameBytes;
    if (wholeFrames == 0)
        return std::nullopt;
    const auto samples = file.slice(sampleChunk->first, wholeFrames * frameBytes);

    PcmSound sound;
    sound.channels = format->channels;
    sound.sampleRate = static_cast<int>(format->sampleRate);
    if (format->kind == SampleKind::Integer && format->bitsPerSample <= 16) {
        sound.bitsPerSample = format->bitsPerSample;
        sound.samples.assign(samples.begin(), samples.end());
    } else {
        sound.bitsPerSample = 16;
        convertTo16Bits(*format, samples, sound);
    }
    return sound;
}

} // namespace keldra
