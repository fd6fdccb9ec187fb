#include "tools/assetgen/anim/JockeyClips.h"

#include <cmath>

#include "tools/assetgen/anim/Easing.h"
#include "tools/assetgen/anim/GallopRhythm.h"
#include "tools/assetgen/anim/HorseClips.h"
#include "tools/assetgen/anim/JockeyPose.h"

namespace assetgen {

namespace {

constexpr float kIdleSeconds = 3.0f;

JockeyPose idle(float t) {
    const float u = t / kIdleSeconds;
    JockeyPose p;
    p.lift = -0.07f + 0.004f * wave(u, 0.25f);
    p.torsoPitch = 28.0f + 1.5f * wave(u, 0.25f);
    p.headPitch = -18.0f;
    p.headTurn = 14.0f * static_cast<float>(std::sin(2.0 * glm::pi<double>() * u));
    p.reach = -20.0f;
    p.legSwing = 8.0f;
    return p;
}

// Standing in the irons, the jockey soaks up the horse's motion: the hips stay nearly level while
// the saddle rises and falls, and the hands follow the nodding neck.
JockeyPose ride(float t) {
    const float stride = t / gallop::kStrideSeconds;
    JockeyPose p;
    p.lift = -0.025f * wave(stride, 0.87f);
    p.forward = 0.015f * wave(stride, 0.5f);
    p.torsoPitch = -2.4f * wave(stride, 0.15f);
    p.headPitch = 2.0f * wave(stride, 0.15f);
    p.reach = -6.0f * wave(stride, 0.0f);
    return p;
}

JockeyPose jump(float t) {
    auto pose = [](float lift, float forward, float torso, float head, float reach, float legs) {
        return JockeyPose{lift, forward, torso, head, 0.0f, reach, legs};
    };
    const float s = kJumpSeconds;
    return keyed<JockeyPose>({{0.0f, ride(0.0f)},
                              {0.18f * s, pose(-0.03f, 0.02f, -6, 6, 8, 0)},
                              // Folding down over the neck, hands sliding forward with it.
                              {0.32f * s, pose(-0.06f, 0.06f, -20, 16, 25, -4)},
                              {0.50f * s, pose(-0.04f, 0.05f, -10, 10, 30, 0)},
                              // Sitting back as the horse drops, feet forward, hands give.
                              {0.70f * s, pose(0.02f, -0.02f, 16, -12, 12, 10)},
                              {0.85f * s, pose(-0.04f, -0.01f, 8, -6, 4, 6)},
                              {s, ride(0.0f)}},
                             t);
}

}  // namespace

std::vector<GltfClip> jockeyClips(const GltfModel& model, const JockeyRig& rig) {
    const JockeyPoser poser(rig);
    const ClipRecorder recorder(model, poser.nodes());
    auto posed = [&poser](auto shape) {
        return [&poser, shape](float t, std::vector<NodeTransform>& transforms) {
            poser.apply(shape(t), transforms);
        };
    };
    return {
        recorder.record("JockeyIdle", kIdleSeconds, true, posed(idle)),
        recorder.record("JockeyRide", gallop::kStrideSeconds, true, posed(ride), 40.0f),
        recorder.record("JockeyJump", kJumpSeconds, false, posed(jump)),
    };
}

}  // namespace assetgen
