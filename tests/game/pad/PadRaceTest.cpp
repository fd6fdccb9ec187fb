// A whole race ridden with a game controller alone, headless: the stick steers, the right
// trigger speeds up, Y jumps, Start pauses and resumes, and at the end B turns the rate prompt
// down and A continues to the menu. The rider reads the race the way a player's eyes would and
// answers only through SDL's virtual pad.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/core/GameClock.h"
#include "engine/core/SceneObject.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/PlayerMover.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/VirtualPad.h"

namespace {

using testing_support::kRaceFrame;
using testing_support::VirtualPad;

// Steers for a point along the route ahead, holds the trigger below 80 % of top speed and
// jumps what stands in the way, all on the pad.
class PadRider {
public:
    PadRider(VirtualPad& pad, game::RaceController& race) : pad_(pad), race_(race) {
        const auto& points = race.RacePoints;
        for (size_t i = 0; i < points.size(); ++i) {
            const engine::Vec3 from = points[i]->position();
            const engine::Vec3 to = points[(i + 1) % points.size()]->position();
            const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / 2.0f));
            for (int s = 0; s < steps; ++s) {
                route_.push_back(
                    glm::mix(from, to, static_cast<float>(s) / static_cast<float>(steps)));
            }
        }
    }

    void ride() {
        game::PlayerMover& mover = *race_.playerMover();
        const engine::Transform& horse = mover.transform();
        const engine::Vec3 toAim = aimPoint(horse.position()) - horse.position();
        float error = glm::degrees(std::atan2(toAim.x, toAim.z)) - horse.eulerAngles().y;
        error = std::remainder(error, 360.0f);
        pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, error > 3.0f ? 1.0f : (error < -3.0f ? -1.0f : 0.0f));
        pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                  mover.GetCurrentSpeed() < mover.maxSpeed * 0.78f ? 1.0f : 0.0f);
        // Y goes down for one frame before an obstacle, then up again.
        const bool jump = !yDown_ && !mover.jumping() && obstacleAhead(horse);
        pad_.button(SDL_CONTROLLER_BUTTON_Y, jump);
        yDown_ = jump;
        if (mover.jumping()) jumped = true;
    }
    void letGo() {
        pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
        pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
        pad_.button(SDL_CONTROLLER_BUTTON_Y, false);
    }

    bool jumped = false;

private:
    engine::Vec3 aimPoint(engine::Vec3 position) const {
        size_t nearest = 0;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < route_.size(); ++i) {
            if (const float d = glm::distance(route_[i], position); d < best) {
                best = d;
                nearest = i;
            }
        }
        return route_[(nearest + 7) % route_.size()];  // 14 m on
    }
    bool obstacleAhead(const engine::Transform& horse) const {
        const game::ObstaclesRandomizer* obstacles = race_.obstaclesRandomizer;
        if (!obstacles) return false;
        for (const engine::SceneObject* obstacle : obstacles->obstacles) {
            if (!obstacle->activeInHierarchy()) continue;
            const engine::Vec3 offset = obstacle->transform().position() - horse.position();
            const float ahead = glm::dot(offset, horse.forward());
            if (ahead > 4.5f && ahead < 8.0f &&
                glm::length(offset - horse.forward() * ahead) < 13.0f)
                return true;
        }
        return false;
    }

    VirtualPad& pad_;
    game::RaceController& race_;
    std::vector<engine::Vec3> route_;
    bool yDown_ = false;
};

class PadRace : public testing_support::RaceScene {
protected:
    PadRace() : RaceScene(false, true) {}
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->runFrame(kRaceFrame);
    }
    // Down one frame, up the next.
    void tap(SDL_GameControllerButton button) {
        pad.button(button, true);
        frames(1);
        pad.button(button, false);
        frames(1);
    }
    bool showing(const char* path) const {
        const engine::SceneObject* object = world->findObject(path);
        return object && object->activeInHierarchy();
    }

    VirtualPad pad;
};

TEST_F(PadRace, ARaceIsRiddenToTheEndWithThePadAlone) {
    game::RaceController& raceShown = start(0, game::RaceType::Race);
    PadRider rider(pad, raceShown);
    bool paused = false;
    const int limit = static_cast<int>(600.0f / kRaceFrame);
    for (int frame = 0; frame < limit && !race->raceEnded(); ++frame) {
        if (frame == static_cast<int>(20.0f / kRaceFrame) && !paused) {
            // Start pauses and resumes, whatever else the pad holds.
            tap(SDL_CONTROLLER_BUTTON_START);
            EXPECT_TRUE(showing("Canvas/PauseMenu"));
            EXPECT_EQ(world->clock().timeScale(), 0.0f);
            tap(SDL_CONTROLLER_BUTTON_START);
            EXPECT_FALSE(showing("Canvas/PauseMenu"));
            EXPECT_EQ(world->clock().timeScale(), 1.0f);
            paused = true;
        }
        rider.ride();
        world->runFrame(kRaceFrame);
    }
    rider.letGo();
    ASSERT_TRUE(race->raceEnded());
    const auto& checkpoints = *race->checkpointsController;
    EXPECT_GE(checkpoints.countOfEndedLaps[0], checkpoints.maxCountLap);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(rider.jumped);
    frames(30);
    EXPECT_TRUE(showing("Canvas/EndRaceMenu"));

    // A race begun with no wins asks for a rating: B is LATER, then A is CONTINUE.
    ASSERT_TRUE(platform->ratePrompt().showing());
    tap(SDL_CONTROLLER_BUTTON_B);
    frames(1);
    EXPECT_FALSE(platform->ratePrompt().showing());
    tap(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 600 && !world->findObject("Menu"); ++i) world->runFrame(kRaceFrame);
    EXPECT_NE(world->findObject("Menu"), nullptr);
}

}  // namespace
