#pragma once
// Mipmap levels made on the CPU. Drivers that rasterise in software build GL's own mipmaps
// with blit shaders, compiled anew for each picture format when the game first starts; a box
// filter here costs a few milliseconds for every picture the race uses.

#include "engine/math/Image.h"

namespace engine::render_detail {

// The next level down: half the size in each direction (never below 1), each texel the mean of
// the up to 2 x 2 texels it covers, channel by channel. An odd last row or column is folded
// into the texels beside it.
Image halfSize(const Image& level);

}  // namespace engine::render_detail
