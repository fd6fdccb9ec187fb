#pragma once
// What a ray cast through the physics world found.

#include "engine/math/Math.h"

namespace engine {

class Collider;

// Whether a ray cast stops at trigger colliders.
enum class TriggerHits { Ignore, Include };

struct RayHit {
    Vec3 point{0.0f};              // world space
    Vec3 normal{0.0f};             // unit length, world space, facing the ray
    float distance = 0.0f;         // metres from the ray's origin
    Collider* collider = nullptr;  // never null in a returned hit
};

}  // namespace engine
