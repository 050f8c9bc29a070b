// SPDX-License-Identifier: MIT
#include "Blast.h"

namespace keldra::assetgen {

Samples blast(const BlastSpec& spec, SeededRandom& random)
{
    Samples crack = whiteNoise(spec.seconds, random);
    highPass(crack, spec.crackHighPassHz);
    normalise(crack);
    shapeAttackDecay(crack, 0.0005, spec.crackDecaySeconds);

    Samples body = whiteNoise(spec.seconds, random);
    lowPassGlide(body, spec.bodyStartHz, spec.bodyEndHz, spec.bodyGlideSeconds);
    normalise(body);
    shapeAttackDecay(body, spec.bodyAttackSeconds, spec.bodyDecaySeconds);

    Samples thump = glidingTone(spec.seconds, spec.thumpStartHz, spec.thumpEndHz, spec.thumpDecaySeconds);
    shapeAttackDecay(thump, 0.003, spec.thumpDecaySeconds);

    Samples rumble = whiteNoise(spec.seconds, random);
    // Two passes give a steeper slope, so the rumble stays a rumble rather than a hiss.
    lowPass(rumble, spec.rumbleHz);
    lowPass(rumble, spec.rumbleHz);
    normalise(rumble);
    shapeAttackDecay(rumble, spec.rumbleAttackSeconds, spec.rumbleDecaySeconds);

    Samples sum = silence(spec.seconds);
    mixInto(sum, crack, 0.0, spec.crackGain);
    mixInto(sum, body, 0.0, spec.bodyGain);
    mixInto(sum, thump, 0.0, spec.thumpGain);
    mixInto(sum, rumble, 0.0, spec.rumbleGain);
    return sum;
}

} // namespace keldra::assetgen
