/*
 * Clamps the time share first, so every curve works on a t in [0, 1], then picks the formula by
 * enumerator. The two polynomial in-out curves have helpers of their own because they join two
 * halves at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Both halves give 0.5 at the middle and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
float quadraticInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float cubicInOut(float t) {
    const float rest = 1.0f - t;
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * rest * rest * rest;
}

}  // namespace

float easedProgress(Ease ease, float timeShare) {
    // Written as "1 - x" for the out curves so that a share of exactly 1 gives exactly 1.
    const float t = std::clamp(timeShare, 0.0f, 1.0f);
    const float rest = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadraticIn:
            return t * t;
        case Ease::QuadraticOut:
            return 1.0f - rest * rest;
        case Ease::QuadraticInOut:
            return quadraticInOut(t);
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1.0f - rest * rest * rest;
        case Ease::CubicInOut:
            return cubicInOut(t);
        case Ease::SineInOut:
            return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace engine
