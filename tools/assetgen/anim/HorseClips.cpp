#include "tools/assetgen/anim/HorseClips.h"

#include <cmath>

#include "tools/assetgen/anim/Easing.h"
#include "tools/assetgen/anim/HorsePose.h"

namespace assetgen {

namespace {

using gallop::BackLeft;
using gallop::BackRight;
using gallop::FrontLeft;
using gallop::FrontRight;

float sinPi(float t) {
    return static_cast<float>(std::sin(glm::pi<double>() * static_cast<double>(t)));
}

// One leg through a stride: planted, it sweeps from reaching forward to pushing back; lifted, it
// folds and swings forward again, unfolding to reach for the ground.
LegPose gallopLeg(float phase, bool hind) {
    const float reach = hind ? 26.0f : 32.0f;
    const float push = hind ? 34.0f : 28.0f;
    const float fold = hind ? 70.0f : 100.0f;
    const float planted = hind ? 10.0f : 4.0f;
    constexpr float stance = gallop::kStanceFraction;
    if (phase < stance) {
        const float q = phase / stance;
        return {-reach + (reach + push) * q, planted + 8.0f * sinPi(q)};
    }
    const float q = (phase - stance) / (1.0f - stance);
    // The fold peaks early in the swing, so the hoof clears the ground before the leg reaches.
    return {push - (push + reach) * smoothStep(q), planted + fold * sinPi(std::pow(q, 0.8f))};
}

HorsePose gallopPose(float stride) {
    HorsePose p;
    p.lift = 0.04f * wave(stride, 0.87f);         // highest with every hoof off the ground
    p.pitch = 3.0f * wave(stride, 0.15f);         // nose up as the hind legs drive
    p.neck = -10.0f + 7.0f * wave(stride, 0.0f);  // the head nods down as the forelegs land
    p.head = 6.0f - 3.0f * wave(stride, 0.0f);
    p.tailLift = 30.0f + 5.0f * wave(stride, 0.6f);
    p.tailSwish = 3.0f * wave(stride, 0.25f);
    for (int leg = 0; leg < gallop::kLegCount; ++leg) {
        const bool hind = leg == BackLeft || leg == BackRight;
        p.legs[leg] = gallopLeg(cycle(stride - gallop::kLanding[leg]), hind);
    }
    return p;
}

// Standing still: the right hind leg resting, the tail low.
HorsePose standing() {
    HorsePose p;
    p.tailLift = 2.0f;
    p.legs[BackRight] = {-3.0f, 12.0f};
    return p;
}

HorsePose breathing(float t, float seconds) {
    HorsePose p = standing();
    const float u = t / seconds;
    p.lift = 0.006f * wave(u, 0.25f);
    p.neck = 1.5f * wave(u, 0.5f);
    p.head = -1.0f * wave(u, 0.5f);
    p.tailSwish = 2.0f * wave(u, 0.1f);
    return p;
}

HorsePose grazing(float t) {
    HorsePose down = standing();
    // The neck drops well below level and the head turns back up to point the muzzle at the grass.
    down.neck = -85.0f;
    down.head = 50.0f;
    down.pitch = -4.0f;
    down.lift = -0.03f;
    down.legs[FrontLeft] = {-12.0f, 4.0f};
    HorsePose p =
        keyed<HorsePose>({{0.0f, standing()}, {1.1f, down}, {3.3f, down}, {4.5f, standing()}}, t);
    if (t > 1.1f && t < 3.3f) {
        // Nibbling: small quick nods of the head while it is down.
        p.head += 4.0f * sinPi((t - 1.1f) * 6.0f) * sinPi((t - 1.1f) / 2.2f);
    }
    return p;
}

HorsePose swishAndStamp(float t) {
    auto tail = [](float swish) {
        HorsePose p = standing();
        p.tailSwish = swish;
        p.tailLift = 8.0f;
        return p;
    };
    HorsePose p = keyed<HorsePose>({{0.0f, standing()},
                                    {0.35f, tail(28.0f)},
                                    {0.7f, tail(-22.0f)},
                                    {1.05f, tail(18.0f)},
                                    {1.45f, standing()}},
                                   t);
    auto hoof = [](float swing, float bend) { return LegPose{swing, bend}; };
    const LegPose stamp = keyed<LegPose>({{1.2f, hoof(0, 0)},
                                          {1.45f, hoof(-15, 55)},
                                          {1.6f, hoof(0, 5)},
                                          {1.75f, hoof(-5, 30)},
                                          {1.95f, hoof(0, 0)}},
                                         t);
    p.legs[FrontRight] = stamp;
    p.neck += 4.0f * sinPi(glm::clamp((t - 1.2f) / 0.8f, 0.0f, 1.0f));
    return p;
}

HorsePose jumpPose(float t) {
    auto pose = [](float lift, float pitch, float neck, float head, float tail, LegPose fl,
                   LegPose fr, LegPose bl, LegPose br) {
        HorsePose p;
        p.lift = lift;
        p.pitch = pitch;
        p.neck = neck;
        p.head = head;
        p.tailLift = tail;
        p.legs[FrontLeft] = fl;
        p.legs[FrontRight] = fr;
        p.legs[BackLeft] = bl;
        p.legs[BackRight] = br;
        return p;
    };
    const HorsePose stride = gallopPose(0.0f);
    const float s = kJumpSeconds;
    return keyed<HorsePose>(
        {{0.0f, stride},
         // Gather: hind legs come under, the forehand rises.
         {0.18f * s, pose(-0.05f, 8, 2, 4, 25, {-35, 60}, {-30, 50}, {-25, 30}, {-20, 25})},
         // Take off: forelegs tucked tight, hind legs drive.
         {0.32f * s, pose(0.0f, 18, -4, 0, 30, {-70, 120}, {-65, 115}, {35, 5}, {30, 8})},
         // Over the top: level, everything folded, the neck stretched forward.
         {0.50f * s, pose(0.02f, 2, -18, 10, 45, {-60, 125}, {-58, 120}, {-5, 75}, {-8, 70})},
         // Coming down: nose down, forelegs reaching for the ground, hind legs trailing.
         {0.70f * s, pose(0.0f, -14, 4, -5, 35, {-25, 10}, {-15, 20}, {25, 60}, {20, 55})},
         // Land on the forelegs, hind legs swing under.
         {0.85f * s, pose(-0.04f, -8, -2, 4, 30, {5, 5}, {-10, 15}, {0, 40}, {-5, 35})},
         {s, stride}},
        t);
}

}  // namespace

std::vector<GltfClip> horseClips(const GltfModel& model, const HorseRig& rig, int saddle) {
    const HorsePoser poser(model, rig, saddle);
    const ClipRecorder recorder(model, poser.nodes());
    auto posed = [&poser](auto shape) {
        return [&poser, shape](float t, std::vector<NodeTransform>& transforms) {
            poser.apply(shape(t), transforms);
        };
    };
    constexpr float kIdle0Seconds = 3.0f;
    return {
        recorder.record("Idle0", kIdle0Seconds, true,
                        posed([](float t) { return breathing(t, kIdle0Seconds); })),
        recorder.record("Idle1", 4.5f, true, posed(grazing)),
        recorder.record("Idle2", 2.6f, true, posed(swishAndStamp)),
        recorder.record("Gallop", gallop::kStrideSeconds, true,
                        posed([](float t) { return gallopPose(t / gallop::kStrideSeconds); }),
                        40.0f),
        recorder.record("Jump", kJumpSeconds, false, posed(jumpPose)),
    };
}

}  // namespace assetgen
