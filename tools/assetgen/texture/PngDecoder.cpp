/*
 * Decodes PNG bytes through stb_image and copies them into a Canvas, so that stb's buffer is
 * released before returning.
 */
#include "tools/assetgen/texture/PngDecoder.h"

// Debian's libstb already holds the implementation, so only the declarations are included.
#include <stb/stb_image.h>

namespace assetgen {

Canvas decodePng(std::span<const uint8_t> png) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds, which fixes the stride used below;
    // channels receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 3);
    if (pixels == nullptr) return Canvas(1, 1, {1.0f, 0.0f, 1.0f, 1.0f});
    Canvas canvas(width, height, {0.0f, 0.0f, 0.0f, 1.0f});
    canvas.shade(0, 0, width, height, [&](int x, int y, engine::Color) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
        return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    });
    stbi_image_free(pixels);
    return canvas;
}

}  // namespace assetgen
