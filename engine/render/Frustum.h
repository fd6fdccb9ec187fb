#pragma once
// What a view can see, for culling: the six planes of a view-projection's clip volume, tested
// against boxes in world space.

#include <array>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct WorldBox {
    Vec3 lowest{0.0f};
    Vec3 highest{0.0f};
};

// The world box around a local box carried by `localToWorld` (its 8 corners moved and boxed).
WorldBox worldBox(const Vec3& localLowest, const Vec3& localHighest, const Mat4& localToWorld);

class Frustum {
public:
    // The clip volume of `viewProjection` (world to clip space, GL's depth range).
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (a conservative test: a box near a
    // corner may pass while unseen).
    bool mayContain(const WorldBox& box) const;
    // The same for everything the box passes on its way to its copy moved by `offset` (where a
    // caster's shadow may fall), as conservative.
    bool mayMeet(const WorldBox& box, const Vec3& offset) const;

private:
    // a·x + b·y + c·z + d >= 0 inside; (a, b, c) is a unit vector.
    std::array<Vec4, 6> planes_;
};

}  // namespace engine
