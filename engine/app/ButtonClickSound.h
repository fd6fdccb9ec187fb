#pragma once
// The click every pressed button makes, set once for the whole interface: while enabled it is
// the world's ButtonPressListener and plays the AudioSource on its own object at each press,
// through the AudioDevice's volume and mute like any sound. Buttons held down for their action
// (press and release bindings: the race's steering and throttle) stay quiet, as they are ridden
// with rather than chosen.

#include "engine/core/Component.h"
#include "engine/ui/ButtonPressListener.h"

namespace engine {

class ButtonClickSound : public Component, public ButtonPressListener {
public:
    void buttonPressed(const Button& button) override;

protected:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
