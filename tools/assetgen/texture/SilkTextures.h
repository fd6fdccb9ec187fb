#pragma once
// Jockey silks, bold patterns in bright colours over the whole texture: 0 stripes, 1 hoops,
// 2 diamonds, 3 quarters, 4 stars, 5 sash. Across the texture runs round the body, down runs
// from the hips to the shoulders, so stripes run along the body and hoops round it.

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

inline constexpr int kSilkCount = 6;
inline constexpr int kSilkSize = 256;

Canvas paintSilk(int index);  // index in [0, kSilkCount)

}  // namespace assetgen
