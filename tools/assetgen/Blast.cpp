// SPDX-License-Identifier: MIT
#include "Blast.h"

#include <array>
#include <cmath>

namespace keldra::assetgen {

namespace {

// Builds an explosion by shaping four layers separately and adding them up, each with its own
// gain. Three start as noise drawn from the one random generator, in the order crack, body,
// rumble; changing that order or a layer's length changes the noise of those after it. The thump
// is a pure tone and draws nothing.
constexpr double rumbleFloorHz = 60.0;
constexpr double noiseCrest = 3.0;

} // namespace

Samples blast(const BlastLayers& layers, SeededRandom& random)
{
    Samples crack = whiteNoise(layers.seconds, random);
    highPass(crack, layers.crackHighPassHz);
    normalise(crack);
    shapeAttackDecay(crack, 0.0005, layers.crackDecaySeconds);

    Samples body = whiteNoise(layers.seconds, random);
    lowPassGlide(body, layers.bodyStartHz, layers.bodyEndHz, layers.bodyGlideSeconds);
    softenNoisePeaks(body, noiseCrest);
    // Comes after the filter and the softening, since both change the level.
    normalise(body);
    const double holdEnd = layers.bodyAttackSeconds + layers.bodyHoldSeconds;
    const std::array fireball { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { layers.bodyAttackSeconds, 1.0 },
        EnvelopePoint { holdEnd, 1.0 } };
    shapeEnvelope(body, fireball);
    // Takes over where the envelope ends, with a factor of about 1, so there is no jump. With the
    // default attack of 0.002 s, no hold and a decay of 0.1 s, the body is down to about 0.37 at
    // 0.102 s.
    for (std::size_t index = static_cast<std::size_t>(sampleCount(holdEnd)); index < body.size(); ++index)
        body[index]
            *= std::exp(-(static_cast<double>(index) / sampleRate - holdEnd) / layers.bodyDecaySeconds);

    Samples thump
        = glidingTone(layers.seconds, layers.thumpStartHz, layers.thumpEndHz, layers.thumpDecaySeconds);
    // The decay time also goes to glidingTone above, so changing it alters the thump's pitch as
    // well as its loudness.
    shapeAttackDecay(thump, layers.thumpAttackSeconds, layers.thumpDecaySeconds);

    Samples rumble = whiteNoise(layers.seconds, random);
    // Two passes give a steeper slope, so the rumble stays a rumble rather than a hiss.
    lowPass(rumble, layers.rumbleHz);
    lowPass(rumble, layers.rumbleHz);
    // What lies below this is lost on small speakers and only muddies the big ones.
    highPass(rumble, rumbleFloorHz);
    softenNoisePeaks(rumble, noiseCrest);
    normalise(rumble);
    shapeAttackDecay(rumble, layers.rumbleAttackSeconds, layers.rumbleDecaySeconds);

    // The layers all start at 0.0; their attack and decay times alone make them heard in turn. The
    // sum is not normalised again.
    Samples sum = silence(layers.seconds);
    mixInto(sum, crack, 0.0, layers.crackGain);
    mixInto(sum, body, 0.0, layers.bodyGain);
    mixInto(sum, thump, 0.0, layers.thumpGain);
    mixInto(sum, rumble, 0.0, layers.rumbleGain);
    return sum;
}

} // namespace keldra::assetgen
