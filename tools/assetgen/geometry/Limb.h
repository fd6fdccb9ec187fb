#pragma once
// Tapered limbs: a capped tube from one point to another whose elliptic cross-section changes
// from one end to the other. Legs, arms, ears, posts and branches are limbs; a cylinder is a limb
// with the same radius at both ends.

#include "engine/math/Math.h"
#include "tools/assetgen/geometry/MeshBuilder.h"
#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen {

struct LimbEnd {
    engine::Vec3 point{0.0f};
    // Half widths in metres: x across the limb's side, y along the limb's up hint.
    engine::Vec2 radius{0.05f, 0.05f};
};

// The ring's y axis points as close to `upHint` as the limb's direction allows; for a vertical
// limb the default hint (+Z) makes radius.y its depth front to back.
void addLimb(MeshBuilder& builder, const LimbEnd& from, const LimbEnd& to, int sides,
             const UvMap& uv, engine::Vec3 upHint = {0.0f, 0.0f, 1.0f});

inline void addCylinder(MeshBuilder& builder, engine::Vec3 from, engine::Vec3 to, float radius,
                        int sides, const UvMap& uv) {
    addLimb(builder, {from, {radius, radius}}, {to, {radius, radius}}, sides, uv);
}

}  // namespace assetgen
