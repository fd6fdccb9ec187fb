#pragma once
// The horse itself: body, neck and head, four legs with knees and hocks, and tail, as separate
// nodes so clips can move them. About 2.4 m nose to tail, 1.6 m at the withers, standing on the
// ground at the origin and facing +Z; +X is the horse's left.

#include "tools/assetgen/anim/GallopRhythm.h"
#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct HorseRig {
    int body = -1;
    int neck = -1;
    int head = -1;
    int tail = -1;
    int upperLeg[gallop::kLegCount] = {-1, -1, -1, -1};  // by gallop::Leg
    int lowerLeg[gallop::kLegCount] = {-1, -1, -1, -1};
};

struct HorseMaterials {
    int coat = -1;  // textured with a coat (see CoatAtlas.h)
    int hoof = -1;
    int eye = -1;
};

// Adds `Body` as a top node with its children `Neck` -> `Head`, `LegFL`, `LegFR`, `LegBL`,
// `LegBR` (each with `Lower`) and `Tail`.
HorseRig addHorse(GltfModel& model, const HorseMaterials& materials);

}  // namespace assetgen
