// SPDX-License-Identifier: MIT
#include "Mastering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>

namespace keldra::assetgen {

namespace {

constexpr double windowSeconds = 0.4;
constexpr double hopSeconds = 0.01;
// The limiter starts turning down this long before a peak and spreads the change over twice that,
// short enough not to smear a blast's onset, long enough not to distort it audibly.
constexpr double lookAheadSeconds = 0.002;
// How fast the gain recovers after a peak: slow enough that a rumble does not pump.
constexpr double releaseSeconds = 0.06;
// Limiting lowers the loudness that the gain was chosen for; a few rounds settle both.
constexpr int gainRounds = 6;

double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

// One section of the loudness pre-filter, by its coefficients (a0 = 1), in direct form I.
struct FilterSection {
    std::array<double, 3> b {};
    std::array<double, 2> a {};
    double in1 = 0.0, in2 = 0.0, out1 = 0.0, out2 = 0.0;

    double process(double input)
    {
        const double output = b[0] * input + b[1] * in1 + b[2] * in2 - a[0] * out1 - a[1] * out2;
        in2 = in1;
        in1 = input;
        out2 = out1;
        out1 = output;
        return output;
    }
};

// The two stages of the broadcast loudness pre-filter: a shelf of +4 dB above about 1.7 kHz for the
// head's acoustics, and a high-pass near 38 Hz for how little the ear makes of the lowest bass. The
// standard gives their coefficients at 48 kHz only; these are the analogue prototypes that match
// them, brought to our rate by the bilinear transform, so a 997 Hz tone gains the standard's 0.691 dB.
Samples kWeighted(const Samples& samples)
{
    const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / sampleRate);
    const double shelfQ = 0.7071752369554196;
    const double high = std::pow(10.0, 3.999843853973347 / 20.0);
    const double band = std::pow(high, 0.4996667741545416);
    const double shelfA0 = 1.0 + shelfK / shelfQ + shelfK * shelfK;
    FilterSection shelf { { (high + band * shelfK / shelfQ + shelfK * shelfK) / shelfA0,
                              2.0 * (shelfK * shelfK - high) / shelfA0,
                              (high - band * shelfK / shelfQ + shelfK * shelfK) / shelfA0 },
        { 2.0 * (shelfK * shelfK - 1.0) / shelfA0, (1.0 - shelfK / shelfQ + shelfK * shelfK) / shelfA0 } };

    const double cutK = std::tan(std::numbers::pi * 38.13547087602444 / sampleRate);
    const double cutQ = 0.5003270373238773;
    const double cutA0 = 1.0 + cutK / cutQ + cutK * cutK;
    FilterSection rumbleCut { { 1.0, -2.0, 1.0 },
        { 2.0 * (cutK * cutK - 1.0) / cutA0, (1.0 - cutK / cutQ + cutK * cutK) / cutA0 } };

    Samples weighted(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index)
        weighted[index] = rumbleCut.process(shelf.process(samples[index]));
    return weighted;
}

// Gain per sample that keeps every sample under the ceiling. The minimum over a window on both
// sides, then its average over the same width, never exceeds what any covered sample needs, and
// has no steps; the release then lets the gain rise only slowly.
Samples limiterGain(const Samples& samples, double ceiling)
{
    const auto reach = static_cast<std::size_t>(sampleCount(lookAheadSeconds));
    const std::size_t count = samples.size();
    Samples needed(count);
    for (std::size_t index = 0; index < count; ++index) {
        const double magnitude = std::abs(samples[index]);
        needed[index] = magnitude > ceiling ? ceiling / magnitude : 1.0;
    }

    Samples windowMinimum(count);
    std::deque<std::size_t> candidates; // indices of a rising run of needs: the window's minimum first
    std::size_t next = 0;
    for (std::size_t index = 0; index < count; ++index) {
        for (; next < count && next <= index + reach; ++next) {
            while (!candidates.empty() && needed[candidates.back()] >= needed[next])
                candidates.pop_back();
            candidates.push_back(next);
        }
        while (candidates.front() + reach < index)
            candidates.pop_front();
        windowMinimum[index] = needed[candidates.front()];
    }

    Samples gain(count);
    double runningSum = 0.0;
    std::size_t inSum = 0;
    std::size_t sumEnd = 0;
    std::size_t sumStart = 0;
    for (std::size_t index = 0; index < count; ++index) {
        for (; sumEnd < count && sumEnd <= index + reach; ++sumEnd, ++inSum)
            runningSum += windowMinimum[sumEnd];
        for (; sumStart + reach < index; ++sumStart, --inSum)
            runningSum -= windowMinimum[sumStart];
        gain[index] = runningSum / static_cast<double>(inSum);
    }

    const double recovery = 1.0 - std::exp(-1.0 / (releaseSeconds * sampleRate));
    double held = 1.0;
    for (double& value : gain) {
        held = std::min(value, held + (1.0 - held) * recovery);
        value = held;
    }
    return gain;
}

Samples limited(const Samples& samples, const Samples& gain, double ceiling)
{
    Samples result(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index)
        result[index] = std::clamp(samples[index] * gain[index], -ceiling, ceiling);
    return result;
}

double maximumReductionDb(const Samples& gain)
{
    double least = 1.0;
    for (const double value : gain)
        least = std::min(least, value);
    return std::max(0.0, -toDb(least));
}

// Below what any speaker plays, and the offset a blast's asymmetric pressure wave leaves behind.
constexpr double subsonicCornerHz = 30.0;

Samples withoutSubsonic(const Samples& samples)
{
    Samples result = samples;
    highPass(result, subsonicCornerHz);
    return result;
}

// The momentary loudness as mean square of the K-weighted signal, before the meters' -0.691 dB.
double loudestMeanSquare(const Samples& samples)
{
    const Samples weighted = kWeighted(samples);
    const auto window = static_cast<std::size_t>(sampleCount(windowSeconds));
    const auto hop = static_cast<std::size_t>(sampleCount(hopSeconds));
    double loudest = 0.0;
    for (std::size_t start = 0; start == 0 || start + window <= weighted.size(); start += hop) {
        double energy = 0.0;
        for (std::size_t index = start; index < std::min(start + window, weighted.size()); ++index)
            energy += weighted[index] * weighted[index];
        loudest = std::max(loudest, energy / static_cast<double>(window));
    }
    return loudest;
}

} // namespace

double targetLoudnessLufs(SoundRole role)
{
    switch (role) {
    case SoundRole::BigHit:
        return -14.0;
    case SoundRole::GunOrLaunch:
        return -16.0;
    case SoundRole::Miss:
        return -19.0;
    case SoundRole::Sonar:
        return -21.0;
    }
    return -16.0;
}

double loudnessLufs(const Samples& samples)
{
    return -0.691 + 10.0 * std::log10(std::max(loudestMeanSquare(samples), 1e-20));
}

double peakDbfs(const Samples& samples)
{
    double peak = 0.0;
    for (const double sample : samples)
        peak = std::max(peak, std::abs(sample));
    return toDb(peak);
}

double lossBehindHighPassDb(const Samples& samples, double cornerHz, int sections)
{
    Samples filtered = samples;
    for (int section = 0; section < sections; ++section)
        highPass(filtered, cornerHz);
    return loudnessLufs(samples) - loudnessLufs(filtered);
}

double laptopLoudnessLufs(const Samples& samples)
{
    return loudnessLufs(samples)
        - lossBehindHighPassDb(samples, laptopSpeakerCornerHz, laptopSpeakerSections);
}

MasteredSamples master(const Samples& samples, SoundRole role)
{
    const double ceiling = fromDb(peakCeilingDbfs);
    const double target = targetLoudnessLufs(role);
    const Samples clean = withoutSubsonic(samples);
    double gainDb = target - loudnessLufs(clean);
    Samples result;
    double reductionDb = 0.0;
    for (int round = 0; round < gainRounds; ++round) {
        Samples louder = clean;
        scale(louder, fromDb(gainDb));
        const Samples gain = limiterGain(louder, ceiling);
        reductionDb = maximumReductionDb(gain);
        result = limited(louder, gain, ceiling);
        gainDb += target - loudnessLufs(result);
    }

    MasteredSamples mastered { std::vector<std::int16_t>(result.size()), reductionDb };
    std::transform(result.begin(), result.end(), mastered.pcm.begin(),
        [](double sample) { return static_cast<std::int16_t>(std::lround(sample * 32767.0)); });
    return mastered;
}

} // namespace keldra::assetgen
