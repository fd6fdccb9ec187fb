#pragma once
// A world with a Navigation service and the race track as its walkable ground, for the
// navigation tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/nav/RaceTrack.h"
#include "tests/support/TestScenes.h"

namespace nav_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class NavWorld {
public:
    explicit NavWorld(RaceTrack shape = {.rise = 3.0f}) : track(shape) {
        engine::registerNavigationComponents(registry);
    }

    engine::SceneObject& addTrack(engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.createObject("Track", parent);
        object.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
        object.add<engine::NavSurface>();
        return object;
    }

    // A horse standing on the track, facing along it.
    engine::NavAgent& addHorse(float along, float offsetRight = 0.0f) {
        engine::SceneObject& horse = world.createObject("Horse" + std::to_string(++horses_));
        const engine::Vec3 h = track.heading(along);
        horse.transform().setPosition(track.at(along, offsetRight));
        horse.transform().setEulerAngles({0.0f, glm::degrees(std::atan2(h.x, h.z)), 0.0f});
        return horse.add<engine::NavAgent>();
    }

    // Runs frames until `done` says so or `maxFrames` ran; `check` sees every frame. Stops at
    // the first fatal failure so a broken invariant is reported once, not every frame.
    int runUntil(const std::function<bool()>& done, int maxFrames,
                 const std::function<void()>& check = {}) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return frame;
            world.runFrame(kFrame);
            if (check) check();
            if (testing::Test::HasFatalFailure()) return frame;
        }
        return maxFrames;
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::Navigation navigation{world};
    RaceTrack track;

private:
    int horses_ = 0;
};

}  // namespace nav_testing
