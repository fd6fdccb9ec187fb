#pragma once
// Extrusions: a flat outline pushed straight along Z, with both ends capped. Barn walls with
// their gable, roof slabs, fence rails and gate panels are extrusions, placed with the builder's
// placement.

#include <span>

#include "engine/math/Math.h"
#include "tools/assetgen/geometry/MeshBuilder.h"
#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen {

// `outline` is a simple polygon in the XY plane, counter-clockwise seen from +Z; it need not be
// convex. The shape spans z = nearZ .. farZ (nearZ < farZ).
void addExtrusion(MeshBuilder& builder, std::span<const engine::Vec2> outline, float nearZ,
                  float farZ, const UvMap& uv);

// An axis-aligned box.
void addBox(MeshBuilder& builder, engine::Vec3 center, engine::Vec3 halfSize, const UvMap& uv);

}  // namespace assetgen
