// SPDX-License-Identifier: MIT
#include "SoundSet.h"

#include "Mastering.h"
#include "SeededRandom.h"
#include "SoundRecipes.h"
#include "Synth.h"

#include <array>
#include <charconv>
#include <cmath>

namespace keldra::assetgen {

namespace {

Samples asDoubles(const std::vector<std::int16_t>& samples)
{
    Samples result(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index)
        result[index] = samples[index] / 32767.0;
    return result;
}

std::string fixed(double value, int decimals)
{
    std::array<char, 32> text {};
    const auto result
        = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

} // namespace

std::vector<MasteredSound> synthesizeAllSounds()
{
    std::vector<MasteredSound> sounds;
    for (const SoundRecipe& recipe : soundRecipes()) {
        SeededRandom random(recipe.seed);
        sounds.push_back({ &recipe, master(recipe.synthesize(random)) });
    }
    return sounds;
}

std::string soundTable(const std::vector<MasteredSound>& sounds)
{
    std::string table = "| File | Sound of | Length (ms) | Ends within (ms) | Peak (dBFS) | Loudness (dB) |\n"
                        "|---|---|--:|--:|--:|--:|\n";
    for (const MasteredSound& sound : sounds) {
        const Samples samples = asDoubles(sound.samples);
        const double lengthMs = 1000.0 * static_cast<double>(samples.size()) / sampleRate;
        table += "| " + std::string(sound.recipe->fileName) + " | " + std::string(sound.recipe->soundOf)
            + " | " + fixed(lengthMs, 0) + " | " + std::to_string(sound.recipe->mustEndWithinMs) + " | "
            + fixed(peakDbfs(samples), 1) + " | " + fixed(momentaryLoudnessDb(samples), 1) + " |\n";
    }
    return table;
}

} // namespace keldra::assetgen
