#pragma once
// models/fence.glb: a 4 m white post-and-rail segment along X, centred on the origin, posts at
// both ends, rails on the +Z side. Segments placed every 4 m share their end posts.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr float kFenceSegmentLength = 4.0f;

GltfModel buildFenceModel();

}  // namespace assetgen
