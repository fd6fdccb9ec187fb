#pragma once
// models/hurdle.glb: a jump about 1 m high and 4 m wide across the running direction (+Z):
// `Post0` (at -X) and `Post1` (at +X) standing on feet, and `Rail0` (lowest) to `Rail2`
// (top), red and white, each a node of its own at the rail's centre so it can be knocked off.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr float kHurdleWidth = 4.0f;
inline constexpr float kHurdleRailHeights[3] = {0.35f, 0.65f, 0.95f};

GltfModel buildHurdleModel();

}  // namespace assetgen
