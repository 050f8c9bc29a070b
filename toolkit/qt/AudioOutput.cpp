// SPDX-License-Identifier: MIT
#include "toolkit/qt/AudioOutput.h"

#include "toolkit/Media.h"

#include <array>
#include <optional>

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

} // namespace

bool AudioOutput::open()
{
    if (isOpen())
        return true;
    m_device = alcOpenDevice(nullptr);
    if (m_device == nullptr)
        return false;
    m_context = alcCreateContext(m_device, nullptr);
    if (m_context == nullptr || alcMakeContextCurrent(m_context) != ALC_TRUE) {
        close();
        return false;
    }
    return true;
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

void AudioOutput::close()
{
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
