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
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
};

}  // namespace engine
