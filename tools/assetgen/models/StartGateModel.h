#pragma once
// models/startgate.glb: a starting gate 24 m wide (the track's width) across the running
// direction (+Z), centred on the origin: eight 3 m stalls under a top frame. `Frame` holds the
// structure; `Gate0` (at -X) to `Gate7` are the front doors, each hinged at its stall's -X post
// with its node on the hinge, so turning it about Y swings it open.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr int kStartStalls = 8;
inline constexpr float kStartGateWidth = 24.0f;

GltfModel buildStartGateModel();

}  // namespace assetgen
