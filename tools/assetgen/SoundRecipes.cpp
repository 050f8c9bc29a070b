// SPDX-License-Identifier: MIT
#include "SoundRecipes.h"

#include "Blast.h"
#include "SeededRandom.h"

#include <array>
#include <cmath>

namespace keldra::assetgen {

namespace {

// --- Blasts, from the loudest and nearest to the most muffled ---

// A main battery turret firing: a long, deep muzzle blast that rolls over the water.
constexpr BlastLayers turretBlast {
    .seconds = 1.2,
    .crackGain = 0.5,
    .crackHighPassHz = 1000.0,
    .crackDecaySeconds = 0.01,
    .bodyDecaySeconds = 0.12,
    .bodyStartHz = 4000.0,
    .bodyEndHz = 320.0,
    .bodyGlideSeconds = 0.06,
    .thumpGain = 0.75,
    .thumpStartHz = 110.0,
    .thumpEndHz = 62.0,
    .thumpDecaySeconds = 0.16,
    .rumbleGain = 0.6,
    .rumbleHz = 160.0,
    .rumbleAttackSeconds = 0.02,
    .rumbleDecaySeconds = 0.45,
};

// A shell bursting on deck: sharp and bright, shorter than the guns.
constexpr BlastLayers shellBurst {
    .seconds = 0.76,
    .crackGain = 0.25,
    .crackHighPassHz = 1500.0,
    .crackDecaySeconds = 0.007,
    .bodyHoldSeconds = 0.03,
    .bodyDecaySeconds = 0.25,
    .bodyStartHz = 5000.0,
    .bodyEndHz = 400.0,
    .bodyGlideSeconds = 0.07,
    .thumpGain = 0.45,
    .thumpStartHz = 120.0,
    .thumpEndHz = 70.0,
    .thumpAttackSeconds = 0.008,
    .thumpDecaySeconds = 0.15,
    .rumbleGain = 1.0,
    .rumbleHz = 200.0,
    .rumbleAttackSeconds = 0.05,
    .rumbleDecaySeconds = 0.3,
};

// A bomb bursting on a ship: more charge than a shell, so deeper and longer.
constexpr BlastLayers bombBurst {
    .seconds = 0.58,
    .crackGain = 0.35,
    .crackHighPassHz = 1200.0,
    .crackDecaySeconds = 0.009,
    .bodyHoldSeconds = 0.035,
    .bodyDecaySeconds = 0.25,
    .bodyStartHz = 4500.0,
    .bodyEndHz = 350.0,
    .bodyGlideSeconds = 0.06,
    .thumpGain = 0.45,
    .thumpStartHz = 115.0,
    .thumpEndHz = 65.0,
    .thumpDecaySeconds = 0.16,
    .rumbleGain = 1.0,
    .rumbleHz = 170.0,
    .rumbleAttackSeconds = 0.05,
    .rumbleDecaySeconds = 0.28,
};

// A heavy anti-aircraft gun: a gun blast, smaller than a turret's.
constexpr BlastLayers heavyFlakGun {
    .seconds = 0.8,
    .crackGain = 0.3,
    .crackHighPassHz = 1200.0,
    .crackDecaySeconds = 0.008,
    .bodyDecaySeconds = 0.14,
    .bodyStartHz = 4000.0,
    .bodyEndHz = 250.0,
    .bodyGlideSeconds = 0.05,
    .thumpGain = 0.6,
    .thumpStartHz = 110.0,
    .thumpEndHz = 70.0,
    .thumpDecaySeconds = 0.14,
    .rumbleGain = 0.8,
    .rumbleHz = 180.0,
    .rumbleAttackSeconds = 0.04,
    .rumbleDecaySeconds = 0.35,
};

// One round of a quick-firing light gun: a short, hard bang.
constexpr BlastLayers lightFlakRound {
    .seconds = 0.3,
    .crackGain = 0.35,
    .crackHighPassHz = 1500.0,
    .crackDecaySeconds = 0.005,
    .bodyDecaySeconds = 0.04,
    .bodyStartHz = 3000.0,
    .bodyEndHz = 400.0,
    .bodyGlideSeconds = 0.03,
    .thumpGain = 0.5,
    .thumpStartHz = 130.0,
    .thumpEndHz = 85.0,
    .thumpDecaySeconds = 0.04,
    .rumbleGain = 0.2,
    .rumbleHz = 250.0,
    .rumbleDecaySeconds = 0.12,
};

// A flak shell bursting high up: heard from afar, so no crack and a dark, soft body.
constexpr BlastLayers distantFlakBurst {
    .seconds = 0.7,
    .bodyGain = 0.7,
    .bodyAttackSeconds = 0.004,
    .bodyDecaySeconds = 0.08,
    .bodyStartHz = 1200.0,
    .bodyEndHz = 200.0,
    .bodyGlideSeconds = 0.05,
    .thumpGain = 0.3,
    .thumpStartHz = 95.0,
    .thumpEndHz = 65.0,
    .thumpDecaySeconds = 0.08,
    .rumbleGain = 0.5,
    .rumbleHz = 150.0,
    .rumbleDecaySeconds = 0.4,
};

// Fuel and engine going up: a soft-edged "whoomp" rather than a bang.
constexpr BlastLayers fuelFlare {
    .seconds = 0.5,
    .crackGain = 0.15,
    .bodyAttackSeconds = 0.01,
    .bodyDecaySeconds = 0.18,
    .bodyStartHz = 2500.0,
    .bodyEndHz = 300.0,
    .bodyGlideSeconds = 0.06,
    .thumpGain = 0.5,
    .thumpStartHz = 110.0,
    .thumpEndHz = 70.0,
    .thumpDecaySeconds = 0.13,
    .rumbleGain = 0.8,
    .rumbleHz = 220.0,
    .rumbleAttackSeconds = 0.04,
    .rumbleDecaySeconds = 0.25,
};

// A shell landing in the sea: the slap of the water, no burst. The slap carries it, in the low
// middle; a deep thump is left to the hits.
constexpr BlastLayers waterImpact {
    .seconds = 0.43,
    .crackGain = 0.25,
    .crackHighPassHz = 800.0,
    .crackDecaySeconds = 0.005,
    .bodyGain = 1.0,
    .bodyHoldSeconds = 0.01,
    .bodyDecaySeconds = 0.06,
    .bodyStartHz = 1800.0,
    .bodyEndHz = 550.0,
    .bodyGlideSeconds = 0.05,
    .thumpGain = 0.25,
    .thumpStartHz = 110.0,
    .thumpEndHz = 65.0,
    .thumpDecaySeconds = 0.05,
    .rumbleGain = 0.1,
    .rumbleHz = 300.0,
    .rumbleDecaySeconds = 0.12,
};

// The impulse charge of a torpedo tube: a short thunk.
constexpr BlastLayers tubeCharge {
    .seconds = 0.3,
    .crackGain = 0.15,
    .crackHighPassHz = 1200.0,
    .crackDecaySeconds = 0.004,
    .bodyGain = 0.8,
    .bodyDecaySeconds = 0.03,
    .bodyStartHz = 2500.0,
    .bodyEndHz = 500.0,
    .bodyGlideSeconds = 0.03,
    .thumpGain = 0.9,
    .thumpStartHz = 120.0,
    .thumpEndHz = 75.0,
    .thumpDecaySeconds = 0.05,
    .rumbleGain = 0.2,
    .rumbleHz = 220.0,
    .rumbleDecaySeconds = 0.08,
};

// A warhead against the hull below the waterline: the water swallows the crack and keeps the weight.
constexpr BlastLayers warhead {
    .seconds = 0.96,
    .crackGain = 0.15,
    .crackHighPassHz = 600.0,
    .crackDecaySeconds = 0.01,
    .bodyAttackSeconds = 0.004,
    .bodyHoldSeconds = 0.04,
    .bodyDecaySeconds = 0.18,
    .bodyStartHz = 1800.0,
    .bodyEndHz = 380.0,
    .bodyGlideSeconds = 0.08,
    .thumpGain = 0.4,
    .thumpStartHz = 100.0,
    .thumpEndHz = 60.0,
    .thumpDecaySeconds = 0.22,
    .rumbleGain = 0.35,
    .rumbleHz = 220.0,
    .rumbleAttackSeconds = 0.05,
    .rumbleDecaySeconds = 0.4,
};

// A depth charge close aboard: still under water, but near enough to hit hard.
constexpr BlastLayers closeDepthCharge {
    .seconds = 0.78,
    .crackGain = 0.25,
    .crackHighPassHz = 700.0,
    .crackDecaySeconds = 0.008,
    .bodyAttackSeconds = 0.003,
    .bodyHoldSeconds = 0.03,
    .bodyDecaySeconds = 0.22,
    .bodyStartHz = 1500.0,
    .bodyEndHz = 350.0,
    .bodyGlideSeconds = 0.07,
    .thumpGain = 0.35,
    .thumpStartHz = 100.0,
    .thumpEndHz = 60.0,
    .thumpDecaySeconds = 0.18,
    .rumbleGain = 0.45,
    .rumbleHz = 220.0,
    .rumbleAttackSeconds = 0.03,
    .rumbleDecaySeconds = 0.3,
};

// A depth charge that goes off too far away: a dull boom through the water rather than a blow.
// Its weight lies in the low middle, where a laptop still gives it out: the deep thump of a near
// charge is what a hit has and a miss must not.
constexpr BlastLayers distantDepthCharge {
    .seconds = 0.57,
    .crackGain = 0.12,
    .crackHighPassHz = 500.0,
    .crackDecaySeconds = 0.012,
    .bodyAttackSeconds = 0.006,
    .bodyHoldSeconds = 0.02,
    .bodyDecaySeconds = 0.13,
    .bodyStartHz = 1400.0,
    .bodyEndHz = 550.0,
    .bodyGlideSeconds = 0.07,
    .thumpGain = 0.18,
    .thumpStartHz = 110.0,
    .thumpEndHz = 70.0,
    .thumpDecaySeconds = 0.12,
    .rumbleGain = 0.12,
    .rumbleHz = 300.0,
    .rumbleDecaySeconds = 0.25,
};

// --- Struck metal: partials at the inharmonic ratios of plates and shells ---

constexpr std::array hullPlateClang {
    Partial { 310.0, 1.0, 0.18 },
    Partial { 733.0, 0.8, 0.12 },
    Partial { 1187.0, 0.6, 0.09 },
    Partial { 1761.0, 0.45, 0.07 },
    Partial { 2473.0, 0.3, 0.05 },
};

constexpr std::array deckClang {
    Partial { 260.0, 1.0, 0.12 },
    Partial { 611.0, 0.7, 0.09 },
    Partial { 977.0, 0.5, 0.06 },
};

// Thin aluminium skin: high, and dead within a few hundredths of a second.
constexpr std::array aircraftSkinTick {
    Partial { 1320.0, 0.6, 0.02 },
    Partial { 2150.0, 1.0, 0.012 },
    Partial { 3370.0, 0.7, 0.009 },
    Partial { 4820.0, 0.5, 0.007 },
};

// A hull's deep ringing after a blow below the waterline.
constexpr std::array hullBoom {
    Partial { 97.0, 0.4, 0.22 },
    Partial { 221.0, 1.0, 0.17 },
    Partial { 379.0, 0.8, 0.13 },
    Partial { 587.0, 0.3, 0.1 },
};

// A torpedo's heavy steel body glancing off a hull without going off: short and dull, its weight in
// the low middle, with only a trace of the deep knock that a warhead going off would have.
constexpr std::array torpedoBodyClunk {
    Partial { 163.0, 0.3, 0.06 },
    Partial { 397.0, 1.0, 0.08 },
    Partial { 642.0, 0.8, 0.06 },
    Partial { 1013.0, 0.45, 0.035 },
    Partial { 1540.0, 0.25, 0.02 },
};

// --- Pieces shared by several sounds ---

// Something heard at a moment of a sound, at a gain: a shot, a strike, an echo.
struct Moment {
    double seconds = 0.0;
    double gain = 1.0;
};

Samples filteredNoise(double seconds, SeededRandom& random, double highPassHz, double lowPassHz)
{
    Samples noise = whiteNoise(seconds, random);
    highPass(noise, highPassHz);
    lowPass(noise, lowPassHz);
    normalise(noise);
    return noise;
}

// Something falling towards the listener: a whistle that drops in pitch as it nears.
Samples fallingWhistle(double seconds, double startHz, double endHz, SeededRandom& random)
{
    Samples whistle = glidingTone(seconds, startHz, endHz, seconds);
    Samples breath = whiteNoise(seconds, random);
    bandPassGlide(breath, startHz, endHz, seconds, 4.0);
    normalise(breath);
    mixInto(whistle, breath, 0.0, 0.5);
    // It swells, then drops away just before the impact, so that the impact stands out sharply.
    const std::array rise { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { seconds * 0.6, 1.0 },
        EnvelopePoint { seconds - 0.005, 0.35 }, EnvelopePoint { seconds, 0.0 } };
    shapeEnvelope(whistle, rise);
    return whistle;
}

// Air escaping upwards in bursts: short rising chirps.
Samples bubbles(double seconds, int count, SeededRandom& random)
{
    Samples sum = silence(seconds);
    for (int bubble = 0; bubble < count; ++bubble) {
        const double startHz = random.between(160.0, 260.0);
        Samples chirp = glidingTone(0.05, startHz, startHz * 2.3, 0.03);
        shapeAttackDecay(chirp, 0.004, 0.015);
        mixInto(sum, chirp, random.between(0.0, seconds - 0.05), random.between(0.5, 1.0));
    }
    lowPass(sum, 900.0);
    normalise(sum);
    return sum;
}

Samples debrisRattle(double seconds, double clicksPerSecond, SeededRandom& random)
{
    Samples rattle = crackle(seconds, clicksPerSecond, random);
    bandPass(rattle, 3000.0, 0.8);
    normalise(rattle);
    shapeAttackDecay(rattle, 0.05, 0.2);
    return rattle;
}

// --- The sounds ---

// How long a struck panel takes to reach full level.
constexpr double strikeOnsetSeconds = 0.003;

Samples antiAircraftFire(SeededRandom& random)
{
    Samples sound = silence(2.4);
    for (const double at : { 0.0, 0.9, 1.55 })
        mixInto(sound, blast(heavyFlakGun, random), at, 1.0);
    for (const double at : { 0.25, 0.40, 0.55, 0.70, 1.15, 1.30, 1.45, 1.85, 2.0 })
        mixInto(sound, blast(lightFlakRound, random), at + random.between(-0.01, 0.01),
            random.between(0.45, 0.6));
    for (const double at : { 0.6, 1.4, 2.05 })
        mixInto(sound, blast(distantFlakBurst, random), at, 0.35);
    endAt(sound, 2.4, 0.25);
    return sound;
}

Samples airHit(SeededRandom& random)
{
    Samples sound = silence(0.7);
    for (const Moment strike :
        { Moment { 0.0, 1.0 }, Moment { 0.045, 0.8 }, Moment { 0.085, 0.9 }, Moment { 0.14, 0.7 } }) {
        // Each round strikes another panel, so each rings at its own pitch.
        std::array panel = aircraftSkinTick;
        const double size = random.between(0.8, 1.25);
        for (Partial& partial : panel)
            partial.hz *= size;
        Samples tick = ringing(0.06, panel);
        Samples click = filteredNoise(0.06, random, 2000.0, 9000.0);
        shapeAttackDecay(click, 0.001, 0.003);
        mixInto(tick, click, 0.0, 0.8);
        // A round punching through thin skin is sharp, but a strike that starts at full level on its
        // first sample is heard as a tick of the loudspeaker rather than of the aircraft.
        const std::array punch { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { strikeOnsetSeconds, 1.0 } };
        shapeEnvelope(tick, punch);
        mixInto(sound, tick, strike.seconds, 0.5 * strike.gain);
    }
    mixInto(sound, blast(fuelFlare, random), 0.17, 1.0);
    Samples fire = crackle(0.45, 60.0, random);
    highPass(fire, 1500.0);
    normalise(fire);
    const std::array flicker { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.1, 1.0 },
        EnvelopePoint { 0.45, 0.2 } };
    shapeEnvelope(fire, flicker);
    mixInto(sound, fire, 0.22, 0.3);
    endAt(sound, 0.7, 0.12);
    return sound;
}

Samples machineGunRound(SeededRandom& random)
{
    Samples crack = filteredNoise(0.05, random, 1000.0, 10000.0);
    shapeAttackDecay(crack, 0.0003, 0.004);
    Samples body = whiteNoise(0.05, random);
    bandPass(body, 700.0, 1.0);
    normalise(body);
    shapeAttackDecay(body, 0.001, 0.015);
    Samples pop = glidingTone(0.05, 160.0, 110.0, 0.02);
    shapeAttackDecay(pop, 0.001, 0.012);
    mixInto(crack, body, 0.0, 0.8);
    mixInto(crack, pop, 0.0, 0.4);
    return crack;
}

Samples airToAirGuns(SeededRandom& random)
{
    Samples sound = silence(1.35);
    // The engine passing: the pitch falls as it goes by.
    Samples engine = silence(1.35);
    for (int harmonic = 1; harmonic <= 6; ++harmonic) {
        const Samples overtone = glidingTone(1.35, 118.0 * harmonic, 92.0 * harmonic, 0.5);
        mixInto(engine, overtone, 0.0, 1.0 / harmonic);
    }
    normalise(engine);
    const std::array pass { EnvelopePoint { 0.0, 0.2 }, EnvelopePoint { 0.5, 1.0 },
        EnvelopePoint { 1.35, 0.3 } };
    shapeEnvelope(engine, pass);
    mixInto(sound, engine, 0.0, 0.25);
    // Two guns of about thirteen rounds a second each, firing out of step.
    for (const auto& [from, to] : { std::pair { 0.08, 0.58 }, std::pair { 0.74, 1.14 } }) {
        for (double at = from; at < to; at += 0.038 + random.between(-0.006, 0.006))
            mixInto(sound, machineGunRound(random), at, random.between(0.8, 1.0));
    }
    endAt(sound, 1.35, 0.2);
    return sound;
}

Samples gunHit(SeededRandom& random)
{
    Samples sound = blast(shellBurst, random);
    // The plate rings a moment after the burst, so the two peaks don't pile up.
    mixInto(sound, ringing(0.74, hullPlateClang), 0.012, 0.2);
    mixInto(sound, debrisRattle(0.5, 45.0, random), 0.08, 0.2);
    endAt(sound, 0.76, 0.15);
    return sound;
}

Samples gunMiss(SeededRandom& random)
{
    Samples sound = fallingWhistle(0.16, 1500.0, 800.0, random);
    scale(sound, 0.2);
    mixInto(sound, blast(waterImpact, random), 0.15, 1.0);
    // The water thrown up: a hiss that gurgles as the column collapses.
    Samples water = filteredNoise(0.42, random, 500.0, 3500.0);
    Samples gurgle = whiteNoise(0.42, random);
    lowPass(gurgle, 15.0);
    normalise(gurgle);
    for (std::size_t index = 0; index < water.size(); ++index)
        water[index] *= 0.6 + 0.4 * gurgle[index];
    shapeAttackDecay(water, 0.02, 0.14);
    mixInto(sound, water, 0.16, 0.7);
    Samples spray = filteredNoise(0.42, random, 2500.0, 10000.0);
    const std::array fallBack { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.08, 0.4 },
        EnvelopePoint { 0.3, 0.25 }, EnvelopePoint { 0.36, 0.0 } };
    shapeEnvelope(spray, fallBack);
    mixInto(sound, spray, 0.22, 0.35);
    endAt(sound, 0.58, 0.1);
    return sound;
}

Samples guns(SeededRandom& random)
{
    Samples sound = silence(1.25);
    for (const Moment turret : { Moment { 0.0, 1.0 }, Moment { 0.09, 0.85 }, Moment { 0.21, 0.9 } })
        mixInto(sound, blast(turretBlast, random), turret.seconds, turret.gain);
    // The blast coming back off the sea and the other ships, dull and late.
    Samples echo = sound;
    lowPass(echo, 600.0);
    mixInto(sound, echo, 0.28, 0.25);
    endAt(sound, 1.25, 0.3);
    return sound;
}

// A classic active-sonar ping: a pure tone held for about 120 ms, falling away over about 250 ms,
// and the water answering with a diffuse, ringing tail that fades into the distance.
Samples sonarPing(SeededRandom& random)
{
    constexpr double seconds = 0.58;
    constexpr double pingHz = 1350.0;
    Samples ping = glidingTone(seconds, pingHz, pingHz, 1.0);
    mixInto(ping, glidingTone(seconds, 2.0 * pingHz, 2.0 * pingHz, 1.0), 0.0, 0.08);
    // About 35 dB down over the decay, a quarter of it as its time constant, so that the tone is
    // heard dying away rather than stopping; the tail then carries it on.
    const std::array held { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.008, 1.0 },
        EnvelopePoint { 0.12, 0.9 } };
    shapeEnvelope(ping, held);
    for (std::size_t index = static_cast<std::size_t>(sampleCount(0.12)); index < ping.size(); ++index)
        ping[index] *= std::exp(-(static_cast<double>(index) / sampleRate - 0.12) / (0.25 / 4.0));
    // The tail: noise narrowed to the ping's own pitch, so it rings like the ping without any echo
    // that could be picked out and heard as a flutter.
    Samples tail = whiteNoise(seconds, random);
    bandPass(tail, pingHz, 12.0);
    bandPass(tail, pingHz, 12.0);
    normalise(tail);
    const std::array reverberation { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.06, 0.0 },
        EnvelopePoint { 0.16, 0.3 }, EnvelopePoint { 0.3, 0.12 }, EnvelopePoint { 0.45, 0.03 },
        EnvelopePoint { seconds, 0.0 } };
    shapeEnvelope(tail, reverberation);
    mixInto(ping, tail, 0.0, 1.0);
    endAt(ping, seconds, 0.1);
    return ping;
}

Samples torpedoHit(SeededRandom& random)
{
    Samples sound = blast(warhead, random);
    // The hull rings once the pressure wave has reached it, and dies away before the next hit.
    mixInto(sound, ringing(0.93, hullBoom), 0.03, 0.2);
    // The column of water going up and crashing back down.
    Samples column = filteredNoise(0.81, random, 350.0, 3000.0);
    const std::array riseAndFall { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.2, 0.2 },
        EnvelopePoint { 0.45, 0.6 }, EnvelopePoint { 0.7, 0.35 }, EnvelopePoint { 0.81, 0.0 } };
    shapeEnvelope(column, riseAndFall);
    mixInto(sound, column, 0.12, 0.6);
    endAt(sound, 0.96, 0.15);
    return sound;
}

Samples torpedoLaunch(SeededRandom& random)
{
    Samples sound = blast(tubeCharge, random);
    Samples air = whiteNoise(0.36, random);
    highPass(air, 1800.0);
    bandPassGlide(air, 5000.0, 2500.0, 0.1, 0.7);
    softenNoisePeaks(air, 3.0);
    normalise(air);
    // The hiss runs on until the splash has covered it: no silence between the two.
    const std::array hiss { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.025, 1.0 },
        EnvelopePoint { 0.1, 0.55 }, EnvelopePoint { 0.27, 0.25 }, EnvelopePoint { 0.35, 0.0 } };
    shapeEnvelope(air, hiss);
    mixInto(sound, air, 0.01, 0.55);
    // The torpedo entering the water.
    Samples splash = whiteNoise(0.3, random);
    bandPass(splash, 1100.0, 0.7);
    softenNoisePeaks(splash, 3.0);
    normalise(splash);
    shapeAttackDecay(splash, 0.02, 0.07);
    mixInto(sound, splash, 0.26, 0.6);
    Samples plunge = glidingTone(0.3, 130.0, 80.0, 0.05);
    shapeAttackDecay(plunge, 0.006, 0.04);
    mixInto(sound, plunge, 0.27, 0.25);
    endAt(sound, 0.58, 0.1);
    return sound;
}

Samples depthChargeMiss(SeededRandom& random)
{
    Samples sound = blast(distantDepthCharge, random);
    // What little low end reaches us stays below the boom, so that a miss never booms like a hit.
    highPass(sound, 200.0);
    // The dome of water the charge heaves up, breaking and falling back.
    Samples dome = filteredNoise(0.4, random, 300.0, 2000.0);
    const std::array surface { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.1, 0.5 },
        EnvelopePoint { 0.3, 0.3 }, EnvelopePoint { 0.4, 0.0 } };
    shapeEnvelope(dome, surface);
    mixInto(sound, dome, 0.1, 0.45);
    mixInto(sound, bubbles(0.35, 7, random), 0.1, 0.2);
    endAt(sound, 0.57, 0.18);
    return sound;
}

Samples depthChargeHit(SeededRandom& random)
{
    Samples sound = blast(closeDepthCharge, random);
    // The pressure hull giving way: a falling metallic groan.
    Samples groan = silence(0.6);
    struct Overtone {
        double ratio = 1.0;
        double gain = 1.0;
    };
    for (const Overtone overtone : { Overtone { 1.0, 1.0 }, Overtone { 2.7, 0.5 }, Overtone { 4.1, 0.3 } })
        mixInto(
            groan, glidingTone(0.6, 300.0 * overtone.ratio, 210.0 * overtone.ratio, 0.2), 0.0, overtone.gain);
    normalise(groan);
    const std::array strain { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.08, 0.8 },
        EnvelopePoint { 0.35, 0.5 }, EnvelopePoint { 0.6, 0.0 } };
    shapeEnvelope(groan, strain);
    // Up to four hits play in a row; the groan is their one recognisable tune, so it stays low.
    mixInto(sound, groan, 0.1, 0.3);
    Samples crunch = crackle(0.4, 80.0, random);
    bandPass(crunch, 1200.0, 0.8);
    normalise(crunch);
    shapeAttackDecay(crunch, 0.01, 0.15);
    mixInto(sound, crunch, 0.06, 0.25);
    mixInto(sound, bubbles(0.5, 10, random), 0.2, 0.15);
    endAt(sound, 0.78, 0.12);
    return sound;
}

Samples torpedoClunk(double seconds, SeededRandom& random)
{
    Samples clunk = ringing(seconds, torpedoBodyClunk);
    Samples knock = filteredNoise(seconds, random, 250.0, 1200.0);
    shapeAttackDecay(knock, 0.0015, 0.012);
    mixInto(clunk, knock, 0.0, 0.8);
    Samples thud = glidingTone(seconds, 120.0, 80.0, 0.03);
    shapeAttackDecay(thud, 0.002, 0.03);
    mixInto(clunk, thud, 0.0, 0.15);
    // Steel on steel starts hard, but not on a single sample.
    const std::array strike { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.0015, 1.0 } };
    shapeEnvelope(clunk, strike);
    return clunk;
}

Samples dudTorpedo(SeededRandom& random)
{
    // Each clunk rings on to the end of the sound, so that it dies away rather than stops.
    Samples sound = torpedoClunk(0.5, random);
    mixInto(sound, torpedoClunk(0.37, random), 0.13, 0.35);
    Samples scrape = whiteNoise(0.2, random);
    bandPass(scrape, 700.0, 2.0);
    normalise(scrape);
    const std::array drag { EnvelopePoint { 0.0, 0.0 }, EnvelopePoint { 0.05, 1.0 },
        EnvelopePoint { 0.2, 0.0 } };
    shapeEnvelope(scrape, drag);
    mixInto(sound, scrape, 0.16, 0.2);
    // Heard through the hull and the water: nothing bright survives.
    lowPass(sound, 1800.0);
    endAt(sound, 0.5, 0.1);
    return sound;
}

Samples bombHit(SeededRandom& random)
{
    // Kept faint: up to four bombs fall in a row, and a whistle each time soon grates.
    Samples sound = fallingWhistle(0.2, 1300.0, 700.0, random);
    scale(sound, 0.12);
    mixInto(sound, blast(bombBurst, random), 0.2, 1.0);
    mixInto(sound, ringing(0.56, deckClang), 0.212, 0.15);
    mixInto(sound, debrisRattle(0.4, 50.0, random), 0.28, 0.18);
    endAt(sound, 0.78, 0.18);
    return sound;
}

constexpr std::array recipes {
    SoundRecipe {
        "AAA.wav", "anti-aircraft fire", SoundRole::GunOrLaunch, 2500, 0x4141'4101, antiAircraftFire },
    SoundRecipe { "AirHit.wav", "a hit on an aircraft", SoundRole::BigHit, 750, 0x4169'7202, airHit },
    SoundRecipe {
        "ATA.wav", "air-to-air machine guns", SoundRole::GunOrLaunch, 1400, 0x4154'4103, airToAirGuns },
    SoundRecipe { "GunHit.wav", "a shell hitting a ship", SoundRole::BigHit, 800, 0x4775'6e04, gunHit },
    SoundRecipe {
        "GunMiss.wav", "a shell splashing into the sea", SoundRole::Miss, 600, 0x4d69'7305, gunMiss },
    SoundRecipe { "Guns.wav", "a gun salvo", SoundRole::GunOrLaunch, 1300, 0x4775'6e06, guns },
    SoundRecipe { "Sonar.wav", "a sonar ping", SoundRole::Sonar, 600, 0x536f'6e07, sonarPing },
    SoundRecipe { "TorpHit.wav", "a torpedo hit", SoundRole::BigHit, 1000, 0x546f'7208, torpedoHit },
    SoundRecipe {
        "TorpLnch.wav", "a torpedo launch", SoundRole::GunOrLaunch, 600, 0x4c6e'6309, torpedoLaunch },
    SoundRecipe {
        "DCMiss.wav", "a depth charge that misses", SoundRole::Miss, 600, 0x4443'4d0a, depthChargeMiss },
    SoundRecipe { "DCHit.wav", "a depth-charge hit", SoundRole::BigHit, 800, 0x4443'480b, depthChargeHit },
    SoundRecipe { "DudTorp.wav", "a dud torpedo", SoundRole::Miss, 600, 0x4475'640c, dudTorpedo },
    SoundRecipe { "BombHit.wav", "a bomb hit", SoundRole::BigHit, 800, 0x426f'6d0d, bombHit },
};

} // namespace

std::span<const SoundRecipe> soundRecipes() { return recipes; }

} // namespace keldra::assetgen
