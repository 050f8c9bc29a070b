// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"
#include "assets/WaveFile.h"
#include "toolkit/Media.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra::test {
namespace {

struct ShippedSound {
    std::string_view file;
    // The shortest pause any rule makes after a cue of this sound.
    int pauseAfterMs = 0;
};

constexpr ShippedSound shippedSounds[] {
    { "AAA.wav", 2500 },
    { "AirHit.wav", 750 },
    { "ATA.wav", 1400 },
    { "GunHit.wav", 800 },
    { "GunMiss.wav", 600 },
    { "Guns.wav", 1300 },
    { "Sonar.wav", 600 },
    { "TorpHit.wav", 1000 },
    { "TorpLnch.wav", 600 },
    { "DCMiss.wav", 600 },
    { "DCHit.wav", 800 },
    { "DudTorp.wav", 600 },
    { "BombHit.wav", 800 },
};

double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

struct Decoded {
    int sampleRate = 0;
    std::vector<double> samples; // full scale is 1
};

std::optional<Decoded> decode(std::string_view file)
{
    const std::optional<PcmSound> sound = decodeWave(readWholeFile(builtFilesFolder() / file));
    if (!sound || sound->bitsPerSample != 16 || sound->channels != 1)
        return std::nullopt;
    Decoded decoded { sound->sampleRate, {} };
    for (std::size_t index = 0; index + 1 < sound->samples.size(); index += 2) {
        const auto sample = static_cast<std::int16_t>(sound->samples[index] | sound->samples[index + 1] << 8);
        decoded.samples.push_back(sample / 32768.0);
    }
    return decoded;
}

double peakOf(const std::vector<double>& samples, std::size_t from = 0)
{
    double peak = 0.0;
    for (std::size_t index = from; index < samples.size(); ++index)
        peak = std::max(peak, std::abs(samples[index]));
    return peak;
}

// How loud the loudest 400 ms sound, as RMS in dB. A first-order high-pass at 100 Hz first takes
// out the deepest bass, which carries much energy but counts for little with the ear.
double loudnessDb(const Decoded& sound)
{
    const double pole = 1.0 / (1.0 + 2.0 * std::numbers::pi * 100.0 / sound.sampleRate);
    std::vector<double> filtered(sound.samples.size());
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (std::size_t index = 0; index < sound.samples.size(); ++index) {
        previousOut = pole * (previousOut + sound.samples[index] - previousIn);
        previousIn = sound.samples[index];
        filtered[index] = previousOut;
    }
    const auto window = static_cast<std::size_t>(sound.sampleRate * 2 / 5);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= filtered.size(); start += window / 40) {
        double energy = 0.0;
        for (std::size_t index = start; index < start + window; ++index)
            energy += filtered[index] * filtered[index];
        loudest = std::max(loudest, energy / static_cast<double>(window));
    }
    return 10.0 * std::log10(std::max(loudest, 1e-18));
}

TEST(ShippedSounds, HaveTheCanonicalHeaderOfMono16BitPcm)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::vector<std::uint8_t> bytes = readWholeFile(builtFilesFolder() / expected.file);
        ASSERT_GE(bytes.size(), 44u);
        const auto tagAt = [&bytes](std::size_t offset) {
            return std::string(bytes.begin() + offset, bytes.begin() + offset + 4);
        };
        EXPECT_EQ(tagAt(0), "RIFF");
        EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(tagAt(8), "WAVE");
        EXPECT_EQ(tagAt(12), "fmt ");
        EXPECT_EQ(read32(bytes, 16), 16u);
        EXPECT_EQ(read16(bytes, 20), 1u) << "PCM";
        EXPECT_EQ(read16(bytes, 22), 1u) << "mono";
        const std::uint32_t sampleRate = read32(bytes, 24);
        EXPECT_EQ(sampleRate, 44100u);
        EXPECT_EQ(read32(bytes, 28), sampleRate * 2);
        EXPECT_EQ(read16(bytes, 32), 2u);
        EXPECT_EQ(read16(bytes, 34), 16u);
        EXPECT_EQ(tagAt(36), "data");
        EXPECT_EQ(read32(bytes, 40), bytes.size() - 44);

        const std::optional<PcmSound> sound = decodeWave(bytes);
        ASSERT_TRUE(sound.has_value()) << "the program's own loader takes it";
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->bitsPerSample, 16);
        EXPECT_EQ(sound->samples.size(), bytes.size() - 44);
    }
}

TEST(ShippedSounds, DieAwayBeforeThePauseThatFollowsThem)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        const double lengthMs = 1000.0 * static_cast<double>(sound->samples.size()) / sound->sampleRate;
        EXPECT_LT(lengthMs, expected.pauseAfterMs);
        // Faded out, not cut off: the last 10 ms are near silence.
        const std::size_t lastTenMs
            = sound->samples.size() - static_cast<std::size_t>(sound->sampleRate / 100);
        EXPECT_LT(toDb(peakOf(sound->samples, lastTenMs)), -40.0);
    }
}

TEST(ShippedSounds, PeakJustUnderMinusOneDbfsWithoutClipping)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        const double peakDb = toDb(peakOf(sound->samples));
        // -0.95 leaves room for the rounding of a -1 dBFS ceiling to whole 16-bit steps.
        EXPECT_LE(peakDb, -0.95);
        EXPECT_GE(peakDb, -2.0);
    }
}

TEST(ShippedSounds, AreEquallyLoudWithinThreeDecibels)
{
    std::vector<std::pair<std::string_view, double>> loudness;
    for (const ShippedSound& expected : shippedSounds) {
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value()) << expected.file;
        loudness.emplace_back(expected.file, loudnessDb(*sound));
    }
    std::vector<double> levels;
    for (const auto& [file, level] : loudness)
        levels.push_back(level);
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [file, level] : loudness) {
        SCOPED_TRACE(file);
        EXPECT_NEAR(level, median, 3.0);
    }
}

} // namespace
} // namespace keldra::test
