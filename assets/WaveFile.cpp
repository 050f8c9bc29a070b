// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include "assets/ByteReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <variant>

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

// Which part of the file is not as it must be.
struct Problem {
    std::string text;
};

// The plain format tag, or the extensible format's sub-format.
std::variant<std::uint16_t, Problem> formatTagOf(const ByteReader& file, std::uint32_t formatLength)
{
    const std::uint16_t tag = *file.u16(formatContentOffset);
    if (tag != extensibleFormatTag)
        return tag;
    if (formatLength < extensibleFormatRecordLength)
        return Problem { "the \"fmt \" chunk is too short for its extensible format" };
    const std::uint64_t subFormat = formatContentOffset + 24;
    const auto tail = file.slice(subFormat + 2, sizeof subFormatGuidTail);
    if (!std::equal(tail.begin(), tail.end(), std::begin(subFormatGuidTail)))
        return Problem { "its extensible format names a kind of samples Keldra doesn't read" };
    return *file.u16(subFormat);
}

std::variant<SampleFormat, Problem> readFormat(const ByteReader& file)
{
    const auto formatLength = file.u32(formatChunkOffset + 4);
    if (!formatLength || *formatLength < pcmFormatRecordLength
        || !file.holds(formatContentOffset, *formatLength))
        return Problem { "the \"fmt \" chunk is cut short" };
    const auto tagOrProblem = formatTagOf(file, *formatLength);
    if (const auto* problem = std::get_if<Problem>(&tagOrProblem))
        return *problem;
    const std::uint16_t tag = std::get<std::uint16_t>(tagOrProblem);
    SampleFormat format;
    format.channels = *file.u16(formatContentOffset + 2);
    format.sampleRate = *file.u32(formatContentOffset + 4);
    format.bitsPerSample = *file.u16(formatContentOffset + 14);
    if (format.channels != 1 && format.channels != 2)
        return Problem { "it has " + std::to_string(format.channels) + " channels; Keldra reads 1 or 2" };
    if (format.sampleRate == 0 || format.sampleRate > maxSampleRate)
        return Problem { "its sample rate of " + std::to_string(format.sampleRate)
            + " Hz is not one Keldra reads" };
    const std::uint16_t bits = format.bitsPerSample;
    if (tag == pcmFormatTag && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        format.kind = SampleKind::Integer;
    else if (tag == floatFormatTag && bits == 32)
        format.kind = SampleKind::Float;
    else
        return Problem { "its samples (format " + std::to_string(tag) + ", " + std::to_string(bits)
            + " bits) are not 8-, 16-, 24- or 32-bit PCM or 32-bit float" };
    return format;
}

struct SampleChunk {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// The first chunk named "data" after "fmt ".
std::variant<SampleChunk, Problem> findSampleChunk(const ByteReader& file)
{
    const std::uint32_t formatLength = *file.u32(formatChunkOffset + 4);
    // Every chunk is padded to an even length; the 64-bit offsets can't wrap.
    std::uint64_t chunk = formatContentOffset + formatLength + (formatLength & 1u);
    while (file.holds(chunk, 8)) {
        const std::uint32_t length = *file.u32(chunk + 4);
        if (file.matches(chunk, "data")) {
            if (!file.holds(chunk + 8, length))
                return Problem { "its \"data\" chunk runs past the end of the file" };
            return SampleChunk { chunk + 8, length };
        }
        chunk += 8 + std::uint64_t { length } + (length & 1u);
    }
    if (chunk > file.size())
        return Problem { "a chunk after \"fmt \" runs past the end of the file" };
    if (chunk < file.size())
        return Problem { "it ends inside the header of a chunk after \"fmt \"" };
    return Problem { "it has no \"data\" chunk after \"fmt \"" };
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

WaveDecoding decodeWave(std::span<const std::uint8_t> bytes)
{
    const auto failed = [](Problem problem) {
        return WaveDecoding { std::nullopt, std::move(problem.text) };
    };
    ByteReader file(bytes);
    if (!file.matches(0, "RIFF"))
        return failed({ "it does not begin with \"RIFF\"" });
    if (!file.holds(formatChunkOffset, 4))
        return failed({ "it ends before its \"fmt \" chunk" });
    // Some recorders write a chunk of their own (JUNK, bext) first; such a file is to be saved
    // again without it.
    if (!file.matches(formatChunkOffset, "fmt "))
        return failed({ "the \"fmt \" chunk is not at byte 12" });
    const auto readOrProblem = readFormat(file);
    if (const auto* problem = std::get_if<Problem>(&readOrProblem))
        return failed(*problem);
    const auto& format = std::get<SampleFormat>(readOrProblem);
    const auto chunkOrProblem = findSampleChunk(file);
    if (const auto* problem = std::get_if<Problem>(&chunkOrProblem))
        return failed(*problem);
    const auto& sampleChunk = std::get<SampleChunk>(chunkOrProblem);

    // The audio output takes whole frames only; a ragged tail is dropped.
    const std::uint64_t frameBytes = std::uint64_t { format.channels } * (format.bitsPerSample / 8u);
    const std::uint64_t wholeFrames = sampleChunk.length / frameBytes;
    if (wholeFrames == 0)
        return failed({ "its \"data\" chunk holds no whole sample" });
    const auto samples = file.slice(sampleChunk.offset, wholeFrames * frameBytes);

    PcmSound sound;
    sound.channels = format.channels;
    sound.sampleRate = static_cast<int>(format.sampleRate);
    if (format.kind == SampleKind::Integer && format.bitsPerSample <= 16) {
        sound.bitsPerSample = format.bitsPerSample;
        sound.samples.assign(samples.begin(), samples.end());
    } else {
        sound.bitsPerSample = 16;
        convertTo16Bits(format, samples, sound);
    }
    return { std::move(sound), {} };
}

} // namespace keldra
