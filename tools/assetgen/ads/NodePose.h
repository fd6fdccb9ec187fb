#pragma once
// The local transform of every node of a model, at rest or part way through some of its clips
// (a horse's gallop and its jockey's ride play together), as matrices.

#include <string>
#include <vector>

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct ClipMoment {
    std::string clip;  // by name; a name the model lacks leaves its nodes at rest
    float seconds = 0.0f;
};

std::vector<engine::Mat4> nodeMatrices(const GltfModel& model,
                                       const std::vector<ClipMoment>& moments = {});

}  // namespace assetgen
