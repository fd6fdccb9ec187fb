#pragma once
// models/tree0.glb .. tree2.glb: three trees for the infield and the yard, each a `Trunk` node
// with a `Crown` child (so a crown can sway): 0 a fir (stacked cones, about 8 m), 1 a broad
// leafy tree (clustered lumps, about 7 m), 2 a poplar (tall and narrow, about 11 m).

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr int kTreeKinds = 3;

GltfModel buildTreeModel(int kind);  // kind in [0, kTreeKinds)

}  // namespace assetgen
