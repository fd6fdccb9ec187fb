#pragma once
// The race horse's animation controller on a horse made in code: clips that hold its one body
// node still, among them a "Jump" clip of the length asked for, which is how long the horse's
// jumps last. A length of 0 leaves the jump clip out. Needs a world with the platform over the
// generated assets (the controller description).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/ModelClips.h"
#include "engine/core/World.h"

namespace testing_support {

inline void giveJumpClip(engine::World& world, engine::SceneObject& horse, float jumpSeconds) {
    world.createObject("Body", &horse);
    const auto still = [](std::string name, float length) {
        engine::AnimationChannel body;
        body.target = "Body";
        body.position.times = {0.0f, length};
        body.position.values = {engine::Vec3(0.0f), engine::Vec3(0.0f)};
        return std::make_shared<const engine::AnimationClip>(
            std::move(name), std::vector<engine::AnimationChannel>{body});
    };
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    for (const char* name : {"Idle0", "Idle1", "Idle2", "Gallop"}) clips.push_back(still(name, 1));
    if (jumpSeconds > 0.0f) clips.push_back(still("Jump", jumpSeconds));
    horse.add<engine::ModelClips>(std::move(clips));
    horse.add<engine::AnimationController>("anim/horse.controller.json");
}

// Frames after the one that starts a jump: the horse is still in the air after `stillUp` and
// back with its agent after `landed`. The jump routine's three steps are at least a frame apart;
// with a clip they span its length.
struct JumpFrames {
    int stillUp;
    int landed;
};
inline JumpFrames jumpFrames(float jumpSeconds, float frame) {
    const int clip = static_cast<int>(std::lround(jumpSeconds / frame));
    return {std::max(1, clip - 2), std::max(2, clip + 2)};
}

// Names the cases of a table of jump-clip lengths.
inline std::string jumpClipCase(const testing::TestParamInfo<float>& clip) {
    return clip.param > 0.0f ? "Long" : "None";
}

}  // namespace testing_support
