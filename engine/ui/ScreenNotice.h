#pragma once
// A short line at the top of the screen for a few seconds of real time (it stays while the game
// is paused, and across scene loads), over every other interface: how the program tells the player
// where it put something. show() makes one on an object of its own, which goes away by itself.

#include <string>

#include "engine/core/Component.h"

namespace engine {

class World;

class ScreenNotice : public Component {
public:
    static constexpr float kSeconds = 5.0f;

    static void show(World& world, std::string text, float seconds = kSeconds);

protected:
    void onFrame() override;

private:
    float left_ = kSeconds;
};

}  // namespace engine
