#pragma once
// A world with Tweens hooked into its frame, for tween tests.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestScenes.h"

namespace testing_support {

class TweenWorld : public testing::Test {
protected:
    TweenWorld() {
        world.provide(tweens);
        world.addSystem(tweens);
    }

    // Quarter seconds add up exactly in float, so tests can expect exact shares of the way.
    static constexpr float kQuarter = 0.25f;

    engine::ComponentRegistry registry;
    TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::Tweens tweens{world.log()};
};

// The angle between two orientations, in degrees; exact near 0, where an acos of the dot product
// is not.
inline float degreesBetween(const engine::Quat& a, const engine::Quat& b) {
    const engine::Quat turn = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(engine::Vec3(turn.x, turn.y, turn.z));
    return glm::degrees(2.0f * std::atan2(sinHalf, std::abs(turn.w)));
}

}  // namespace testing_support
