#include "engine/assets/PictureDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/assets/AssetLimits.h"

namespace engine {

namespace {
bool isPng(const unsigned char* bytes, size_t size) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}
bool isJpeg(const unsigned char* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}
}  // namespace

std::shared_ptr<Image> decodePicture(const unsigned char* bytes, size_t size, std::string name,
                                     std::string& problem) {
    // stb_image reads many more formats; only the two that assets use are let through to it.
    if (!bytes || !(isPng(bytes, size) || isJpeg(bytes, size))) {
        problem = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        problem = "the picture file is too large";
        return nullptr;
    }
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        problem = std::string("not a readable picture (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > asset_limits::kMaxPictureSide ||
        height > asset_limits::kMaxPictureSide) {
        problem = "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                  "; at most " + std::to_string(asset_limits::kMaxPictureSide) +
                  " on a side is allowed";
        return nullptr;
    }
    const int wanted = channels == 2 || channels == 4 ? 4 : 3;
    int decodedWidth = 0;
    int decodedHeight = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes, length, &decodedWidth, &decodedHeight, &channels, wanted);
    if (!pixels) {
        problem = std::string("the picture is damaged (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->name = std::move(name);
    image->width = decodedWidth;
    image->height = decodedHeight;
    image->channels = wanted;
    const size_t count = static_cast<size_t>(decodedWidth) * static_cast<size_t>(decodedHeight) *
                         static_cast<size_t>(wanted);
    image->pixels.assign(pixels, pixels + count);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
