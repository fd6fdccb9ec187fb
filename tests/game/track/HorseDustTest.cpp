// Dust from a hoof: a burst at each touch of "Ground" while the horse runs faster than 7, for a
// computer horse (its cruising speed) and for the player's (its live speed); none at 7 or below
// and none from touching anything else.

#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleBurst.h"
#include "game/race/HorseDust.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"
#include "tests/game/track/TrackWorld.h"

namespace {

using engine::SceneObject;
using track_test::Vec3;

enum class Rider { Computer, Player };

class Dust : public testing::Test {
protected:
    Dust() {
        track.ground();
        auto& fence = track.object("Fence", {10.0f, 0.5f, 0.0f});
        track.box(fence, {1.0f, 1.0f, 1.0f}, false);
    }

    // A horse standing in the air at (x, 1, 0) with a dust object on a hoof, running at `speed`.
    SceneObject& horse(Rider rider, float speed, float x = 0.0f) {
        SceneObject& made = track.horse("horse", {x, 1.0f, 0.0f});
        if (rider == Rider::Computer) {
            made.add<game::NavMeshMover>().maxSpeed = speed;  // it cruises at its top speed
        } else {
            auto& player = made.add<game::PlayerMover>();
            player.maxSpeed = speed;
            player.maxAcceleration = 100.0f;
            player.x = 1.0f;  // full throttle: the speed sits at the top within a few frames
        }
        SceneObject& hoof = track.object("Dust", {0.0f, -0.5f, 0.0f}, &made);
        track.box(hoof, {0.15f, 0.15f, 0.15f}, true);
        burst = &hoof.add<engine::ParticleBurst>();
        hoof.add<game::HorseDust>();
        track.steps(10);
        return made;
    }

    // Lowers the horse until the hoof sinks into whatever is below it, then lifts it again.
    void stride(SceneObject& horse) {
        const Vec3 at = horse.transform().position();
        horse.transform().setPosition({at.x, 0.52f, at.z});
        track.steps(2);
        horse.transform().setPosition({at.x, 1.0f, at.z});
        track.steps(2);
    }

    track_test::TrackWorld track;
    engine::ParticleBurst* burst = nullptr;
};

TEST_F(Dust, RisesAtEveryGroundTouchOnlyAboveSeven) {
    struct Case {
        Rider rider;
        float speed;
        bool dust;
    };
    const Case cases[] = {{Rider::Computer, 7.0f, false},
                          {Rider::Computer, 7.01f, true},
                          {Rider::Player, 7.0f, false},
                          {Rider::Player, 7.5f, true},
                          {Rider::Player, 3.0f, false}};
    float x = -15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rider == Rider::Computer ? "computer" : "player") + " at " +
                     std::to_string(c.speed));
        SceneObject& running = horse(c.rider, c.speed, x);
        x += 3.0f;
        if (c.rider == Rider::Player) {
            ASSERT_EQ(running.find<game::PlayerMover>()->GetCurrentSpeed(), c.speed);
        }
        stride(running);
        const size_t once = burst->particles().size();
        EXPECT_EQ(once, c.dust ? static_cast<size_t>(burst->count) : 0u);
        stride(running);
        EXPECT_EQ(burst->particles().size(), 2 * once) << "a burst at each touch";
    }
}

TEST_F(Dust, TouchingAnythingButGroundRaisesNone) {
    SceneObject& running = horse(Rider::Computer, 12.0f, 10.0f);  // above the fence
    running.transform().setPosition({10.0f, 1.6f, 0.0f});
    track.steps(2);
    running.transform().setPosition({10.0f, 1.0f, 0.0f});  // the hoof in the fence's top
    track.steps(2);
    EXPECT_FALSE(burst->playing());
    running.transform().setPosition({12.0f, 0.52f, 0.0f});
    track.steps(2);
    EXPECT_TRUE(burst->playing());  // the same horse on the ground
}

}  // namespace
