#pragma once
// A post-and-rail fence between two points on the ground: posts at both ends and at most
// `postSpacing` apart, three rails between them. Used by the fence segment and the stable yard.

#include "engine/math/Math.h"
#include "tools/assetgen/geometry/MeshBuilder.h"

namespace assetgen {

inline constexpr float kFenceHeight = 1.2f;

void addFenceRun(MeshBuilder& builder, engine::Vec3 from, engine::Vec3 to, float postSpacing);

// Places later faces so that local +X runs from `from` towards `to` and the origin is `origin`.
engine::Mat4 alongGround(engine::Vec3 origin, engine::Vec3 from, engine::Vec3 to);

}  // namespace assetgen
