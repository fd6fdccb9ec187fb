#pragma once
// The jockey, crouched over the withers in short stirrups: torso nearly level, head up, hands
// low on the horse's neck. Hangs from the saddle.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct JockeyRig {
    int jockey = -1;
    int riderView = -1;
    int torso = -1;
    int head = -1;
    int armLeft = -1;
    int armRight = -1;
    int legLeft = -1;
    int legRight = -1;
};

struct JockeyMaterials {
    int silk = -1;  // textured with a silk; torso, sleeves and helmet share it
    int skin = -1;
    int breeches = -1;
    int boots = -1;
};

// Adds `RiderSeat` as the saddle's first child, with `RiderView` (where the rider's-eye camera
// hangs) as its only child; then `Jockey` with `Torso` first (carrying `Head` -> `Helmet`,
// `ArmL`, `ArmR`) and `LegL`, `LegR`.
JockeyRig addJockey(GltfModel& model, int saddle, const JockeyMaterials& materials);

}  // namespace assetgen
