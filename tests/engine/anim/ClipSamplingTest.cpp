// Sampling key tracks between keys: straight lines, held steps, rotations the short way round,
// and clip time that loops or holds at the end.

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"

namespace {

using engine::KeyInterpolation;
using engine::KeyTrack;
using engine::Quat;
using engine::Vec3;

Quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::axes::up);
}

TEST(KeyTracks, PositionsBetweenKeys) {
    const KeyTrack<Vec3> linear{
        {1.0f, 2.0f, 4.0f}, {Vec3(0.0f), Vec3(2, 4, 6), Vec3(2, 0, 6)}, KeyInterpolation::Linear};
    KeyTrack<Vec3> step = linear;
    step.interpolation = KeyInterpolation::Step;
    struct Case {
        const KeyTrack<Vec3>* track;
        float seconds;
        Vec3 expected;
    };
    const Case cases[] = {
        {&linear, 0.0f, Vec3(0.0f)},     // before the first key: the first value
        {&linear, 1.5f, Vec3(1, 2, 3)},  // half way along the first segment
        {&linear, 3.0f, Vec3(2, 2, 6)},  // half way along the second, which is twice as long
        {&linear, 2.0f, Vec3(2, 4, 6)},  // on a key
        {&linear, 9.0f, Vec3(2, 0, 6)},  // after the last key: the last value
        {&step, 1.9f, Vec3(0.0f)},       // a step holds the earlier key
        {&step, 2.0f, Vec3(2, 4, 6)},    // until the next one
        {&step, 3.9f, Vec3(2, 4, 6)},
    };
    for (const Case& c : cases) {
        const Vec3 got = c.track->sample(c.seconds);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f)
            << (c.track == &step ? "step" : "linear") << " at " << c.seconds;
    }
}

TEST(KeyTracks, RotationsTurnTheShortWayRound) {
    struct Case {
        const char* what;
        Quat from;
        Quat to;
        float t;
        Quat expected;
    };
    const Case cases[] = {
        {"plain", yaw(0.0f), yaw(90.0f), 0.5f, yaw(45.0f)},
        {"uneven", yaw(0.0f), yaw(90.0f), 0.25f, yaw(22.5f)},
        // 350 degrees is 10 the other way: half way is 0, not 180.
        {"across zero", yaw(10.0f), yaw(350.0f), 0.5f, yaw(0.0f)},
        // The same orientation written as -q must not send it round the long way.
        {"negated key", yaw(0.0f), -yaw(90.0f), 0.5f, yaw(45.0f)},
        {"small turn", yaw(0.0f), yaw(40.0f), 0.25f, yaw(10.0f)},
        {"nearly equal", yaw(10.0f), yaw(10.02f), 0.5f, yaw(10.01f)},
    };
    for (const Case& c : cases) {
        const KeyTrack<Quat> track{{0.0f, 1.0f}, {c.from, c.to}, KeyInterpolation::Linear};
        const Quat got = track.sample(c.t);
        EXPECT_NEAR(glm::length(got), 1.0f, 1e-5f) << c.what;
        EXPECT_NEAR(std::abs(glm::dot(got, c.expected)), 1.0f, 1e-6f) << c.what;
    }
    const KeyTrack<Quat> step{{0.0f, 1.0f}, {yaw(0.0f), yaw(90.0f)}, KeyInterpolation::Step};
    EXPECT_NEAR(std::abs(glm::dot(step.sample(0.99f), yaw(0.0f))), 1.0f, 1e-6f);
}

TEST(Clips, LengthAndPlayTime) {
    engine::AnimationChannel a;
    a.target = "Body";
    a.position = {{0.0f, 0.5f}, {Vec3(0.0f), Vec3(1.0f)}};
    engine::AnimationChannel b;
    b.target = "Body/Neck";
    b.rotation = {{0.0f, 1.25f}, {yaw(0.0f), yaw(30.0f)}};
    const engine::AnimationClip clip("Walk", {a, b});
    EXPECT_FLOAT_EQ(clip.length(), 1.25f);
    EXPECT_EQ(clip.channel("Body/Neck"), &clip.channels()[1]);
    EXPECT_EQ(clip.channel("Neck"), nullptr);
    EXPECT_FLOAT_EQ(clip.clipTime(1.5f, true), 0.25f);
    EXPECT_FLOAT_EQ(clip.clipTime(1.5f, false), 1.25f);
    EXPECT_FLOAT_EQ(clip.clipTime(-1.0f, true), 0.0f);

    // Sampling touches only what the channel animates.
    engine::NodePose pose;
    pose.scale = Vec3(2.0f);
    b.sampleInto(1.25f, pose);
    EXPECT_EQ(pose.position, Vec3(0.0f));
    EXPECT_EQ(pose.scale, Vec3(2.0f));
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, yaw(30.0f))), 1.0f, 1e-6f);
}

}  // namespace
