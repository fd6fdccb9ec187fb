#pragma once
// Plain colours for materials. Artists pick colours in sRGB; glTF's baseColorFactor is linear.

#include "engine/math/Math.h"

namespace assetgen {

engine::Color linearColor(float r, float g, float b);  // from sRGB, 0..1

}  // namespace assetgen
