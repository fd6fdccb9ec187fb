#pragma once
// A loft: one 2D ring placed at a series of sections along a path, joined face to face. Horse
// bodies, necks, heads and tails, swept rails and the track's running surface are lofts.
//
// Each section places ring point p at center + side * p.x * scale.x + up * p.y * scale.y. With
// side = up x forward (what sectionFacing gives), a ring that runs counter-clockwise from side
// towards up faces outwards. An open ring (a ribbon) faces the way a counter-clockwise ring would
// at the same points: a ribbon from +side to -side faces up.

#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "tools/assetgen/geometry/MeshBuilder.h"
#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen {

struct LoftSection {
    engine::Vec3 center{0.0f};
    engine::Vec3 side{1.0f, 0.0f, 0.0f};
    engine::Vec3 up{0.0f, 1.0f, 0.0f};
    engine::Vec2 scale{1.0f, 1.0f};
};

// A section whose ring plane is square to `forward`; `upHint` picks the ring's y direction (it
// must not be parallel to `forward`).
LoftSection sectionFacing(engine::Vec3 center, engine::Vec3 forward, engine::Vec3 upHint,
                          engine::Vec2 scale);

struct LoftOptions {
    bool closedRing = true;   // the ring's last point joins its first
    bool closedPath = false;  // the last section joins the first (a ring road, a rail loop)
    bool capStart = false;    // close the first section with a flat face
    bool capEnd = false;      // close the last section
    // Across the ring (u) and along the path (v); tiled maps use distances in metres.
    UvMap uv;
};

void addLoft(MeshBuilder& builder, std::span<const engine::Vec2> ring,
             std::span<const LoftSection> sections, const LoftOptions& options);

// A unit circle of `sides` points, counter-clockwise, the first one at `startDegrees` (-90 puts
// it at the bottom, so a texture's middle column lands on the top).
std::vector<engine::Vec2> circleRing(int sides, float startDegrees = -90.0f);

}  // namespace assetgen
