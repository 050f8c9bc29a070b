// SPDX-License-Identifier: MIT
// Plays a sequence of cues through the program's own audio output, each at an absolute deadline:
// the reference for keldra's pause accuracy. Pacing here cannot drift, so whatever error the
// captured output shows for this program belongs to the measurement (mixing period, onset finding).
//
//     bench_floor_cues FILE:PAUSE_MS...
#include "assets/WaveFile.h"
#include "toolkit/Media.h"
#include "toolkit/qt/AudioOutput.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Cue {
    keldra::SoundId sound {};
    int pauseMs = 0;
};

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

} // namespace

int main(int argc, char* argv[])
{
    keldra::AudioOutput audio;
    if (!audio.open()) {
        std::fprintf(stderr, "no audio output\n");
        return 1;
    }
    std::map<std::string, keldra::SoundId> loaded;
    std::vector<Cue> cues;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const auto colon = argument.rfind(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "usage: bench_floor_cues FILE:PAUSE_MS...\n");
            return 2;
        }
        const std::string path = argument.substr(0, colon);
        auto [entry, isNew]
            = loaded.try_emplace(path, keldra::SoundId { static_cast<std::int16_t>(loaded.size()) });
        if (isNew) {
            const auto sound = keldra::decodeWave(readFile(path)).sound;
            if (!sound) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 1;
            }
            audio.load(entry->second, *sound);
        }
        cues.push_back(Cue { entry->second, std::stoi(argument.substr(colon + 1)) });
    }

    // Each deadline counts from the first cue, never from when the last sleep happened to end.
    auto deadline = std::chrono::steady_clock::now();
    for (const Cue& cue : cues) {
        audio.play(cue.sound);
        deadline += std::chrono::milliseconds(cue.pauseMs);
        std::this_thread::sleep_until(deadline);
    }
    audio.close();
    return 0;
}
