// SPDX-License-Identifier: MIT
#pragma once

#include "Synth.h"

#include <cstdint>
#include <vector>

namespace keldra::assetgen {

// How loud a sound leaves the generator depends on what it tells the player: a hit must stand out
// over the guns that led to it, a miss must not sound like a hit, and the sonar's search is a
// background event. Loudness is in LUFS, as broadcast meters read it.
enum class SoundRole { BigHit, GunOrLaunch, Miss, Sonar };
double targetLoudnessLufs(SoundRole);

inline constexpr double peakCeilingDbfs = -1.0;
// Past this the limiter audibly flattens the crack of a blast; a sound that needs more is remade.
inline constexpr double mostLimiterReductionDb = 3.0;
// Laptops and small speakers give out below about 80 Hz: a sound may not lean on what lies there.
inline constexpr double smallSpeakerCornerHz = 80.0;
inline constexpr double mostSmallSpeakerLossDb = 2.0;
// The smallest, a laptop's, give out well above that: behind a steep high-pass at 250 Hz (two
// second-order sections) a sound that leans on its low end thins out, and a miss could end up under
// the sonar. So every sound keeps body between 200 and 800 Hz and loses at most this much there.
inline constexpr double laptopSpeakerCornerHz = 250.0;
inline constexpr int laptopSpeakerSections = 2;
inline constexpr double mostLaptopSpeakerLossDb = 5.0;

// The loudness of the loudest 400 ms of the sound (the meters' "momentary" window: about as long
// as the ear takes to judge how loud a short event was), K-weighted, in LUFS. A sound shorter than
// the window is measured over its whole length, padded with silence.
double loudnessLufs(const Samples&);
double peakDbfs(const Samples&);
// How much quieter the sound is behind `sections` second-order high-passes at `cornerHz`, in dB
// (positive).
double lossBehindHighPassDb(const Samples&, double cornerHz, int sections = 1);
// Its loudness behind the 250 Hz high-pass of a laptop's speakers.
double laptopLoudnessLufs(const Samples&);

struct MasteredSamples {
    std::vector<std::int16_t> pcm;
    // The most the limiter took off any moment of the sound, in dB (positive).
    double limiterReductionDb = 0.0;
};

// Takes out the sub-bass that no speaker plays and the DC offset with it (a high-pass near 30 Hz),
// brings the sound to its role's loudness, holds its peaks under the ceiling with a look-ahead
// limiter, and rounds to 16 bits.
MasteredSamples master(const Samples&, SoundRole);

} // namespace keldra::assetgen
