// SPDX-License-Identifier: MIT
#include "toolkit/qt/AudioOutput.h"

#include "toolkit/Media.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace keldra::test {
namespace {

// Drives the audio output with generated tones and checks which sounds load, how they play,
// restart and stop, and when the device pauses. The fixture opens an output before each test,
// while the lifetime tests make their own because they need one that starts closed. A sound is
// loaded under an id, played by that id and then observed through its playing state and frame
// count. Playback advances in real time, so the tests wait on conditions with a five-second limit.
constexpr SoundId gunfire { 5 };
constexpr SoundId gunHit { 3 };
constexpr int sampleRate = 22050;

// A tone of `seconds` in the given layout, so playback has something to get through.
PcmSound tone(int channels, int bitsPerSample, double seconds)
{
    PcmSound sound { channels, sampleRate, bitsPerSample, {} };
    // The cast drops a partial frame: 0.05 seconds is 1102.5 frames at 22050 per second, so 1102
    // are made.
    const int frames = static_cast<int>(seconds * sampleRate);
    for (int frame = 0; frame < frames; ++frame) {
        // A step of 0.05 radians per frame repeats about every 126 frames, a tone near 175 Hz.
        const double wave = std::sin(frame * 0.05);
        for (int channel = 0; channel < channels; ++channel) {
            if (bitsPerSample == 8) {
                // Eight-bit samples are unsigned with silence at 128, so the wave runs from 28 to
                // 228.
                sound.samples.push_back(static_cast<std::uint8_t>(128 + 100 * wave));
            } else {
                // The value goes through the signed type first, because converting a negative
                // double straight to an unsigned type is undefined. The low byte is then stored
                // first: -20000 becomes 0xB1E0, written as E0, B1.
                const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(20000 * wave));
                sound.samples.push_back(static_cast<std::uint8_t>(sample & 0xFF));
                sound.samples.push_back(static_cast<std::uint8_t>(sample >> 8));
            }
        }
    }
    return sound;
}

// These run on OpenAL Soft's null output (the test command sets ALSOFT_DRIVERS), which plays
// in real time into nothing.
class AudioOutputTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on an
    // open output.
    void SetUp() override { ASSERT_TRUE(audio.open()) << "no OpenAL device, not even the null one"; }

    AudioOutput audio;
};

TEST_F(AudioOutputTest, LoadsEveryLayoutAWaveFileCanHold)
{
    struct Case {
        const char* name;
        int channels;
        int bits;
    };
    const Case cases[]
        = { { "mono 8", 1, 8 }, { "mono 16", 1, 16 }, { "stereo 8", 2, 8 }, { "stereo 16", 2, 16 } };
    // Each layout gets its own id, 0 to 3, so a sound loaded earlier in the loop cannot make a
    // later check pass.
    std::int16_t id = 0;
    for (const Case& layout : cases) {
        SCOPED_TRACE(layout.name);
        const SoundId sound { id++ };
        audio.load(sound, tone(layout.channels, layout.bits, 0.1));
        EXPECT_TRUE(audio.isLoaded(sound));
    }
}

TEST_F(AudioOutputTest, LeavesTheEntryEmptyForWhatItCannotPlay)
{
    struct Case {
        const char* name;
        PcmSound sound;
    };
    // A tone that is playable but for its rate, so the zero rate alone must cause the refusal.
    PcmSound noRate = tone(1, 16, 0.1);
    noRate.sampleRate = 0;
    // The 300 bytes divide evenly in the first two cases, into 100 frames of 3 bytes and 50 frames
    // of 6, so the layout is what gets refused and not a torn frame. In the last case 3 bytes fall
    // short of one 4-byte frame.
    const Case cases[] = {
        { "24 bits", PcmSound { 1, sampleRate, 24, std::vector<std::uint8_t>(300, 0) } },
        { "three channels", PcmSound { 3, sampleRate, 16, std::vector<std::uint8_t>(300, 0) } },
        { "no channels", PcmSound { 0, sampleRate, 16, std::vector<std::uint8_t>(300, 0) } },
        { "no sample rate", noRate },
        { "no samples", PcmSound { 1, sampleRate, 16, {} } },
        { "less than one frame", PcmSound { 2, sampleRate, 16, { 1, 2, 3 } } },
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        audio.load(gunfire, bad.sound);
        EXPECT_FALSE(audio.isLoaded(gunfire));
        // Playing an entry that was refused must do nothing.
        audio.play(gunfire);
        EXPECT_FALSE(audio.isPlaying(gunfire));
    }
}

TEST_F(AudioOutputTest, ATornLastFrameIsDroppedNotTheWholeSound)
{
    PcmSound sound = tone(2, 16, 0.1);
    // The tone's frames take 4 bytes each, so one extra byte is a remainder that belongs to no
    // frame.
    sound.samples.push_back(0);
    audio.load(gunfire, sound);
    EXPECT_TRUE(audio.isLoaded(gunfire));
}

TEST_F(AudioOutputTest, PlayingAgainRestartsFromTheBeginning)
{
    audio.load(gunfire, tone(1, 16, 3.0));
    audio.play(gunfire);
    EXPECT_TRUE(audio.isPlaying(gunfire));
    // Waits until more than 5512 frames have played. That leaves a clear margin for the restarted
    // count to fall below, and the three-second tone is still far from its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.playedFrames(gunfire) > sampleRate / 4; }, 5000));
    const int before = audio.playedFrames(gunfire);
    audio.play(gunfire);
    EXPECT_TRUE(audio.isPlaying(gunfire));
    EXPECT_LT(audio.playedFrames(gunfire), before);
}

TEST_F(AudioOutputTest, DifferentSoundsPlayTogetherAndAnEmptyOnePlaysNothing)
{
    audio.load(gunfire, tone(1, 8, 2.0));
    audio.load(gunHit, tone(2, 16, 2.0));
    audio.play(gunfire);
    audio.play(gunHit);
    // Nothing is loaded under id 12 in this test.
    audio.play(SoundId { 12 });
    EXPECT_TRUE(audio.isPlaying(gunfire));
    EXPECT_TRUE(audio.isPlaying(gunHit));
    EXPECT_FALSE(audio.isPlaying(SoundId { 12 }));
}

TEST_F(AudioOutputTest, ASoundPlaysOnceAndStops)
{
    audio.load(gunfire, tone(1, 16, 0.05));
    audio.play(gunfire);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !audio.isPlaying(gunfire); }, 5000));
}

// The device's mixer would otherwise mix silence for as long as the program waits for the user.
TEST_F(AudioOutputTest, TheDevicePausesOnlyOnceSilentAndTheNextSoundResumesIt)
{
    audio.load(gunfire, tone(1, 16, 0.3));
    audio.load(gunHit, tone(1, 16, 1.0));
    audio.play(gunfire);
    EXPECT_FALSE(audio.pauseWhenSilent()) << "a sound is playing";
    EXPECT_FALSE(audio.isDevicePaused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !audio.isPlaying(gunfire); }, 5000));
    EXPECT_TRUE(audio.pauseWhenSilent());
    EXPECT_TRUE(audio.isDevicePaused());
    EXPECT_TRUE(audio.pauseWhenSilent()) << "pausing again changes nothing";

    // Playing is enough to resume the device; no separate call is made.
    audio.play(gunHit);
    EXPECT_FALSE(audio.isDevicePaused());
    EXPECT_TRUE(audio.isPlaying(gunHit));
    // The frame count has to move on, which shows more than the playing state does: the device is
    // really consuming samples again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return audio.playedFrames(gunHit) > sampleRate / 4; }, 5000))
        << "the resumed device plays the sound";
    // Closing must also clear the paused state.
    audio.close();
    EXPECT_FALSE(audio.isDevicePaused());
}

TEST(AudioOutputLifetimeTest, NothingLoadsBeforeOpeningOrAfterClosing)
{
    AudioOutput audio;
    audio.load(gunfire, tone(1, 16, 0.1));
    EXPECT_FALSE(audio.isLoaded(gunfire));
    ASSERT_TRUE(audio.open());
    // Opening an open output must succeed too, so callers need not check first.
    EXPECT_TRUE(audio.open()) << "opening twice keeps the output";
    audio.load(gunfire, tone(1, 16, 0.1));
    EXPECT_TRUE(audio.isLoaded(gunfire));
    audio.close();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.isLoaded(gunfire));
    audio.play(gunfire);
    audio.load(gunfire, tone(1, 16, 0.1));
    EXPECT_FALSE(audio.isLoaded(gunfire));
    EXPECT_TRUE(audio.open()) << "an output can be opened again";
}

TEST(AudioOutputLifetimeTest, OpeningBegunInTheBackgroundCountsOnlyOnceOpenWaitsForIt)
{
    {
        AudioOutput audio;
        audio.beginOpening();
        // A second request while the first may still be running must be harmless.
        audio.beginOpening();
        EXPECT_FALSE(audio.isOpen());
        audio.load(gunfire, tone(1, 16, 0.1));
        EXPECT_FALSE(audio.isLoaded(gunfire)) << "loaded into a context still being made";
        ASSERT_TRUE(audio.open());
        audio.load(gunfire, tone(1, 16, 0.5));
        audio.play(gunfire);
        EXPECT_TRUE(audio.isPlaying(gunfire));
        audio.close();
        EXPECT_FALSE(audio.isOpen());
        // After a close the background route must work again, with open() once more reporting the
        // result.
        audio.beginOpening();
        EXPECT_TRUE(audio.open()) << "an output can be opened in the background again";
    }
    // Begun and never finished: the output goes with its owner, waiting for the opening first.
    AudioOutput abandoned;
    abandoned.beginOpening();
}

} // namespace
} // namespace keldra::test
