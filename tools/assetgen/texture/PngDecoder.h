#pragma once
// Reading back a PNG the generator wrote (a model's embedded texture), through stb_image.

#include <cstdint>
#include <span>

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

// The picture as an RGB canvas; a file stb_image cannot read gives a 1 x 1 magenta canvas, so a
// broken texture shows up on the poster instead of stopping the build.
Canvas decodePng(std::span<const uint8_t> png);

}  // namespace assetgen
