#pragma once
// models/track.glb: `Ground` (a large grass plane under everything, 5 cm below the running
// surface), `Track` (the oval's running surface at height 0), `BorderInner` and `BorderOuter`
// (low solid rails along both edges, usable as mesh colliders), each with a child `Wall` (from the
// rail's face on the track, kWallThickness outwards and up to kWallHeight, for an invisible
// collider: no jump clears it) and `FinishLine` (a white strip across the track at lap distance
// 0). See OvalLayout.h for the layout.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr float kGroundDepth = 0.05f;
inline constexpr float kBorderHeight = 0.9f;
inline constexpr float kBorderThickness = 0.2f;
// A jumping horse rises about 1.5 m with its body up to 1.8 m above its hooves: a wall to 4 m
// stops any jump over the rail.
inline constexpr float kWallHeight = 4.0f;
inline constexpr float kWallThickness = 1.5f;

GltfModel buildTrackModel();

}  // namespace assetgen
