// What a source plays, heard through a device that renders into memory: a loop past the clip's
// end, a stop, a one-shot ending, pitch and volume changes on a sound already playing, and the
// global volume.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/audio/AudioWorld.h"

namespace {

using testing_support::kOneSecond;
using testing_support::kToneFrames;
using testing_support::peak;
using testing_support::zeroCrossings;

class Playback : public testing_support::AudioWorld {};

TEST_F(Playback, LoopPlaysPastTheClipsEndUntilStopped) {
    auto& source = sourceWithTone(true);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    device.renderSamples(2 * kToneFrames);
    EXPECT_NEAR(peak(device.renderSamples(kToneFrames)), 0.5f, 0.02f);
    EXPECT_TRUE(source.isPlaying());

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(peak(device.renderSamples(kToneFrames)), 0.0f);
}

TEST_F(Playback, OneShotFallsSilentAfterTheClip) {
    auto& source = sourceWithTone(false);
    source.play();
    const std::vector<float> heard = device.renderSamples(2 * kToneFrames);
    EXPECT_NEAR(peak({heard.begin(), heard.begin() + kToneFrames}), 0.5f, 0.02f);
    EXPECT_EQ(peak({heard.begin() + kToneFrames, heard.end()}), 0.0f);
    EXPECT_FALSE(source.isPlaying());

    source.play();  // plays again from the start
    EXPECT_NEAR(peak(device.renderSamples(kToneFrames)), 0.5f, 0.02f);
}

TEST_F(Playback, PitchChangesTheFrequencyOfASoundAlreadyPlaying) {
    auto& source = sourceWithTone(true);
    source.play();
    struct Step {
        float pitch;
        int crossings;  // in one second: 2 x 441 Hz x pitch
    };
    // A negative pitch, refused by OpenAL, would leave the previous one playing.
    for (const Step step : {Step{1.0f, 882}, Step{2.0f, 1764}, Step{0.5f, 441}, Step{-1.0f, 9}}) {
        source.setPitch(step.pitch);
        EXPECT_NEAR(zeroCrossings(device.renderSamples(kOneSecond)), step.crossings, 4)
            << "at a pitch of " << step.pitch;
    }
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Playback, SourceAndGlobalVolumesMultiplyAtOnce) {
    auto& source = sourceWithTone(true);
    source.play();
    struct Step {
        float sourceVolume;
        float globalVolume;
        float heardPeak;  // the tone's own peak is 0.5
    };
    // Volumes are clamped to [0, 1]: OpenAL itself would amplify past 1.
    for (const Step step :
         {Step{0.5f, 1.0f, 0.25f}, Step{0.5f, 0.0f, 0.0f}, Step{0.5f, 1.0f, 0.25f},
          Step{7.0f, 0.5f, 0.25f}, Step{1.0f, 3.0f, 0.5f}}) {
        source.setVolume(step.sourceVolume);
        device.setVolume(step.globalVolume);
        device.renderSamples(kToneFrames);  // OpenAL eases gain changes in over a few frames
        EXPECT_NEAR(peak(device.renderSamples(kToneFrames)), step.heardPeak, 0.01f)
            << "source " << step.sourceVolume << ", global " << step.globalVolume;
    }
}

// The player's volume and mute (the settings) and the global volume (which an ad sets to 0 and
// back to 1) are kept apart: giving the sound back after an ad keeps the player's choice.
TEST_F(Playback, ThePlayersVolumeAndMuteStayApartFromTheGlobalVolume) {
    auto& source = sourceWithTone(true);
    source.play();
    struct Step {
        float globalVolume;
        float masterVolume;
        bool muted;
        float heardPeak;  // the tone's own peak is 0.5
    };
    for (const Step step : {Step{1.0f, 0.5f, false, 0.25f}, Step{0.0f, 0.5f, false, 0.0f},
                            Step{1.0f, 0.5f, false, 0.25f}, Step{1.0f, 0.5f, true, 0.0f},
                            Step{0.0f, 0.5f, true, 0.0f}, Step{1.0f, 0.5f, false, 0.25f},
                            Step{1.0f, -2.0f, false, 0.0f}, Step{0.5f, 9.0f, false, 0.25f}}) {
        device.setVolume(step.globalVolume);
        device.setMasterVolume(step.masterVolume);
        device.setMuted(step.muted);
        device.renderSamples(kToneFrames);  // OpenAL eases gain changes in over a few frames
        EXPECT_NEAR(peak(device.renderSamples(kToneFrames)), step.heardPeak, 0.01f)
            << "global " << step.globalVolume << ", master " << step.masterVolume
            << (step.muted ? ", muted" : "");
        EXPECT_EQ(device.volume(), std::clamp(step.globalVolume, 0.0f, 1.0f));
    }
}

}  // namespace
