// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = keldra::decodeWave({ data, size });
    // Every refusal says which part failed.
    if (decoded.sound.has_value() == !decoded.problem.empty())
        __builtin_trap();
    if (const auto& sound = decoded.sound) {
        // What the audio output is handed must be whole frames of a playable format.
        std::size_t frameBytes = static_cast<std::size_t>(sound->channels * sound->bitsPerSample / 8);
        if (frameBytes == 0 || sound->samples.empty() || sound->samples.size() % frameBytes != 0
            || sound->samples.size() > size)
            __builtin_trap();
    }
    return 0;
}
