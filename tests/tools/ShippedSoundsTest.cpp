// SPDX-License-Identifier: MIT
#include "ShippedFiles.h"
#include "assets/WaveFile.h"
#include "toolkit/Media.h"
#include "tools/assetgen/Mastering.h"
#include "tools/assetgen/SoundRecipes.h"
#include "tools/assetgen/SoundSet.h"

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
    // Hits stand out over the guns and launches that lead to them, misses sit below those, and
    // the sonar's search is a background event.
    double loudnessLufs = 0.0;
};

constexpr double hit = -14.0;
constexpr double gunOrLaunch = -16.0;
constexpr double miss = -19.0;
constexpr double sonar = -21.0;

constexpr ShippedSound shippedSounds[] {
    { "AAA.wav", 2500, gunOrLaunch },
    { "AirHit.wav", 750, hit },
    { "ATA.wav", 1400, gunOrLaunch },
    { "GunHit.wav", 800, hit },
    { "GunMiss.wav", 600, miss },
    { "Guns.wav", 1300, gunOrLaunch },
    { "Sonar.wav", 600, sonar },
    { "TorpHit.wav", 1000, hit },
    { "TorpLnch.wav", 600, gunOrLaunch },
    { "DCMiss.wav", 600, miss },
    { "DCHit.wav", 800, hit },
    { "DudTorp.wav", 600, miss },
    { "BombHit.wav", 800, hit },
};

double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

struct Decoded {
    int sampleRate = 0;
    std::vector<double> samples; // full scale is 1
};

std::optional<Decoded> decode(std::string_view file)
{
    const std::optional<PcmSound> sound = decodeWave(readWholeFile(builtFilesFolder() / file)).sound;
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

assetgen::Samples samplesOf(const Decoded& sound) { return { sound.samples.begin(), sound.samples.end() }; }

// Level of each 10 ms of the sound, RMS in dBFS.
std::vector<double> levelsPerTenMs(const Decoded& sound)
{
    const auto window = static_cast<std::size_t>(sound.sampleRate / 100);
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= sound.samples.size(); start += window) {
        double energy = 0.0;
        for (std::size_t index = start; index < start + window; ++index)
            energy += sound.samples[index] * sound.samples[index];
        levels.push_back(10.0 * std::log10(std::max(energy / static_cast<double>(window), 1e-18)));
    }
    return levels;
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

        const std::optional<PcmSound> sound = decodeWave(bytes).sound;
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
        // Faded out, not cut off: the last 10 ms are silence to the ear.
        const std::size_t lastTenMs
            = sound->samples.size() - static_cast<std::size_t>(sound->sampleRate / 100);
        EXPECT_LT(toDb(peakOf(sound->samples, lastTenMs)), -60.0);
    }
}

TEST(ShippedSounds, PeakAtMostAtMinusOneDbfsSoTheyNeverClip)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        const double peakDb = toDb(peakOf(sound->samples));
        // -0.95 leaves room for the rounding of a -1 dBFS ceiling to whole 16-bit steps.
        EXPECT_LE(peakDb, -0.95);
    }
}

TEST(ShippedSounds, AreAsLoudAsWhatTheyTellThePlayer)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        EXPECT_NEAR(assetgen::loudnessLufs(samplesOf(*sound)), expected.loudnessLufs, 1.0);
    }
}

// Laptop speakers give out below about 80 Hz; a sound that leaned on what lies there would come
// out of them thin and much quieter than its neighbours.
TEST(ShippedSounds, LoseAtMostTwoDecibelsOnSmallSpeakers)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        EXPECT_LE(assetgen::lossBehindHighPassDb(samplesOf(*sound), 80.0), 2.0);
    }
}

// A laptop's speakers give out far higher, below about 250 Hz. Behind a steep high-pass there a
// sound that leaned on its low end would thin out, and a miss could end up under the sonar ping and
// a hit no louder than a miss.
TEST(ShippedSounds, LoseAtMostFiveDecibelsOnALaptop)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        EXPECT_LE(assetgen::lossBehindHighPassDb(samplesOf(*sound), 250.0, 2), 5.0);
    }
}

TEST(ShippedSounds, KeepHitsOverMissesAndMissesOverTheSonarOnALaptop)
{
    struct Heard {
        std::string_view file;
        double lufs = 0.0;
    };
    std::vector<Heard> hits;
    std::vector<Heard> misses;
    std::optional<Heard> ping;
    for (const ShippedSound& expected : shippedSounds) {
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value()) << expected.file;
        const Heard heard { expected.file, assetgen::laptopLoudnessLufs(samplesOf(*sound)) };
        if (expected.loudnessLufs == hit)
            hits.push_back(heard);
        else if (expected.loudnessLufs == miss)
            misses.push_back(heard);
        else if (expected.loudnessLufs == sonar)
            ping = heard;
    }
    ASSERT_EQ(hits.size(), 5u);
    ASSERT_EQ(misses.size(), 3u);
    ASSERT_TRUE(ping.has_value());
    for (const Heard& missed : misses) {
        for (const Heard& struck : hits) {
            SCOPED_TRACE(std::string(struck.file) + " against " + std::string(missed.file));
            EXPECT_GE(struck.lufs, missed.lufs + 2.0);
        }
        SCOPED_TRACE(std::string(missed.file) + " against the sonar");
        EXPECT_GE(missed.lufs, ping->lufs);
    }
}

// A sound that starts at full level on its first samples is heard as a click of the loudspeaker.
TEST(ShippedSounds, RiseFromSilenceOverAtLeastAMillisecond)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        const double peak = peakOf(sound->samples);
        const auto reaching = [&sound](double level) {
            return std::find_if(sound->samples.begin(), sound->samples.end(),
                [level](double sample) { return std::abs(sample) >= level; });
        };
        const auto rise = reaching(peak / 2.0) - reaching(peak / 1000.0);
        EXPECT_GE(1000.0 * static_cast<double>(rise) / sound->sampleRate, 1.0);
    }
}

// The rounds striking the aircraft, before her fuel goes up at 170 ms, each swell over a few
// milliseconds. A strike at full level from its first sample is a tick, however short: its level
// leaps by 26 dB or more within half a millisecond, where a swell of 3 ms rises by about 20.
TEST(ShippedSounds, AirHitsStrikesSwellRatherThanTick)
{
    const std::optional<Decoded> sound = decode("AirHit.wav");
    ASSERT_TRUE(sound.has_value());
    const auto samplesIn
        = [&sound](double ms) { return static_cast<std::size_t>(ms * sound->sampleRate / 1000); };
    // The loudest sample of the last millisecond, against that of the millisecond half a
    // millisecond earlier, counted from a floor 40 dB under the peak.
    const double floor = peakOf(sound->samples) / 100.0;
    const auto envelope = [&](std::size_t end) {
        double loudest = floor;
        for (std::size_t index = end - std::min(end, samplesIn(1.0)); index < end; ++index)
            loudest = std::max(loudest, std::abs(sound->samples[index]));
        return loudest;
    };
    double steepest = 0.0;
    double steepestAtMs = 0.0;
    for (std::size_t end = samplesIn(0.5); end < samplesIn(165.0); ++end) {
        const double rise = toDb(envelope(end)) - toDb(envelope(end - samplesIn(0.5)));
        if (rise > steepest) {
            steepest = rise;
            steepestAtMs = 1000.0 * static_cast<double>(end) / sound->sampleRate;
        }
    }
    EXPECT_LT(steepest, 24.0) << "at " << steepestAtMs << " ms";
}

// A limiter that takes more off flattens the crack of a blast.
TEST(ShippedSounds, AreMasteredWithAtMostThreeDecibelsOfLimiting)
{
    const std::vector<assetgen::MasteredSound> mastered = assetgen::synthesizeAllSounds();
    ASSERT_EQ(mastered.size(), std::size(shippedSounds));
    for (std::size_t index = 0; index < mastered.size(); ++index) {
        const ShippedSound& expected = shippedSounds[index];
        SCOPED_TRACE(expected.file);
        EXPECT_EQ(mastered[index].recipe->fileName, expected.file);
        EXPECT_LE(mastered[index].limiterReductionDb, 3.0);
        // The figure is that of the file the program plays.
        const std::optional<Decoded> shipped = decode(expected.file);
        ASSERT_TRUE(shipped.has_value());
        std::vector<double> generated;
        for (const std::int16_t sample : mastered[index].samples)
            generated.push_back(sample / 32768.0);
        EXPECT_TRUE(generated == shipped->samples);
    }
}

// A sound that stops dead, or falls silent and starts again, is heard as a fault, all the more
// when it plays four or six times in a row.
TEST(ShippedSounds, DecayNaturallyWithoutDeadStopsOrDeadGaps)
{
    for (const ShippedSound& expected : shippedSounds) {
        SCOPED_TRACE(expected.file);
        const std::optional<Decoded> sound = decode(expected.file);
        ASSERT_TRUE(sound.has_value());
        const std::vector<double> levels = levelsPerTenMs(*sound);
        for (std::size_t index = 1; index < levels.size(); ++index) {
            const double fall = levels[index - 1] > -60.0 ? levels[index - 1] - levels[index] : 0.0;
            EXPECT_LT(fall, 30.0) << "a dead stop at " << index * 10 << " ms";
        }
        const auto audible = [](double level) { return level > -40.0; };
        const auto first = std::find_if(levels.begin(), levels.end(), audible);
        const auto last = std::find_if(levels.rbegin(), levels.rend(), audible).base();
        ASSERT_TRUE(first < last);
        for (auto window = first; window != last; ++window)
            EXPECT_GT(*window, -60.0) << "a dead gap at " << (window - levels.begin()) * 10 << " ms";
    }
}

// The instruments of the tests above, against figures worked out by hand.
TEST(SoundMeters, ReadKnownTonesAsTheStandardSays)
{
    constexpr int rate = 44100;
    const auto tone = [](double hz, double peakDbfs) {
        assetgen::Samples samples(rate);
        for (std::size_t index = 0; index < samples.size(); ++index)
            samples[index] = std::pow(10.0, peakDbfs / 20.0)
                * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(index) / rate);
        return samples;
    };
    // A full-scale sine near 1 kHz reads -3.01 LUFS: -20 dB of it reads -23.0.
    EXPECT_NEAR(assetgen::loudnessLufs(tone(997.0, -20.0)), -23.0, 0.1);
    // A second-order Butterworth high-pass passes (f/fc)^2 / sqrt(1 + (f/fc)^4) of a sine: an
    // octave below its corner, 0.2425, which is 12.3 dB down; an octave above it, 0.2 dB down.
    EXPECT_NEAR(assetgen::lossBehindHighPassDb(tone(40.0, -20.0), 80.0), 12.3, 0.3);
    EXPECT_NEAR(assetgen::lossBehindHighPassDb(tone(160.0, -20.0), 80.0), 0.26, 0.1);
    // Two such sections at 250 Hz pass the square of that: at 500 Hz 0.9412, 0.53 dB down; at
    // 125 Hz 0.0588, 24.6 dB down. A laptop's speakers hear the sound at its loudness less that.
    EXPECT_NEAR(assetgen::lossBehindHighPassDb(tone(500.0, -20.0), 250.0, 2), 0.53, 0.1);
    EXPECT_NEAR(assetgen::lossBehindHighPassDb(tone(125.0, -20.0), 250.0, 2), 24.6, 0.3);
    EXPECT_NEAR(assetgen::laptopLoudnessLufs(tone(125.0, -20.0)),
        assetgen::loudnessLufs(tone(125.0, -20.0)) - 24.6, 0.3);
}

} // namespace
} // namespace keldra::test
