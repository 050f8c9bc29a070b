// SPDX-License-Identifier: MIT
#include "Blast.h"

namespace keldra::assetgen {

Samples blast(const BlastLayers& layers, SeededRandom& random)
{
    Samples crack = whiteNoise(layers.seconds, random);
    highPass(crack, layers.crackHighPassHz);
    normalise(crack);
    shapeAttackDecay(crack, 0.0005, layers.crackDecaySeconds);

    Samples body = whiteNoise(layers.seconds, random);
    lowPassGlide(body, layers.bodyStartHz, layers.bodyEndHz, layers.bodyGlideSeconds);
    normalise(body);
    shapeAttackDecay(body, layers.bodyAttackSeconds, layers.bodyDecaySeconds);

    Samples thump
        = glidingTone(layers.seconds, layers.thumpStartHz, layers.thumpEndHz, layers.thumpDecaySeconds);
    shapeAttackDecay(thump, 0.003, layers.thumpDecaySeconds);

    Samples rumble = whiteNoise(layers.seconds, random);
    // Two passes give a steeper slope, so the rumble stays a rumble rather than a hiss.
    lowPass(rumble, layers.rumbleHz);
    lowPass(rumble, layers.rumbleHz);
    normalise(rumble);
    shapeAttackDecay(rumble, layers.rumbleAttackSeconds, layers.rumbleDecaySeconds);

    Samples sum = silence(layers.seconds);
    mixInto(sum, crack, 0.0, layers.crackGain);
    mixInto(sum, body, 0.0, layers.bodyGain);
    mixInto(sum, thump, 0.0, layers.thumpGain);
    mixInto(sum, rumble, 0.0, layers.rumbleGain);
    return sum;
}

} // namespace keldra::assetgen
