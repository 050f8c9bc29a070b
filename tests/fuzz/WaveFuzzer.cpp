// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto sound = keldra::decodeWave({ data, size });
    if (sound) {
        // What the audio output is handed must be whole frames of a playable format.
        int frameBytes = sound->channels * sound->bitsPerSample / 8;
        assert(frameBytes > 0 && !sound->samples.empty() && sound->samples.size() % frameBytes == 0);
        assert(sound->samples.size() <= size);
    }
    return 0;
}
