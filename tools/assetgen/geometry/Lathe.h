#pragma once
// A lathe shape: a profile turned around a vertical axis. Tree crowns, trunks, hooves and post
// caps are lathes.

#include <span>

#include "engine/math/Math.h"
#include "tools/assetgen/geometry/MeshBuilder.h"
#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen {

// `profile` holds (radius, height) points from the bottom of the axis, round the outside, to the
// top; a first or last point at radius 0 closes that end. Heights are relative to `base`.
void addLathe(MeshBuilder& builder, std::span<const engine::Vec2> profile, int sides,
              const UvMap& uv, engine::Vec3 base = engine::Vec3(0.0f));

}  // namespace assetgen
