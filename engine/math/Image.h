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
    // Empty in a picture handed to the GPU as it loaded (see PictureUploader) and in one read
    // for its header only, where nothing draws (see PictureRead); size and channels stay. Such
    // a picture loaded fine: a failed load gives no picture at all.
    std::vector<uint8_t> pixels;
    // Smaller copies for drawing it far smaller than itself (a texture on a distant model). A
    // picture only ever drawn at about its own size, such as a full-screen poster, goes without:
    // they would take a third more memory for nothing.
    bool mipmapped = true;

    bool empty() const { return pixels.empty(); }
};

}  // namespace engine
