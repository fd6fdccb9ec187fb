#pragma once
// glTF files are right-handed with +X on the asset's left; the game is left-handed with +X
// right. Mirroring X converts one into the other, and an asset that faces +Z keeps facing +Z.

#include "engine/math/Math.h"

namespace engine {

inline Vec3 mirroredPoint(const Vec3& p) {
    return {-p.x, p.y, p.z};
}

// The same turn seen in the mirror: the axis mirrored, the sense reversed.
inline Quat mirroredRotation(const Quat& q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}

}  // namespace engine
