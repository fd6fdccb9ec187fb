#pragma once
// Where each part of a horse takes its colour in a coat texture (256 x 256 pixels). The coat
// painter fills these areas and the horse's meshes map onto them, so every coat fits every horse.

#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen::coat_atlas {

inline constexpr int kSize = 256;

struct Area {
    int x0, y0, x1, y1;  // pixels, [x0, x1) x [y0, y1)
    UvMap uv() const { return UvMap::pixels(x0, y0, x1, y1, kSize); }
};

// Across each area runs round the part (the middle column is the part's top); down runs along
// it, from the back of the body, the base of the neck, the poll, the top of a leg.
inline constexpr Area kBody{0, 0, 128, 128};
inline constexpr Area kNeck{128, 0, 256, 64};
inline constexpr Area kHead{128, 64, 256, 128};  // forehead to muzzle: where a blaze goes
inline constexpr Area kUpperLeg{0, 128, 128, 192};
inline constexpr Area kLowerLeg{0, 192, 128, 256};  // knee or hock to the coronet: socks, points
inline constexpr Area kHair{128, 128, 192, 256};    // mane and tail
inline constexpr Area kMuzzle{192, 128, 256, 256};  // the soft nose and ear tips

}  // namespace assetgen::coat_atlas
