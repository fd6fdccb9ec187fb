#pragma once
// Rides the player's horse the way a person does, through nothing but the race screen: it holds
// the four race buttons with fingers on the screen (pointer events at the buttons' places) and
// jumps with an upward swipe. It keeps to the route points, rides just below the speed that
// drains stamina until the last lap, and swipes before an obstacle that stands in its way.
// Only the race runner adds it; the game never does.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class InputState;
}  // namespace engine

namespace game {
class ObstaclesRandomizer;
class PlayerMover;
class RaceController;
}  // namespace game

namespace tools {

class Autopilot : public engine::Component {
protected:
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    enum ButtonId { Left, Right, Faster, Slower, ButtonCount };

    void hold(ButtonId button, bool down);
    void releaseAll();
    void steer();
    void throttle();
    bool obstacleAhead() const;
    engine::Vec3 aimPoint() const;
    void continueSwipe();

    engine::InputState* input_ = nullptr;
    game::RaceController* race_ = nullptr;
    game::ObstaclesRandomizer* obstacles_ = nullptr;
    std::vector<engine::Vec3> route_;  // the route points, finely subdivided
    std::array<engine::Vec2, ButtonCount> buttonCentres_{};
    std::array<bool, ButtonCount> held_{};
    int swipeStep_ = 0;  // 0: none; 1: finger down; 2: moved up
};

}  // namespace tools
