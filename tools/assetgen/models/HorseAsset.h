#pragma once
// models/horse.glb: the horse, its saddle and jockey, and all their clips. The embedded coat is
// BRANDY (coat1) and the silk stripes (silk0); the game swaps them per horse for the files in
// textures/.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

GltfModel buildHorseModel();

}  // namespace assetgen
