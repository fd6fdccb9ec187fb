// The click a pressed button makes, heard through a device that renders into memory: at the
// device's volume, not at all while muted, and never from a button held down for its action.

#include <gtest/gtest.h>

#include "engine/app/ButtonClickSound.h"
#include "engine/ui/Button.h"
#include "tests/engine/audio/AudioWorld.h"

namespace {

using testing_support::kToneFrames;
using testing_support::peak;

class ButtonClick : public testing_support::AudioWorld {
protected:
    ButtonClick() { clicks("Clicks"); }
    static constexpr const char* kTone = "sounds/tone.wav";  // its peak is 0.5
    engine::SceneObject& clicks(const char* name) {
        engine::SceneObject& speaker = world.createObject(name);
        speaker.add<engine::ButtonClickSound>().clip = kTone;
        return speaker;
    }
    // The source the clicks play through, made at the first press.
    static const engine::AudioSource* sourceOf(const engine::SceneObject& speaker) {
        return speaker.find<engine::AudioSource>();
    }
    bool clicking(const char* name = "Clicks") const {
        const engine::AudioSource* source = sourceOf(*world.findObject(name));
        return source && source->isPlaying();
    }
    engine::Button& button(bool heldForItsAction) {
        auto& b = world.createObject("Button").add<engine::Button>();
        if (heldForItsAction) b.onPress.emplace_back();
        return b;
    }
    float heard() {
        device.renderSamples(64);  // OpenAL eases a new gain in over a few frames
        return peak(device.renderSamples(kToneFrames / 2));
    }
};

TEST_F(ButtonClick, APressClicksAtThePlayersVolumeAndNotWhileMuted) {
    const struct {
        const char* name;
        bool heldForItsAction;
        float masterVolume;
        bool muted;
        float heardPeak;
    } cases[] = {
        {"a menu button at full volume", false, 1.0f, false, 0.5f},
        {"a menu button at half volume", false, 0.5f, false, 0.25f},
        {"a menu button with the sound off", false, 1.0f, true, 0.0f},
        {"a race control held down", true, 1.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.renderSamples(2 * kToneFrames);  // the last click has played out
        device.setMasterVolume(c.masterVolume);
        device.setMuted(c.muted);
        engine::Button& b = button(c.heldForItsAction);
        b.press(0);
        EXPECT_EQ(clicking(), c.heardPeak > 0.0f);
        EXPECT_NEAR(heard(), c.heardPeak, 0.02f);
        b.release(0, true);
    }
}

// A scene loaded again brings a second copy of the clicking object: the first keeps clicking,
// also after the copy has gone.
TEST_F(ButtonClick, ASecondCopyNeitherClicksTwiceNorSilencesTheFirst) {
    engine::SceneObject& copy = clicks("CopyOfClicks");
    engine::Button& b = button(false);
    b.press(0);
    EXPECT_TRUE(clicking());
    EXPECT_EQ(sourceOf(copy), nullptr);
    b.release(0, true);
    copy.destroy();
    world.runFrame(1.0f / 60.0f);
    device.renderSamples(2 * kToneFrames);
    ASSERT_FALSE(clicking());
    b.press(0);
    EXPECT_TRUE(clicking());
}

}  // namespace
