#pragma once
// Turns the bytes of a PNG (libspng) or JPEG (TurboJPEG) file into a picture with 3 (RGB) or 4
// (RGBA) channels: RGBA when a PNG has alpha or a tRNS chunk; grey pictures are widened. Other
// formats (CMYK JPEGs too) and broken files are refused, and so are pictures over
// asset_limits::kMaxPictureSide on a side or kMaxPictureBytes decoded, before their pixels are
// allocated. Safe for bytes from anywhere, the network included.
//
// A world that draws nothing needs a picture's size, not its pixels: read for its header only, a
// picture costs no decompression. The header is checked as for a full decode (a damaged one, or a
// size over the limits, is refused with the same reason); damage further on, in the pixel data,
// goes unnoticed.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Image.h"

namespace engine {

enum class PictureRead {
    Whole,
    // Name, size and channels with no pixels.
    HeaderOnly,
};

// Null, with `problem` set, when the bytes are refused.
std::shared_ptr<Image> decodePicture(const unsigned char* bytes, size_t size, std::string name,
                                     std::string& problem, PictureRead read = PictureRead::Whole);

}  // namespace engine
