// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <map>
#include <string>
#include <thread>

namespace keldra {

struct PcmSound;

// The audio output on OpenAL Soft: one buffer and one source per sound, so that different sounds
// play together and playing one again restarts only that one.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput() { close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts opening the default device and its context on a thread of its own, so that the work
    // (chiefly the context's memory, which the system hands over page by page) overlaps the
    // caller's own start-up. open() waits for it and gives its result.
    void beginOpening();
    // Opens the default device, or finishes what beginOpening() started. False when there is no
    // device or no context on it; failure() then says which, with OpenAL's own reason.
    bool open();
    bool isOpen() const { return m_open; }
    const std::string& failure() const { return m_failure; }

    // Leaves the entry empty when the output is closed or the format can't be played.
    void load(SoundId, const PcmSound&);
    bool isLoaded(SoundId id) const { return m_voices.contains(id); }

    // Starts the sound from its beginning, cutting it off first if it is still sounding. An empty
    // entry plays nothing. A paused device is resumed first.
    void play(SoundId);
    bool isPlaying(SoundId) const;
    // How far the sound has played, in sample frames; 0 for an empty entry.
    int playedFrames(SoundId) const;

    // When no sound is playing, pauses the device, so that its mixer stops mixing silence, and
    // returns true; returns false while a sound still plays. The next play() resumes it.
    bool pauseWhenSilent();
    bool isDevicePaused() const { return m_devicePaused; }

    // Stops and releases every sound, then the context and the device.
    void close();

private:
    struct Voice {
        ALuint buffer = 0;
        ALuint source = 0;
    };

    void release(Voice);
    void resumeDevice();
    // The part of opening that may run on another thread: no other member is touched.
    void openDeviceAndContext();
    void finishOpening();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::map<SoundId, Voice> m_voices;
    // Null where the device can't be paused.
    LPALCDEVICEPAUSESOFT m_pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT m_resumeDevice = nullptr;
    bool m_devicePaused = false;
    bool m_open = false;
    std::string m_failure;
    // Runs openDeviceAndContext(); nothing reads the device or the context until it is joined.
    std::thread m_opening;
};

} // namespace keldra
