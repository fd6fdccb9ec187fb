/*
 * Checks that a picture's sizes and pixel count agree, makes the target folder and hands the rows
 * to stb_image_write, reporting failure as text.
 */
#include "engine/render/Screenshot.h"

// The writer's functions stay private to this file, so no other library's copy can clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace engine {

std::string writePng(const Image& picture, const std::filesystem::path& file) {
    // Negative sizes count as 0, and multiplying as size_t gives more room than int: 4 by 2 with 3
    // channels must hold 24 values.
    const size_t expected = static_cast<size_t>(std::max(picture.width, 0)) *
                            static_cast<size_t>(std::max(picture.height, 0)) *
                            static_cast<size_t>(std::max(picture.channels, 0));
    if (picture.width <= 0 || picture.height <= 0 ||
        (picture.channels != 3 && picture.channels != 4) || picture.pixels.size() != expected) {
        return "there is no picture to write";
    }
    std::error_code error;
    // With an error code a file system failure does not throw; the write below then decides the
    // result.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const int ok = stbi_write_png(file.c_str(), picture.width, picture.height, picture.channels,
                                  picture.pixels.data(), picture.width * picture.channels);
    if (!ok) return "cannot write '" + file.string() + "'";
    return {};
}

}  // namespace engine
