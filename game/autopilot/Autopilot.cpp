/*
 * Turns the state of the race into finger events, one decision per frame. takeUpRace looks up the
 * services, buttons and a finely divided route; after that onFrame picks the first case that
 * applies: wait while the buttons are covered, carry on a swipe, start a jump, or steer and
 * throttle. Steering and throttle act through hold, which keeps the record of pressed buttons in
 * held_. That record must match the fingers on the screen, so buttons are let go through
 * releaseAll before a swipe or a wait.
 */
#include "game/autopilot/Autopilot.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiSystem.h"
#include "game/race/CheckpointsController.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"

namespace game {

namespace {
// In the order of ButtonId, which indexes this table, buttons_ and held_ alike; a new button has
// to go into the same place in both.
constexpr const char* kButtonPaths[] = {"Canvas/Controls/Left", "Canvas/Controls/Right",
                                        "Canvas/Controls/Faster", "Canvas/Controls/Slower"};
constexpr const char* kPlaceholderClosePath = "Ads/AdCanvas/CloseButton";
constexpr int kCloseFinger = 9;         // clear of the swipe's finger 0 and the buttons' 1 to 4
constexpr float kLookAhead = 14.0f;     // metres along the route
constexpr float kSteerDeadZone = 3.0f;  // degrees
constexpr float kJumpFrom = 4.5f;       // metres before an obstacle
constexpr float kJumpTo = 8.0f;
constexpr float kRouteStep = 2.0f;

// Brings an angle into -180 up to but not including 180, so that a turn takes the short way round.
// 350 becomes fmod(530, 360) - 180 = -10; for -190 fmod gives -10, which is raised to 350 and ends
// as 170.
float wrapSigned(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// Degrees from the +z axis towards +x, with the height ignored: (1, 0, 0) gives 90.
float yawOf(const engine::Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}
}  // namespace

void addAutopilot(engine::World& world) {
    engine::SceneObject& seat = world.createObject("Autopilot");
    seat.add<Autopilot>();
    world.keep(seat);
}

bool Autopilot::takeUpRace() {
    input_ = world().service<engine::InputState>();
    fingers_ = world().service<engine::PointerFeed>();
    ui_ = world().service<engine::UiSystem>();
    race_ = world().findComponent<RaceController>();
    if (!input_ || !fingers_ || !race_) return false;
    obstacles_ = race_->obstaclesRandomizer;
    route_.clear();
    held_ = {};
    // Held buttons are forgotten along with the old route: a flag left true would make hold skip
    // the first press in the new race.
    swipe_ = {};
    for (int b = 0; b < ButtonCount; ++b) {
        buttons_[b] = world().findObject(kButtonPaths[b]);
        if (b == Faster && buttons_[b]) faster_ = buttons_[b]->find<engine::Button>();
    }
    const auto& points = race_->RacePoints;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec3 from = points[i]->position();
        // The modulo joins the last point to the first, which closes the route into a loop.
        const engine::Vec3 to = points[(i + 1) % points.size()]->position();
        // A leg of 7 m gets 3 steps, at 0, 1/3 and 2/3 of its length; its end is added as the
        // start of the next leg. At least one step keeps points that lie together from dividing by
        // zero.
        const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / kRouteStep));
        for (int s = 0; s < steps; ++s) {
            route_.push_back(glm::mix(from, to, static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    return true;
}

void Autopilot::hold(ButtonId button, bool down) {
    // steer and throttle call this every frame they run, so a finger event goes out just when the
    // wanted state changes.
    if (held_[button] == down) return;
    held_[button] = down;
    const int finger = button + 1;  // finger 0 is kept for swipes
    if (down) {
        fingers_->pointerDown(finger, centreOf(button));
    } else {
        fingers_->pointerUp(finger, centreOf(button));
    }
}

engine::Vec2 Autopilot::centreOf(ButtonId button) const {
    const engine::SceneObject* object = buttons_[button];
    return object ? engine::screenBoxOf(*object, input_->screenSize()).center()
                  : engine::Vec2(0.0f);
}

void Autopilot::releaseAll() {
    for (int b = 0; b < ButtonCount; ++b) hold(static_cast<ButtonId>(b), false);
}

engine::Vec3 Autopilot::aimPoint() const {
    const engine::Vec3 position = race_->playerMover()->transform().position();
    size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < route_.size(); ++i) {
        const float d = glm::distance(route_[i], position);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // 14 m at 2 m a step is 7 entries past the nearest one. The modulo carries the aim over the
    // end of the loop and needs a route that is not empty, which onFrame checks first.
    const auto ahead = static_cast<size_t>(kLookAhead / kRouteStep);
    return route_[(nearest + ahead) % route_.size()];
}

void Autopilot::steer() {
    const engine::Transform& horse = race_->playerMover()->transform();
    const engine::Vec3 toAim = aimPoint() - horse.position();
    // A positive error means the aim lies to the right. With the horse at 350 degrees and the aim
    // at 10, the raw -340 wraps to 20 and Right is held; within 3 degrees either way both buttons
    // are let go.
    const float error = wrapSigned(yawOf(toAim) - horse.eulerAngles().y);
    hold(Right, error > kSteerDeadZone);
    hold(Left, error < -kSteerDeadZone);
}

void Autopilot::throttle() {
    PlayerMover& mover = *race_->playerMover();
    const CheckpointsController* checkpoints = race_->checkpointsController;
    // Entry 0 is read as the player's laps. With maxCountLap 3, two ended laps make this the last
    // one.
    const bool lastLap = checkpoints && !checkpoints->countOfEndedLaps.empty() &&
                         checkpoints->countOfEndedLaps[0] >= checkpoints->maxCountLap - 1;
    const float staminaShare = mover.GetCurrentStamina() / mover.maxStamina;
    // Below 80 % of top speed riding restores stamina; the last lap spends what is left.
    const float target = mover.maxSpeed * (lastLap && staminaShare > 0.15f ? 1.0f : 0.78f);
    hold(Faster, mover.GetCurrentSpeed() < target);
    hold(Slower, false);
}

bool Autopilot::obstacleAhead() const {
    if (!obstacles_) return false;
    const engine::Transform& horse = race_->playerMover()->transform();
    for (const engine::SceneObject* obstacle : obstacles_->obstacles) {
        if (!obstacle->activeInHierarchy()) continue;
        const engine::Vec3 offset = obstacle->transform().position() - horse.position();
        // Splits the offset into the part along the horse's heading and what remains across it. An
        // obstacle 6 m ahead and 2 m aside calls for a jump; at 3 m ahead it is already too close.
        const float ahead = glm::dot(offset, horse.forward());
        const float aside = glm::length(offset - horse.forward() * ahead);
        if (ahead > kJumpFrom && ahead < kJumpTo && aside < 13.0f) return true;
    }
    return false;
}

bool Autopilot::raceButtonsReachable() const {
    // Faster stands for all four buttons: if the topmost button at its centre is another one or
    // none, the race screen counts as covered.
    return !ui_ || ui_->buttonAt(centreOf(Faster)) == faster_;
}

void Autopilot::tapPlaceholderClose() {
    engine::SceneObject* close = world().findObject(kPlaceholderClosePath);
    // Leaves closeFingerDown_ as it is, so that onFrame can still lift a finger whose button has
    // gone.
    if (!close || !close->activeInHierarchy()) return;
    const engine::Vec2 at = engine::screenBoxOf(*close, input_->screenSize()).center();
    if (closeFingerDown_) {
        fingers_->pointerUp(kCloseFinger, at);
    } else {
        fingers_->pointerDown(kCloseFinger, at);
    }
    closeFingerDown_ = !closeFingerDown_;
}

void Autopilot::onFrame() {
    if (!race_ && !takeUpRace()) return;
    if (!race_->playerMover() || route_.empty() || race_->raceEnded()) return;
    // A swipe under way is not broken off by a cover; it is fed to its end first.
    if (!swipe_.active() && !raceButtonsReachable()) {
        // A press that the cover swallowed would never be pressed again: let go and wait.
        releaseAll();
        if (closesPlaceholderAds) tapPlaceholderClose();
        return;
    }
    if (closeFingerDown_) {  // the cover went away under the finger
        fingers_->pointerUp(kCloseFinger, engine::Vec2(0.0f));
        closeFingerDown_ = false;
    }
    const double now = world().clock().unscaledTime();
    if (swipe_.active()) {
        swipe_.feed(*fingers_, now);
        return;
    }
    PlayerMover& mover = *race_->playerMover();
    if (!mover.jumping() && mover.GetCurrentSpeed() > 2.0f && obstacleAhead()) {
        // One finger only, or the swipe does not count: let go of the buttons first.
        releaseAll();
        swipe_.start(engine::SwipeFeeder::jumpSwipe(input_->screenSize()));
        swipe_.feed(*fingers_, now);
        return;
    }
    steer();
    throttle();
}

}  // namespace game
