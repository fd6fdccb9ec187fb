#pragma once
// Writes a model as binary glTF 2.0 (.glb): one JSON chunk and one binary chunk holding every
// vertex array, index list, PNG image and clip key. The same model gives the same bytes on every
// run: JSON keys come out sorted, numbers in a locale-free shortest form, nothing carries a time.

#include <cstdint>
#include <vector>

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

std::vector<uint8_t> encodeGlb(const GltfModel& model);

}  // namespace assetgen
