#pragma once
// models/stable.glb: the stable yard. `Barn`: a shed row of eight open stalls facing +Z under a
// lean-to roof, back wall at z = -4.4; `Yard`: sand in front of it and grass round it; `Fence`:
// post-and-rail round the yard with a gap at the front; `Stall0` (at -X) to `Stall7`: empty
// nodes where a horse stands in each stall, on the ground and facing out (+Z).

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr int kStableStalls = 8;
inline constexpr float kStallWidth = 3.6f;

GltfModel buildStableModel();

}  // namespace assetgen
