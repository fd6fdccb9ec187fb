// AudioSource as a component: scene files, enabling and disabling, what a scene unload releases,
// sources that cannot play, and devices on a machine without a sound card.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/audio/AudioWorld.h"

namespace {

using testing_support::kOneSecond;
using testing_support::kToneFrames;
using testing_support::peak;
using testing_support::zeroCrossings;

class AudioSources : public testing_support::AudioWorld {};

TEST_F(AudioSources, SceneSourcePlaysOnStartUntilDisabledAndUnloadReleasesEverything) {
    // The tone is quieter and faster than its file, and Crowd names a clip that does not exist, so
    // one scene covers both a source that plays and one that cannot.
    scenes.write("race", R"({"objects": [
      {"name": "Horse", "components": [{"type": "AudioSource", "fields": {
         "clip": "sounds/tone.wav", "loop": true, "playOnStart": true,
         "volume": 0.5, "pitch": 2}}]},
      {"name": "Crowd", "components": [{"type": "AudioSource", "fields": {
         "clip": "sounds/crowd.wav", "playOnStart": true}}]}]})");
    scenes.write("menu", R"({"objects": []})");
    engine::LogCapture log(world.log());
    ASSERT_TRUE(world.loadSceneNow("race"));
    // The missing clip is an error naming it; the rest of the scene plays.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "sound 'sounds/crowd.wav' cannot be loaded"));
    const std::vector<float> heard = device.renderSamples(kOneSecond);
    // Volume 0.5 halves the tone's peak to 0.25. Pitch 2 raises 441 Hz to 882 Hz, and two sign
    // changes in each period make 1764 over the second.
    EXPECT_NEAR(peak(heard), 0.25f, 0.01f);
    EXPECT_NEAR(zeroCrossings(heard), 1764, 4);
    // The looping Horse has the one voice; Crowd, without a clip, takes none.
    EXPECT_EQ(device.voiceCount(), 1u);

    auto* horse = world.findObject("Horse")->find<engine::AudioSource>();
    horse->setEnabled(false);
    // Disabling silences the source from the next samples on, with no tail, and gives its voice
    // back.
    EXPECT_EQ(peak(device.renderSamples(kToneFrames)), 0.0f);
    EXPECT_EQ(device.voiceCount(), 0u);
    horse->setEnabled(true);  // plays on start again
    EXPECT_TRUE(horse->isPlaying());
    // Deactivating the object must stop the sound just as disabling the component did. It is
    // activated again so that a source is playing when the scene is unloaded.
    world.findObject("Horse")->setActive(false);
    EXPECT_FALSE(horse->isPlaying());
    world.findObject("Horse")->setActive(true);

    // Loading the empty scene unloads "race". The clip count falls to 0 because nothing else in
    // the test holds the tone.
    ASSERT_TRUE(world.loadSceneNow("menu"));
    EXPECT_EQ(peak(device.renderSamples(kToneFrames)), 0.0f);
    EXPECT_EQ(device.voiceCount(), 0u);
    EXPECT_EQ(device.clipCount(), 0u);
}

TEST_F(AudioSources, SourceThatCannotPlayIgnoresPlayWithOneWarning) {
    // A second world that is never given a device. Its source still gets a proper clip from the
    // fixture's device, so the missing device is the one reason it cannot play.
    engine::World withoutDevice{scenes.settings(), registry};
    auto& noClip = world.createObject("no clip").add<engine::AudioSource>();
    // This source has a clip and a world with a device, which leaves its being disabled as the
    // reason in the warning.
    auto& disabled = sourceWithTone(true);
    disabled.setEnabled(false);
    auto& noDevice = withoutDevice.createObject("no device").add<engine::AudioSource>();
    noDevice.setClip(device.loadClip("sounds/tone.wav"));
    struct Mute {
        engine::AudioSource& source;
        const char* warning;
    };
    for (const Mute& mute : {Mute{noClip, "'no clip' cannot play: it has no clip"},
                             Mute{disabled, "cannot play: it is not active and enabled"},
                             Mute{noDevice, "cannot play: there is no AudioDevice in the world"}}) {
        // Captures the log of the source's own world, since the source without a device reports to
        // the second world and not to the fixture's.
        engine::LogCapture log(mute.source.world().log());
        // Three attempts with a frame after each must yield a single warning, so a game that calls
        // play() every frame does not flood the log.
        for (int attempt = 0; attempt < 3; ++attempt) {
            mute.source.play();
            mute.source.world().runFrame(1.0f / 60.0f);
        }
        EXPECT_FALSE(mute.source.isPlaying());
        EXPECT_EQ(peak(device.renderSamples(kToneFrames)), 0.0f);
        // Exactly one line, and ASSERT because the next checks read lines()[0].
        ASSERT_EQ(log.lines().size(), 1u) << mute.warning;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(mute.warning), std::string::npos) << log.lines()[0].text;
    }
}

struct OutputCase {
    const char* name;
    engine::AudioOutput output;
};

void PrintTo(const OutputCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioOutputs : public testing::TestWithParam<OutputCase> {};

// On this project's CI machines there is no sound card: Default must fall back to silence.
TEST_P(AudioOutputs, OpenAndPlayWithoutASoundCard) {
    // The AudioWorld fixture is not used here: its device renders to memory, and this test needs
    // the output named by its case.
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    testing_support::writeFile(scenes.folder() / "sounds/tone.wav", testing_support::wavBytes());
    engine::World world(scenes.settings(), registry);
    // Must come before the device, whose notice about falling back is expected in this capture.
    engine::LogCapture log(world.log());
    engine::AudioDevice audio(world.log(), scenes.folder().path(), GetParam().output);
    world.provide(audio);
    world.addSystem(audio);
    audio.setVolume(0.0f);  // keep a machine with speakers quiet
    EXPECT_NE(audio.output(), engine::AudioOutput::Memory);
    // The output differs from the requested one when Default found nothing to open, and then the
    // log has to say so. On a machine with a sound card this check is skipped.
    if (audio.output() != GetParam().output) {
        EXPECT_TRUE(log.contains(engine::LogLevel::Info, "no sound output"));
    }

    auto& source = world.createObject("speaker").add<engine::AudioSource>();
    source.setClip(audio.loadClip("sounds/tone.wav"));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Game time moves a silent device, so the end of the clip can be tested exactly: 3 frames are
    // 0.05 s, before the end, and 6 more make 0.15 s, past it. A real output runs on its own
    // clock, so there the test stops at isPlaying().
    if (audio.output() == engine::AudioOutput::Silent) {
        // A silent device plays the 0.1 s clip through in game time.
        for (int frame = 0; frame < 3; ++frame) world.runFrame(1.0f / 60.0f);
        EXPECT_TRUE(source.isPlaying());
        for (int frame = 0; frame < 6; ++frame) world.runFrame(1.0f / 60.0f);
        EXPECT_FALSE(source.isPlaying());
    }
    // Falling back is reported as Info and is an ordinary outcome; a warning or error in either
    // case fails the test.
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioOutputs,
                         testing::Values(OutputCase{"Default", engine::AudioOutput::Default},
                                         OutputCase{"Silent", engine::AudioOutput::Silent}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
