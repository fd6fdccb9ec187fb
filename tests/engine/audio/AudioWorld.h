#pragma once
// A world with an AudioDevice that renders into memory, and an assets folder holding a looping
// sine tone, for audio tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestScenes.h"

namespace testing_support {

// Frames of the tone written by wavBytes() by default: 0.0998 s of 441 Hz.
inline constexpr int kToneFrames = 4400;
inline constexpr int kOneSecond = engine::AudioDevice::kRenderRate;

inline float peak(const std::vector<float>& samples) {
    float highest = 0.0f;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    return highest;
}

// Sign changes: twice the frequency over a second of samples.
inline int zeroCrossings(const std::vector<float>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

class AudioWorld : public testing::Test {
protected:
    AudioWorld() {
        engine::registerAudioComponents(registry);
        writeFile(assets() / "sounds/tone.wav", wavBytes());
        world.provide(device);
        world.addSystem(device);
    }

    const std::filesystem::path& assets() const { return scenes.folder().path(); }

    engine::AudioSource& sourceWithTone(bool loop) {
        auto& source = world.createObject("speaker").add<engine::AudioSource>();
        source.setClip(device.loadClip("sounds/tone.wav"));
        source.setLoop(loop);
        return source;
    }

    engine::ComponentRegistry registry;
    // The world copies the build settings: scenes that tests write later are listed up front.
    TestScenes scenes{"race", "menu"};
    engine::World world{scenes.settings(), registry};
    // Made after the world and so destroyed before it: the sources the world destroys last must
    // not need the device any more.
    engine::AudioDevice device{world.log(), assets(), engine::AudioOutput::Memory};
};

}  // namespace testing_support
