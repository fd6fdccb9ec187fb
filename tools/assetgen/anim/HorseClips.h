#pragma once
// The horse's clips: `Idle0` (breathing), `Idle1` (head down grazing), `Idle2` (tail swish and a
// stamp), `Gallop` (one stride, loops) and `Jump` (gather, tuck, stretch, land). Idles and the
// gallop loop: their first key equals their last.

#include <vector>

#include "tools/assetgen/gltf/GltfModel.h"
#include "tools/assetgen/models/HorseModel.h"

namespace assetgen {

inline constexpr float kJumpSeconds = 1.1f;

std::vector<GltfClip> horseClips(const GltfModel& model, const HorseRig& rig, int saddle);

}  // namespace assetgen
