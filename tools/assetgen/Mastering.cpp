// SPDX-License-Identifier: MIT
#include "Mastering.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <deque>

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

// The two stages of the broadcast loudness pre-filter: a shelf of +4 dB above about 1.7 kHz for the
// head's acoustics, and a high-pass near 38 Hz for how little the ear makes of the lowest bass.
Samples kWeighted(const Samples& samples)
{
    Biquad shelf(Biquad::Shape::HighShelf, sampleRate, 1681.97, 0.7072, 4.0);
    Biquad rumbleCut(Biquad::Shape::HighPass, sampleRate, 38.14, 0.5003);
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

Samples limited(const Samples& samples, double ceiling)
{
    const Samples gain = limiterGain(samples, ceiling);
    Samples result(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index)
        result[index] = std::clamp(samples[index] * gain[index], -ceiling, ceiling);
    return result;
}

} // namespace

double momentaryLoudnessDb(const Samples& samples)
{
    const Samples weighted = kWeighted(samples);
    const auto window = static_cast<std::size_t>(sampleCount(windowSeconds));
    const auto hop = static_cast<std::size_t>(sampleCount(hopSeconds));
    double loudest = 0.0;
    // A sound shorter than the window is measured over its whole length, padded with silence.
    for (std::size_t start = 0; start == 0 || start + window <= weighted.size(); start += hop) {
        double energy = 0.0;
        for (std::size_t index = start; index < std::min(start + window, weighted.size()); ++index)
            energy += weighted[index] * weighted[index];
        loudest = std::max(loudest, energy / static_cast<double>(window));
    }
    return toDb(std::sqrt(loudest));
}

double peakDbfs(const Samples& samples)
{
    double peak = 0.0;
    for (const double sample : samples)
        peak = std::max(peak, std::abs(sample));
    return toDb(peak);
}

std::vector<std::int16_t> master(const Samples& samples)
{
    const double ceiling = fromDb(peakCeilingDbfs);
    double gainDb = targetLoudnessDb - momentaryLoudnessDb(samples);
    Samples result;
    for (int round = 0; round < gainRounds; ++round) {
        Samples louder = samples;
        scale(louder, fromDb(gainDb));
        result = limited(louder, ceiling);
        gainDb += targetLoudnessDb - momentaryLoudnessDb(result);
    }

    std::vector<std::int16_t> pcm(result.size());
    std::transform(result.begin(), result.end(), pcm.begin(),
        [](double sample) { return static_cast<std::int16_t>(std::lround(sample * 32767.0)); });
    return pcm;
}

} // namespace keldra::assetgen
