// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace keldra {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putTag(Bytes& bytes, std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }

void put16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct WaveShape {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t formatLength = 16;
    std::uint32_t sampleBytes = 8;
    std::int64_t declaredSampleLength = -1; // -1: the true length
    std::int64_t declaredFormatLength = -1; // -1: the true length
};

// A canonical file: RIFF header, "fmt " at 12, the sample chunk right after it.
Bytes makeWave(const WaveShape& shape)
{
    Bytes bytes;
    putTag(bytes, "RIFF");
    put32(bytes, 4 + 8 + shape.formatLength + 8 + shape.sampleBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes,
        shape.declaredFormatLength < 0 ? shape.formatLength
                                       : static_cast<std::uint32_t>(shape.declaredFormatLength));
    std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bitsPerSample / 8);
    put16(bytes, shape.formatTag);
    put16(bytes, shape.channels);
    put32(bytes, shape.sampleRate);
    put32(bytes, shape.sampleRate * blockAlign);
    put16(bytes, blockAlign);
    put16(bytes, shape.bitsPerSample);
    for (std::uint32_t i = 16; i < shape.formatLength; ++i)
        bytes.push_back(0);
    putTag(bytes, "data");
    put32(bytes,
        shape.declaredSampleLength < 0 ? shape.sampleBytes
                                       : static_cast<std::uint32_t>(shape.declaredSampleLength));
    for (std::uint32_t i = 0; i < shape.sampleBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 37));
    return bytes;
}

TEST(WaveFile, LoadsEveryPlayablePcmFormat)
{
    struct Case {
        const char* name;
        std::uint16_t channels;
        std::uint16_t bits;
    };
    for (auto [name, channels, bits] : { Case { "8-bit mono", 1, 8 }, Case { "8-bit stereo", 2, 8 },
             Case { "16-bit mono", 1, 16 }, Case { "16-bit stereo", 2, 16 } }) {
        SCOPED_TRACE(name);
        Bytes bytes = makeWave(
            { .channels = channels, .sampleRate = 44100, .bitsPerSample = bits, .sampleBytes = 16 });
        auto sound = decodeWave(bytes);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, channels);
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->bitsPerSample, bits);
        EXPECT_EQ(sound->samples, Bytes(bytes.end() - 16, bytes.end()));
    }
}

TEST(WaveFile, TakesTheChunkAfterFmtWhateverItsNameAndALongerFormatRecord)
{
    Bytes bytes = makeWave({ .formatLength = 18, .sampleBytes = 4 });
    std::copy_n("junk", 4, bytes.begin() + 20 + 18);
    auto sound = decodeWave(bytes);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->samples.size(), 4u);
}

TEST(WaveFile, DropsARaggedTailOfHalfAFrame)
{
    auto sound = decodeWave(makeWave({ .channels = 2, .sampleBytes = 10 }));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->samples.size(), 8u);
}

TEST(WaveFile, RejectsMalformedFiles)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes good = makeWave({});
    auto with = [&](auto change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    const std::vector<Case> cases {
        { "empty file", {} },
        { "only the RIFF tag", Bytes(good.begin(), good.begin() + 4) },
        { "cut inside the format record", Bytes(good.begin(), good.begin() + 30) },
        { "cut before the sample chunk's length", Bytes(good.begin(), good.begin() + 40) },
        { "cut inside the samples", Bytes(good.begin(), good.end() - 1) },
        { "not RIFF", with([](Bytes& b) { std::copy_n("RIFX", 4, b.begin()); }) },
        { "fmt not at byte 12", with([](Bytes& b) {
             b.insert(b.begin() + 12, { 'J', 'U', 'N', 'K', 0, 0, 0, 0 });
         }) },
        { "format length past the end", makeWave({ .declaredFormatLength = 0xFFFFFFF0 }) },
        { "format record too short", makeWave({ .formatLength = 14 }) },
        { "sample length past the end", makeWave({ .declaredSampleLength = 9 }) },
        { "sample length near 4 GiB", makeWave({ .declaredSampleLength = 0xFFFFFFFF }) },
        { "not PCM (IEEE float)", makeWave({ .formatTag = 3, .bitsPerSample = 32 }) },
        { "zero channels", makeWave({ .channels = 0 }) },
        { "six channels", makeWave({ .channels = 6 }) },
        { "zero sample rate", makeWave({ .sampleRate = 0 }) },
        { "24-bit samples", makeWave({ .bitsPerSample = 24, .sampleBytes = 6 }) },
        { "no whole frame", makeWave({ .sampleBytes = 1 }) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeWave(bytes).has_value());
    }
}

} // namespace
} // namespace keldra
