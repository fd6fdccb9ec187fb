#pragma once
// The jockey's clips: `JockeyIdle` (sitting up, looking about; loops), `JockeyRide` (one gallop
// stride, in step with the horse's `Gallop`; loops) and `JockeyJump` (folding forward over the
// fence and sitting back on landing, as long as the horse's `Jump`).

#include <vector>

#include "tools/assetgen/gltf/GltfModel.h"
#include "tools/assetgen/models/JockeyModel.h"

namespace assetgen {

std::vector<GltfClip> jockeyClips(const GltfModel& model, const JockeyRig& rig);

}  // namespace assetgen
