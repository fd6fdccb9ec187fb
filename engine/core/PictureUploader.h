#pragma once
// Something that keeps its own copy of pictures, to draw from: the renderer, with its GPU
// textures. An asset library given one hands it each picture as the picture loads and then lets
// go of the pixels, which nothing else in a drawn game reads; size and channels stay. On a
// phone that is a copy of every texture less in memory.

#include <memory>

#include "engine/math/Image.h"

namespace engine {

class PictureUploader {
public:
    virtual ~PictureUploader() = default;
    // Copies `picture` now and keeps the copy while the picture lives. False when it cannot
    // (a picture it would draw plain): the pixels are then kept.
    virtual bool upload(const std::shared_ptr<const Image>& picture) = 0;
};

// Hands `picture` to `uploader` (when there is one) and drops the pixels it has copied.
inline void handOverPixels(PictureUploader* uploader, const std::shared_ptr<Image>& picture) {
    if (!uploader || !picture || !uploader->upload(picture)) return;
    picture->pixels.clear();
    picture->pixels.shrink_to_fit();
}

}  // namespace engine
