#pragma once
// The click every pressed button makes, set once for the whole interface: while enabled it is
// the world's ButtonPressListener and plays its clip at each press, through the AudioDevice's
// volume and mute like any sound. Buttons held down for their action (press and release
// bindings: the race's steering and throttle) stay quiet, as they are ridden with rather than
// chosen. A world without an AudioDevice (headless tools) gets no click and no warning.
//
// Designer fields: "clip" (an asset path) and "volume" (a share of full loudness, default 1).
// The clip is loaded at the first press, into an AudioSource the component adds to its object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/ButtonPressListener.h"

namespace engine {

class AudioDevice;
class AudioSource;

class ButtonClickSound : public Component, public ButtonPressListener {
public:
    std::string clip;
    float volume = 1.0f;

    static void describe(Fields<ButtonClickSound>& f) {
        f.field("clip", &ButtonClickSound::clip).field("volume", &ButtonClickSound::volume);
    }

    void buttonPressed(const Button& button) override;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    AudioSource* source(AudioDevice& audio);

    AudioSource* source_ = nullptr;
};

}  // namespace engine
