// SPDX-License-Identifier: MIT
#pragma once

#include "Synth.h"

#include <cstdint>
#include <vector>

namespace keldra::assetgen {

// Every sound leaves the generator equally loud and just short of full scale, so that no effect
// drowns another when they overlap and the player never reaches for the volume between rolls.
inline constexpr double targetLoudnessDb = -13.0;
inline constexpr double peakCeilingDbfs = -1.0;

// The loudest 400 ms of the sound, K-weighted as broadcast loudness meters weigh it, as an RMS level
// in dB relative to a full-scale square wave. 400 ms is the meters' "momentary" window: about as
// long as the ear takes to judge how loud a short event was.
double momentaryLoudnessDb(const Samples&);
double peakDbfs(const Samples&);

// Brings the sound to the target loudness, holds its peaks under the ceiling with a look-ahead
// limiter, and rounds to 16 bits.
std::vector<std::int16_t> master(const Samples&);

} // namespace keldra::assetgen
