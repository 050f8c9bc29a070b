// SPDX-License-Identifier: MIT
#include "Synth.h"

#include "Biquad.h"
#include "SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keldra::assetgen {

namespace {

// Makes, shapes and mixes sounds held as buffers of doubles. Makers return a new buffer of the
// asked length; shapers and filters change one in place, counting time from its first sample. Each
// filter call starts with a new Biquad. The random makers draw from the caller's SeededRandom, so
// the order and length of earlier calls decide what later ones get.
constexpr double twoPi = 2.0 * std::numbers::pi;
// Filter sweeps recompute their coefficients this often: fine enough that no step is heard.
constexpr int retuneEverySamples = 16;

double secondsAt(std::size_t index) { return static_cast<double>(index) / sampleRate; }

// Covers about 63% of the remaining way in each glideSeconds, which must be above zero: from 1000
// to 200 with 0.1, it stands at about 494 after 0.1 s.
double glide(double start, double end, double glideSeconds, double seconds)
{
    return end + (start - end) * std::exp(-seconds / glideSeconds);
}

void filter(Samples& samples, Biquad::Shape shape, double hz, double q)
{
    Biquad section(shape, sampleRate, hz, q);
    for (double& sample : samples)
        sample = section.process(sample);
}

void filterGlide(
    Samples& samples, Biquad::Shape shape, double startHz, double endHz, double glideSeconds, double q)
{
    Biquad section(shape, sampleRate, startHz, q);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        if (index % retuneEverySamples == 0)
            section.retune(glide(startHz, endHz, glideSeconds, secondsAt(index)), q);
        samples[index] = section.process(samples[index]);
    }
}

} // namespace

int sampleCount(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

// The length must not be negative, as the cast would turn a negative count into a huge size.
Samples silence(double seconds) { return Samples(static_cast<std::size_t>(sampleCount(seconds)), 0.0); }

Samples whiteNoise(double seconds, SeededRandom& random)
{
    Samples samples = silence(seconds);
    for (double& sample : samples)
        sample = random.bipolar();
    return samples;
}

Samples glidingTone(double seconds, double startHz, double endHz, double glideSeconds)
{
    Samples samples = silence(seconds);
    double phase = 0.0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        samples[index] = std::sin(phase);
        // The phase is added up step by step; taking the sine of the current frequency times the
        // time would bend the pitch away from the glide.
        phase += twoPi * glide(startHz, endHz, glideSeconds, secondsAt(index)) / sampleRate;
    }
    return samples;
}

Samples ringing(double seconds, std::span<const Partial> partials)
{
    Samples samples = silence(seconds);
    for (const Partial& partial : partials) {
        for (std::size_t index = 0; index < samples.size(); ++index) {
            const double time = secondsAt(index);
            samples[index] += partial.gain * std::exp(-time / partial.decaySeconds)
                * std::sin(twoPi * partial.hz * time);
        }
    }
    return samples;
}

Samples crackle(double seconds, double clicksPerSecond, SeededRandom& random)
{
    Samples samples = silence(seconds);
    // A rate of 441 gives each sample a chance of 0.01 to start a click.
    const double chance = clicksPerSecond / sampleRate;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        if (random.unit() >= chance)
            continue;
        const double gain = random.between(0.3, 1.0);
        const auto length = static_cast<std::size_t>(random.between(3.0, 12.0));
        // Clicks may overlap and add up, and one near the end is cut off there. At length 4 the
        // noise is weighted 1, 0.75, 0.5 and 0.25.
        for (std::size_t offset = 0; offset < length && index + offset < samples.size(); ++offset)
            samples[index + offset] += gain * random.bipolar() * (1.0 - static_cast<double>(offset) / length);
    }
    return samples;
}

void shapeAttackDecay(Samples& samples, double attackSeconds, double decaySeconds)
{
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double time = secondsAt(index);
        // With an attack of zero the first branch is never taken, so nothing is divided by zero
        // and the fall starts at full level.
        samples[index]
            *= time < attackSeconds ? time / attackSeconds : std::exp(-(time - attackSeconds) / decaySeconds);
    }
}

void shapeEnvelope(Samples& samples, std::span<const EnvelopePoint> points)
{
    if (points.empty())
        return;
    std::size_t segment = 0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double time = secondsAt(index);
        // Points must be in order of time, since the segment only moves forward. Two points at the
        // same time make a step: the loop passes the first, so the division below never meets a
        // zero span.
        while (segment + 1 < points.size() && time >= points[segment + 1].seconds)
            ++segment;
        double gain = points[segment].gain;
        if (segment + 1 < points.size() && time > points[segment].seconds) {
            const EnvelopePoint& from = points[segment];
            const EnvelopePoint& to = points[segment + 1];
            gain = from.gain + (to.gain - from.gain) * (time - from.seconds) / (to.seconds - from.seconds);
        }
        samples[index] *= gain;
    }
}

void lowPass(Samples& samples, double hz, double q) { filter(samples, Biquad::Shape::LowPass, hz, q); }
void highPass(Samples& samples, double hz, double q) { filter(samples, Biquad::Shape::HighPass, hz, q); }
void bandPass(Samples& samples, double hz, double q) { filter(samples, Biquad::Shape::BandPass, hz, q); }

void lowPassGlide(Samples& samples, double startHz, double endHz, double glideSeconds, double q)
{
    filterGlide(samples, Biquad::Shape::LowPass, startHz, endHz, glideSeconds, q);
}

void bandPassGlide(Samples& samples, double startHz, double endHz, double glideSeconds, double q)
{
    filterGlide(samples, Biquad::Shape::BandPass, startHz, endHz, glideSeconds, q);
}

void mixInto(Samples& into, const Samples& part, double atSeconds, double gain)
{
    // A negative time starts at the beginning without trimming the part. The two buffers must be
    // different ones, since growing one would lengthen the other under the loop.
    const auto start = static_cast<std::size_t>(std::max(0, sampleCount(atSeconds)));
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0);
    for (std::size_t index = 0; index < part.size(); ++index)
        into[start + index] += gain * part[index];
}

void scale(Samples& samples, double gain)
{
    for (double& sample : samples)
        sample *= gain;
}

void normalise(Samples& samples)
{
    double peak = 0.0;
    for (const double sample : samples)
        peak = std::max(peak, std::abs(sample));
    // Silence has no peak to divide by and stays as it is.
    if (peak > 0.0)
        scale(samples, 1.0 / peak);
}

void softenNoisePeaks(Samples& samples, double crest)
{
    double energy = 0.0;
    for (const double sample : samples)
        energy += sample * sample;
    if (energy <= 0.0)
        return;
    // Small samples pass almost unchanged and none gets beyond the knee: at RMS 0.1 and crest 3
    // the knee is 0.3, so 0.03 stays near 0.03 and 0.6 becomes about 0.29.
    const double knee = crest * std::sqrt(energy / static_cast<double>(samples.size()));
    for (double& sample : samples)
        sample = knee * std::tanh(sample / knee);
}

void endAt(Samples& samples, double seconds, double fadeSeconds)
{
    // A shorter sound is padded with zeros, and the fade then falls partly or wholly on the
    // padding.
    samples.resize(static_cast<std::size_t>(sampleCount(seconds)), 0.0);
    const auto fadeLength
        = static_cast<std::size_t>(std::min<int>(sampleCount(fadeSeconds), static_cast<int>(samples.size())));
    const std::size_t fadeStart = samples.size() - fadeLength;
    for (std::size_t offset = 0; offset < fadeLength; ++offset) {
        // Counting from offset + 1 brings the last sample to zero: a fade of four samples scales
        // them by about 0.85, 0.5, 0.15 and 0.
        const double progress = static_cast<double>(offset + 1) / static_cast<double>(fadeLength);
        samples[fadeStart + offset] *= 0.5 * (1.0 + std::cos(std::numbers::pi * progress));
    }
}

} // namespace keldra::assetgen
