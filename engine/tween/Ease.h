#pragma once
// How a tween covers its way over its time: each curve maps the share of the time elapsed, in
// [0, 1], to the share of the way covered, from 0 at the start to 1 at the end, never outside
// [0, 1] (no curve overshoots the target).

namespace engine {

enum class Ease {
    Linear,          // the same speed all the way
    QuadraticIn,     // starts still and speeds up: t²
    QuadraticOut,    // starts fast and slows to a stop: 1 - (1 - t)²; the tween default
    QuadraticInOut,  // speeds up to the middle, then slows down
    CubicIn,         // t³: a slower start than QuadraticIn
    CubicOut,        // 1 - (1 - t)³: a softer stop than QuadraticOut
    CubicInOut,
    SineInOut,  // half a cosine wave: the gentlest start and stop
};

// The share of the way covered once `timeShare` of the time has elapsed (clamped to [0, 1]).
float easedProgress(Ease ease, float timeShare);

}  // namespace engine
