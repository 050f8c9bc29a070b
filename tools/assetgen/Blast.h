// SPDX-License-Identifier: MIT
#pragma once

#include "Synth.h"

namespace keldra::assetgen {

class SeededRandom;

// One explosion, from a gun's muzzle to a torpedo's warhead, as four layers that are heard in turn:
// the crack of the shock front, the body of the fireball (noise whose brightness fades), the thump
// felt in the chest (a falling sine) and the rumble that rolls on afterwards. Near and in the open
// means much crack; under water means almost none and a dark body. The thump's weight lies at
// 60-120 Hz, where a laptop's speakers still give it out.
struct BlastLayers {
    double seconds = 0.5;

    double crackGain = 0.0;
    double crackHighPassHz = 1500.0;
    double crackDecaySeconds = 0.006;

    double bodyGain = 1.0;
    double bodyAttackSeconds = 0.002;
    // How long the fireball burns at full strength before it dies down.
    double bodyHoldSeconds = 0.0;
    double bodyDecaySeconds = 0.1;
    double bodyStartHz = 3000.0;
    double bodyEndHz = 300.0;
    double bodyGlideSeconds = 0.08;

    double thumpGain = 0.0;
    double thumpStartHz = 80.0;
    double thumpEndHz = 40.0;
    double thumpAttackSeconds = 0.003;
    double thumpDecaySeconds = 0.12;

    double rumbleGain = 0.0;
    double rumbleHz = 200.0;
    double rumbleAttackSeconds = 0.03;
    double rumbleDecaySeconds = 0.3;
};

Samples blast(const BlastLayers&, SeededRandom&);

} // namespace keldra::assetgen
