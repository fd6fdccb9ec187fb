#pragma once
// A small racing saddle on a white saddle cloth, with girth and stirrups, sitting on the horse's
// back just behind the withers. The jockey hangs below it.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct SaddleMaterials {
    int cloth = -1;
    int leather = -1;
    int metal = -1;
};

// Adds `Saddle` as a top node (next to `Body`, whose motion clips copy onto it) and returns it.
int addSaddle(GltfModel& model, const SaddleMaterials& materials);

// Where the stirrup irons hang, in the saddle's space: the jockey's feet rest there.
inline constexpr engine::Vec3 kStirrupLeft{0.31f, -0.29f, 0.07f};

}  // namespace assetgen
