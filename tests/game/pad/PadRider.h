#pragma once
// A rider that plays a race through a game controller alone: it reads the race the way a
// player's eyes would (where the horse is, where the route goes, what stands ahead) and answers
// only through SDL's virtual pad.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"
#include "tests/support/VirtualPad.h"

namespace testing_support {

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

}  // namespace testing_support
