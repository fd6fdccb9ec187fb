#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldBox worldBox(const Vec3& localLowest, const Vec3& localHighest, const Mat4& localToWorld) {
    // The centre moves with the matrix; the half-extent grows by the absolute matrix, which
    // boxes the moved corners exactly without visiting all eight.
    const Vec3 centre = 0.5f * (localLowest + localHighest);
    const Vec3 half = 0.5f * (localHighest - localLowest);
    const Vec3 movedCentre = Vec3(localToWorld * Vec4(centre, 1.0f));
    Vec3 movedHalf{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            movedHalf[row] += std::abs(localToWorld[column][row]) * half[column];
        }
    }
    return {movedCentre - movedHalf, movedCentre + movedHalf};
}

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& plane : planes_) {
        const float length = glm::length(Vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

namespace {

// How far the box's corner furthest along the plane's normal lies inside it.
float reach(const Vec4& plane, const WorldBox& box) {
    const Vec3 far{plane.x >= 0.0f ? box.highest.x : box.lowest.x,
                   plane.y >= 0.0f ? box.highest.y : box.lowest.y,
                   plane.z >= 0.0f ? box.highest.z : box.lowest.z};
    return glm::dot(Vec3(plane), far) + plane.w;
}

}  // namespace

bool Frustum::mayContain(const WorldBox& box) const {
    for (const Vec4& plane : planes_) {
        if (reach(plane, box) < 0.0f) return false;
    }
    return true;
}

bool Frustum::mayMeet(const WorldBox& box, const Vec3& offset) const {
    // The swept volume is the hull of the box and its moved copy; along a plane's normal it
    // reaches as far as the further of the two.
    for (const Vec4& plane : planes_) {
        const float start = reach(plane, box);
        if (std::max(start, start + glm::dot(Vec3(plane), offset)) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
