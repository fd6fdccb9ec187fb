#pragma once
// models/paddock.glb: the grounds of the menu's stable yard, in the menu scene's world (the model
// stands at the origin; +Z is the yard's front). `Ground`: grass under everything, 5 cm down;
// `Yard`: sand in front of and behind the barns, which stand along z = 0; `Fence`: post-and-rail
// down both sides of the yard and across its front, with a gate gap in the middle; `Gallop`: a
// small oval of dirt behind the yard (straights along X, centred on z = kGallopCentreZ) for
// horses on a navigation mesh; `Rails`: white rails along both edges of the gallop.

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

inline constexpr float kGallopCentreZ = -46.0f;
inline constexpr float kGallopStraight = 44.0f;  // each straight, on the centre line
inline constexpr float kGallopRadius = 16.0f;    // the bends, on the centre line
inline constexpr float kGallopWidth = 7.0f;

GltfModel buildPaddockModel();

}  // namespace assetgen
