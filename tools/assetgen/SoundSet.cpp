// SPDX-License-Identifier: MIT
#include "SoundSet.h"

#include "Mastering.h"
#include "SeededRandom.h"
#include "SoundRecipes.h"
#include "Synth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace keldra::assetgen {

namespace {

// Scales by 32767, so a sample of 32767 becomes exactly 1.0, which is 0 dBFS, and 16384 becomes
// about 0.50002.
Samples asDoubles(const std::vector<std::int16_t>& samples)
{
    Samples result(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index)
        result[index] = samples[index] / 32767.0;
    return result;
}

std::string fixed(double value, int decimals)
{
    // The text, sign and decimals included, must fit in these 32 characters, as the error code of
    // `to_chars` isn't looked at. It ignores the locale, so the decimal separator is a point on
    // any machine: -14.26 with one decimal gives "-14.3".
    std::array<char, 32> text {};
    const auto result
        = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    // `to_chars` writes no terminating zero; `ptr` marks the end of the text.
    return std::string(text.data(), result.ptr);
}

std::string_view roleName(SoundRole role)
{
    switch (role) {
    case SoundRole::BigHit:
        return "hit";
    case SoundRole::GunOrLaunch:
        return "gun or launch";
    case SoundRole::Miss:
        return "miss";
    case SoundRole::Sonar:
        return "sonar";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

double tailPeakDbfs(const Samples& samples)
{
    // Capped at the sound's own length, so that a sound shorter than 10 ms is measured whole and
    // the iterator below can't run past the beginning.
    const std::size_t last = std::min(samples.size(), static_cast<std::size_t>(sampleCount(0.01)));
    return peakDbfs(Samples(samples.end() - static_cast<std::ptrdiff_t>(last), samples.end()));
}

// Digital silence has no level in dB worth printing.
std::string tailText(double dbfs) { return dbfs < -120.0 ? std::string("silent") : fixed(dbfs, 0); }

} // namespace

std::vector<MasteredSound> synthesizeAllSounds()
{
    std::vector<MasteredSound> sounds;
    for (const SoundRecipe& recipe : soundRecipes()) {
        // A fresh generator for each recipe: changing how many numbers one sound draws leaves the
        // others as they were.
        SeededRandom random(recipe.seed);
        MasteredSamples mastered = master(recipe.synthesize(random), recipe.role);
        // The pointer stays valid because the recipes are a constant array that lives as long as
        // the program.
        sounds.push_back({ &recipe, std::move(mastered.pcm), mastered.limiterReductionDb });
    }
    return sounds;
}

std::string soundTable(const std::vector<MasteredSound>& sounds)
{
    std::string table
        = "| File | Sound of | Role | Length (ms) | Ends within (ms) | Peak (dBFS) | Loudness (LUFS) "
          "| Target (LUFS) | Limiter (dB) | Loss behind 80 Hz (dB) | Loss behind 250 Hz (dB) "
          "| Loudness behind 250 Hz (LUFS) | Last 10 ms (dBFS) |\n"
          "|---|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const MasteredSound& sound : sounds) {
        // Levels are measured on the finished 16-bit samples. Only the limiter's reduction is
        // carried over from mastering, since the samples no longer show it.
        const Samples samples = asDoubles(sound.samples);
        const double lengthMs = 1000.0 * static_cast<double>(samples.size()) / sampleRate;
        const SoundRecipe& recipe = *sound.recipe;
        // The cells must keep the order and number of the header's thirteen columns. The length
        // stands beside its limit for the reader to compare; nothing here enforces it.
        table += "| " + std::string(recipe.fileName) + " | " + std::string(recipe.soundOf) + " | "
            + std::string(roleName(recipe.role)) + " | " + fixed(lengthMs, 0) + " | "
            + std::to_string(recipe.mustEndWithinMs) + " | " + fixed(peakDbfs(samples), 1) + " | "
            + fixed(loudnessLufs(samples), 1) + " | " + fixed(targetLoudnessLufs(recipe.role), 0) + " | "
            + fixed(sound.limiterReductionDb, 1) + " | "
            + fixed(lossBehindHighPassDb(samples, smallSpeakerCornerHz), 1) + " | "
            + fixed(lossBehindHighPassDb(samples, laptopSpeakerCornerHz, laptopSpeakerSections), 1) + " | "
            + fixed(laptopLoudnessLufs(samples), 1) + " | " + tailText(tailPeakDbfs(samples)) + " |\n";
    }
    return table;
}

} // namespace keldra::assetgen
