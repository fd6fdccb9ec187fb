#pragma once
// Turns the bytes of a PNG or JPEG file into a picture with 3 (RGB) or 4 (RGBA) channels; grey
// pictures are widened. Other formats, broken files and pictures over
// asset_limits::kMaxPictureSide on a side are refused before any pixel is decoded.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Image.h"

namespace engine {

// Null, with `problem` set, when the bytes are refused.
std::shared_ptr<Image> decodePicture(const unsigned char* bytes, size_t size, std::string name,
                                     std::string& problem);

}  // namespace engine
