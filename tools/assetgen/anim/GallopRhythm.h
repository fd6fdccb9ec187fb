#pragma once
// The gallop's timing, shared by the horse's and jockey's clips and the hoof sound so that they
// stay in step: one stride of a right-lead gallop, four beats (left hind, right hind, left fore,
// right fore) and then a moment with every hoof off the ground.

namespace assetgen::gallop {

inline constexpr float kStrideSeconds = 0.6f;
// Part of the stride each hoof spends on the ground.
inline constexpr float kStanceFraction = 0.30f;

enum Leg { FrontLeft, FrontRight, BackLeft, BackRight, kLegCount };

// When each hoof lands, as a fraction of the stride, by Leg.
inline constexpr float kLanding[kLegCount] = {0.32f, 0.43f, 0.00f, 0.11f};

}  // namespace assetgen::gallop
