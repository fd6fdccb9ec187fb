#pragma once
// Rides the player's horse the way a person does, through nothing but the race screen: it holds
// the four race buttons with fingers on the screen (pointer events at the buttons' places) and
// jumps with an upward swipe. It keeps to the route points, rides just below the speed that
// drains stamina until the last lap, and swipes before an obstacle that stands in its way.
// Only the race runner and the program's --autopilot switch add it; the game never does. Kept
// across scene loads, it takes up each race that a scene brings.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/input/SwipeFeeder.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class InputState;
class PointerFeed;
class UiSystem;
class World;
}  // namespace engine

namespace game {

class ObstaclesRandomizer;
class PlayerMover;
class RaceController;

class Autopilot : public engine::Component {
public:
    // While something covers the race screen (the development build's placeholder ad) the
    // autopilot lets go and waits; with this set it closes the placeholder itself, as a tester
    // would, for the race runner, which nobody watches.
    bool closesPlaceholderAds = false;

protected:
    void onFrame() override;

private:
    enum ButtonId { Left, Right, Faster, Slower, ButtonCount };

    // Finds the race of the scene and learns its route and buttons; false when there is none.
    bool takeUpRace();
    void hold(ButtonId button, bool down);
    void releaseAll();
    void steer();
    void throttle();
    bool obstacleAhead() const;
    // Whether a finger on the race's buttons reaches them now.
    bool raceButtonsReachable() const;
    // One frame the finger goes down on the placeholder's close button, the next it comes up.
    void tapPlaceholderClose();
    engine::Vec3 aimPoint() const;
    engine::Vec2 centreOf(ButtonId button) const;

    engine::InputState* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    // Where its fingers go: straight into the input, or into a window's touch screen.
    engine::PointerFeed* fingers_ = nullptr;
    engine::Weak<RaceController> race_;
    ObstaclesRandomizer* obstacles_ = nullptr;
    std::vector<engine::Vec3> route_;  // the route points, finely subdivided
    // Their centres are read at each press: a window resized mid-race moves them.
    std::array<engine::SceneObject*, ButtonCount> buttons_{};
    std::array<bool, ButtonCount> held_{};
    engine::Button* faster_ = nullptr;
    bool closeFingerDown_ = false;
    engine::SwipeFeeder swipe_;
};

// The program's --autopilot: an autopilot on an object kept across scene loads.
void addAutopilot(engine::World& world);

}  // namespace game
