#pragma once
// The decoders behind decodePicture, one per format, and the size check they share. Each reads
// the picture's header, refuses what is over the limits, and only then allocates the pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/PictureDecoder.h"
#include "engine/math/Image.h"

namespace engine {

// False, with `problem` set, when a picture of this size (`bytes` once decoded) is refused.
bool pictureFits(uint64_t width, uint64_t height, uint64_t bytes, std::string& problem);

// Both return null with `problem` set; the picture's name is left to the caller. A picture read
// for its header only stops before its pixels would be allocated.
std::shared_ptr<Image> decodePng(const unsigned char* bytes, size_t size, PictureRead read,
                                 std::string& problem);
std::shared_ptr<Image> decodeJpeg(const unsigned char* bytes, size_t size, PictureRead read,
                                  std::string& problem);

}  // namespace engine
