// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keldra::assetgen {

struct SoundRecipe;

struct MasteredSound {
    const SoundRecipe* recipe = nullptr;
    std::vector<std::int16_t> samples;
    double limiterReductionDb = 0.0;
};

// All 13 sounds, synthesised and mastered, in SoundId order.
std::vector<MasteredSound> synthesizeAllSounds();

// A Markdown table of every sound with the figures it must meet: its length against the pause it
// must end within, its peak, its loudness against its role's, what the limiter took off, what it
// loses on small speakers and on a laptop's, how loud it is on the latter, and how far its end has
// faded, measured on the samples as written.
std::string soundTable(const std::vector<MasteredSound>&);

} // namespace keldra::assetgen
