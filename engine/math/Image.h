#pragma once
// A decoded picture: 8-bit channels, rows from the top, tightly packed.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    // 3 (RGB), 4 (RGBA), or 1: coverage, drawn white with the channel as its alpha (text).
    int channels = 0;
    // Empty in a picture handed to the GPU as it loaded (see PictureUploader); size and
    // channels stay.
    std::vector<uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
};

}  // namespace engine
