#pragma once
// A level rectangle of ground facing up, its texture tiled every `tile` metres: the yards' sand
// and grass. Corners are (x, z) pairs.

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"
#include "tools/assetgen/geometry/MeshBuilder.h"

namespace assetgen {

void addGroundPatch(MeshBuilder& builder, engine::Vec2 low, engine::Vec2 high, float y, float tile);

// A mesh of one patch.
engine::Mesh flatGround(const char* name, engine::Vec2 low, engine::Vec2 high, float y, float tile);

}  // namespace assetgen
