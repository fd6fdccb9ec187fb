#include "tools/assetgen/texture/PngEncoder.h"

// Debian's libstb already holds the implementation, so only the declarations are included.
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, int channels,
                               std::span<const uint8_t> pixels) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

}  // namespace assetgen
