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
};

// All 13 sounds, synthesised and mastered, in SoundId order.
std::vector<MasteredSound> synthesizeAllSounds();

// A Markdown table of every sound with its length, the pause it must end within, its peak and its
// loudness, measured on the samples as they are written.
std::string soundTable(const std::vector<MasteredSound>&);

} // namespace keldra::assetgen
