#pragma once
// Level ground facing up, its texture tiled every `tile` metres: the yards' sand, the grass under
// the track and the yard, and the tiling materials they wear. Corners are (x, z) pairs.

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"
#include "tools/assetgen/geometry/MeshBuilder.h"
#include "tools/assetgen/gltf/GltfModel.h"
#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

void addGroundPatch(MeshBuilder& builder, engine::Vec2 low, engine::Vec2 high, float y, float tile);

// A grid of cells x cells patches over [-half.x, half.x] x [-half.y, half.y] at height y, rather
// than one quad, so that per-vertex effects (fog, lighting) have points to work with.
engine::Mesh groundGrid(const char* name, engine::Vec2 half, int cells, float y, float tile);

// A rough, non-metallic material of a repeating texture (grass, dirt, sand).
int addTiledMaterial(GltfModel& model, const char* name, const char* textureName,
                     const Canvas& texture);

// A mesh of one patch.
engine::Mesh flatGround(const char* name, engine::Vec2 low, engine::Vec2 high, float y, float tile);

}  // namespace assetgen
