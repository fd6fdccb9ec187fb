#include "engine/render/Screenshot.h"

// The writer's functions stay private to this file, so no other library's copy can clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/FileBytes.h"

namespace engine {

std::string writePng(const Image& picture, const std::filesystem::path& file) {
    const size_t expected = static_cast<size_t>(std::max(picture.width, 0)) *
                            static_cast<size_t>(std::max(picture.height, 0)) *
                            static_cast<size_t>(std::max(picture.channels, 0));
    if (picture.width <= 0 || picture.height <= 0 ||
        (picture.channels != 3 && picture.channels != 4) || picture.pixels.size() != expected) {
        return "there is no picture to write";
    }
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Encoded in memory and written here: the library's own file writer ignores a failed write,
    // which on a full disk left a cut picture and reported success.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, picture.channels,
                                picture.pixels.data(), picture.width * picture.channels)) {
        return "cannot encode the picture for '" + file.string() + "'";
    }
    return writeFileBytes(file, png);
}

}  // namespace engine
