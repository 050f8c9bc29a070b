// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

namespace keldra::assetgen {

class SeededRandom;

// The building blocks every sound is made of: noise, tones and ringing partials, shaped by
// envelopes and filters, then mixed at given times. Everything works on doubles at one rate and is
// turned into 16-bit samples only at the end, by the mastering.
// 44.1 kHz lets cracks and spray reach above 11 kHz, and leaves an output at 44.1 or 48 kHz no
// mirror images of the sound to resample away.
inline constexpr int sampleRate = 44100;

using Samples = std::vector<double>;

int sampleCount(double seconds);

Samples silence(double seconds);
Samples whiteNoise(double seconds, SeededRandom&);
// A sine whose frequency glides exponentially from start to end with the given time constant.
Samples glidingTone(double seconds, double startHz, double endHz, double glideSeconds);

// One mode of a struck body: a decaying sine. A few of them at inharmonic ratios give metal.
struct Partial {
    double hz = 0.0;
    double gain = 0.0;
    double decaySeconds = 0.0;
};
Samples ringing(double seconds, std::span<const Partial>);

// Sparse clicks at random times, each a few samples of noise: debris, fire, bubbles bursting.
Samples crackle(double seconds, double clicksPerSecond, SeededRandom&);

// Linear rise over `attackSeconds`, then exponential fall with the time constant `decaySeconds`.
void shapeAttackDecay(Samples&, double attackSeconds, double decaySeconds);
// A straight-line envelope through (seconds, gain) points; before the first and after the last
// point the gain holds.
struct EnvelopePoint {
    double seconds = 0.0;
    double gain = 0.0;
};
void shapeEnvelope(Samples&, std::span<const EnvelopePoint>);

void lowPass(Samples&, double hz, double q = 0.7071);
void highPass(Samples&, double hz, double q = 0.7071);
void bandPass(Samples&, double hz, double q);
// A low-pass whose corner glides exponentially from start to end: the way a blast darkens.
void lowPassGlide(Samples&, double startHz, double endHz, double glideSeconds, double q = 0.7071);
void bandPassGlide(Samples&, double startHz, double endHz, double glideSeconds, double q);

// Adds `part` times `gain` into `into` from `atSeconds` on, growing `into` if needed.
void mixInto(Samples& into, const Samples& part, double atSeconds, double gain = 1.0);
void scale(Samples&, double gain);
// Scales to a peak of 1, so that layers are mixed by gains that mean what they say whatever the
// filters before took away.
void normalise(Samples&);
// Rounds off the rare peaks of filtered noise beyond `crest` times its RMS. Such a peak is a single
// sample that nobody hears, yet it would set how loud the whole sound can be made.
void softenNoisePeaks(Samples&, double crest);
// Cuts to `seconds` and lets the last `fadeSeconds` fall to silence on a half cosine, so the cut
// never clicks.
void endAt(Samples&, double seconds, double fadeSeconds);

} // namespace keldra::assetgen
