#pragma once
// What a downloaded picture becomes: a 24-bit RGB picture (alpha dropped, as the banner's texture
// takes it) decoded by the assets module's decoder, which checks the header's width and height
// against asset_limits before it allocates a pixel. Anything that does not decode is an error,
// never a picture of garbage. Safe for any bytes.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Image.h"

namespace engine {

// Null, with `problem` set, when the bytes are refused.
std::shared_ptr<Image> decodeDownloadedPicture(const unsigned char* bytes, size_t size,
                                               std::string name, std::string& problem);

}  // namespace engine
