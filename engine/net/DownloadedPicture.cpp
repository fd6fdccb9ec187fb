#include "engine/net/DownloadedPicture.h"

#include "engine/assets/PictureDecoder.h"

namespace engine {

namespace {

// In place: each pixel's three colour bytes move down over the alpha of the one before.
void dropAlpha(Image& picture) {
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    for (size_t i = 0; i < count; ++i) {
        for (size_t c = 0; c < 3; ++c) picture.pixels[i * 3 + c] = picture.pixels[i * 4 + c];
    }
    picture.pixels.resize(count * 3);
    picture.pixels.shrink_to_fit();
    picture.channels = 3;
}

}  // namespace

std::shared_ptr<Image> decodeDownloadedPicture(const unsigned char* bytes, size_t size,
                                               std::string name, std::string& problem) {
    std::shared_ptr<Image> picture = decodePicture(bytes, size, std::move(name), problem);
    if (!picture) return nullptr;
    if (picture->channels == 4) dropAlpha(*picture);
    // A banner is drawn at about its own size.
    picture->mipmapped = false;
    return picture;
}

}  // namespace engine
