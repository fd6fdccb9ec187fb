#pragma once
// PNG encoding of 8-bit pixels (rows from the top, tightly packed), through stb_image_write. The
// output depends only on the pixels.

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

std::vector<uint8_t> encodePng(int width, int height, int channels,
                               std::span<const uint8_t> pixels);

}  // namespace assetgen
