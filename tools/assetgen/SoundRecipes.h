// SPDX-License-Identifier: MIT
#pragma once

#include "Mastering.h"
#include "Synth.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace keldra::assetgen {

class SeededRandom;

// How one of the program's sounds is made. Each must have died away before the pause that follows
// its cue is over, or the next cue of the same sound cuts it off audibly.
struct SoundRecipe {
    std::string_view fileName;
    std::string_view soundOf;
    SoundRole role = SoundRole::GunOrLaunch;
    int mustEndWithinMs = 0;
    std::uint64_t seed = 0;
    Samples (*synthesize)(SeededRandom&) = nullptr;
};

// In SoundId order.
std::span<const SoundRecipe> soundRecipes();

} // namespace keldra::assetgen
