// SPDX-License-Identifier: MIT
#include "toolkit/qt/AudioOutput.h"

#include "toolkit/Media.h"

#include <AL/efx.h>
#include <array>
#include <optional>
#include <string_view>

namespace keldra {

namespace {

struct SampleFormat {
    int channels = 0;
    int bitsPerSample = 0;
    ALenum format = 0;
};

// OpenAL's 8-bit formats are unsigned and its 16-bit ones signed in host order, which on the
// little-endian machines we build for is exactly how WAV files store them.
constexpr std::array sampleFormats {
    SampleFormat { 1, 8, AL_FORMAT_MONO8 },
    SampleFormat { 1, 16, AL_FORMAT_MONO16 },
    SampleFormat { 2, 8, AL_FORMAT_STEREO8 },
    SampleFormat { 2, 16, AL_FORMAT_STEREO16 },
};

std::optional<ALenum> formatOf(const PcmSound& sound)
{
    for (const SampleFormat& format : sampleFormats) {
        if (format.channels == sound.channels && format.bitsPerSample == sound.bitsPerSample)
            return format.format;
    }
    return std::nullopt;
}

// OpenAL Soft's wave file writer (1.19) fills in its file's header when it is stopped and then
// goes on writing from where the header ends, so a paused and resumed writer spoils its file.
// It writes to a file, never to a listener, so mixing silence on costs nothing that is heard.
// OpenAL Soft names an open device in the list of all devices' names, not in the plain one.
bool canPause(ALCdevice* device)
{
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    return name == nullptr || std::string_view(name) != "Wave File Writer";
}

// OpenAL's words for its last error on the device (or, for null, in opening one).
std::string lastError(ALCdevice* device)
{
    const ALCchar* text = alcGetString(device, alcGetError(device));
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

} // namespace

void AudioOutput::beginOpening()
{
    if (m_opening.joinable() || isOpen())
        return;
    m_opening = std::thread([this] { openDeviceAndContext(); });
}

bool AudioOutput::open()
{
    finishOpening();
    if (isOpen())
        return true;
    if (m_device == nullptr)
        openDeviceAndContext();
    // A device without a context is of no use.
    if (m_context != nullptr && alcMakeContextCurrent(m_context) != ALC_TRUE)
        m_failure = "OpenAL could not make its context current: " + lastError(m_device);
    if (!m_failure.empty()) {
        close();
        return false;
    }
    if (alcIsExtensionPresent(m_device, "ALC_SOFT_pause_device") == ALC_TRUE && canPause(m_device)) {
        m_pauseDevice
            = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m_device, "alcDevicePauseSOFT"));
        m_resumeDevice
            = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m_device, "alcDeviceResumeSOFT"));
    }
    m_open = true;
    return true;
}

void AudioOutput::openDeviceAndContext()
{
    m_failure.clear();
    m_device = alcOpenDevice(nullptr);
    if (m_device == nullptr) {
        m_failure = "OpenAL could not open an output device: " + lastError(nullptr);
        return;
    }
    // No effect sends are used, and each one the context allows is memory set aside for every
    // source.
    const std::array<ALCint, 3> attributes { ALC_MAX_AUXILIARY_SENDS, 0, 0 };
    m_context = alcCreateContext(m_device, attributes.data());
    if (m_context == nullptr)
        m_failure = "OpenAL could not create a context on its output device: " + lastError(m_device);
}

void AudioOutput::finishOpening()
{
    if (m_opening.joinable())
        m_opening.join();
}

void AudioOutput::load(SoundId id, const PcmSound& sound)
{
    const std::optional<ALenum> format = formatOf(sound);
    if (!isOpen() || !format || sound.sampleRate <= 0)
        return;
    // OpenAL refuses a buffer that ends inside a sample frame; a torn last frame is dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(sound.channels * sound.bitsPerSample / 8);
    const std::size_t usableBytes = sound.samples.size() - sound.samples.size() % frameBytes;
    if (usableBytes == 0)
        return;

    if (auto previous = m_voices.find(id); previous != m_voices.end()) {
        release(previous->second);
        m_voices.erase(previous);
    }
    alGetError();
    Voice voice;
    alGenBuffers(1, &voice.buffer);
    if (alGetError() != AL_NO_ERROR)
        return;
    alBufferData(
        voice.buffer, *format, sound.samples.data(), static_cast<ALsizei>(usableBytes), sound.sampleRate);
    if (alGetError() == AL_NO_ERROR)
        alGenSources(1, &voice.source);
    if (alGetError() == AL_NO_ERROR)
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.buffer));
    if (alGetError() != AL_NO_ERROR) {
        release(voice);
        return;
    }
    m_voices.emplace(id, voice);
}

void AudioOutput::play(SoundId id)
{
    const auto found = m_voices.find(id);
    if (found == m_voices.end())
        return;
    const ALuint source = found->second.source;
    // The mixer starts again before the sound does, so the sound starts as soon as it would have
    // on a device that never stopped.
    resumeDevice();
    alSourceStop(source);
    alSourceRewind(source);
    alSourcePlay(source);
}

bool AudioOutput::isPlaying(SoundId id) const
{
    const auto found = m_voices.find(id);
    if (found == m_voices.end())
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int AudioOutput::playedFrames(SoundId id) const
{
    const auto found = m_voices.find(id);
    if (found == m_voices.end())
        return 0;
    ALint offset = 0;
    alGetSourcei(found->second.source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

bool AudioOutput::pauseWhenSilent()
{
    if (!isOpen() || m_devicePaused)
        return true;
    for (const auto& [id, voice] : m_voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return false;
    }
    // Without the extension the device mixes silence on: that costs time, never a sound.
    if (m_pauseDevice != nullptr && m_resumeDevice != nullptr) {
        m_pauseDevice(m_device);
        m_devicePaused = true;
    }
    return true;
}

void AudioOutput::resumeDevice()
{
    if (m_devicePaused) {
        m_resumeDevice(m_device);
        m_devicePaused = false;
    }
}

void AudioOutput::close()
{
    finishOpening();
    for (const auto& [id, voice] : m_voices)
        release(voice);
    m_voices.clear();
    if (m_context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device != nullptr) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    m_pauseDevice = nullptr;
    m_resumeDevice = nullptr;
    m_devicePaused = false;
    m_open = false;
}

void AudioOutput::release(Voice voice)
{
    if (voice.source != 0) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    if (voice.buffer != 0)
        alDeleteBuffers(1, &voice.buffer);
}

} // namespace keldra
