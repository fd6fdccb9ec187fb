#pragma once
// One GL texture per shared picture, made on first use (its mipmaps on the CPU) and deleted
// once nobody holds the picture any more. A null or unusable picture draws as plain white.

#include <memory>

#include "engine/math/Image.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/SharedCache.h"

namespace engine {
class Log;
}

namespace engine::render_detail {

class TextureCache {
public:
    TextureCache(const GlApi& gl, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint texture(const std::shared_ptr<const Image>& picture);
    GLuint white() const { return white_; }
    // Deletes the textures of pictures that are gone.
    void sweep();
    size_t size() const { return textures_.size(); }

    // How a picture's channels are stored and handed to GL.
    struct PixelLayout {
        GLint stored;
        GLenum given;
    };

private:
    GLuint upload(const Image& picture);
    // Every mipmap level, down to 1 x 1.
    void uploadLevels(const Image& picture, const PixelLayout& layout);

    const GlApi& gl_;
    Log& log_;
    GLuint white_ = 0;
    SharedCache<Image, GLuint> textures_;  // 0: unusable, drawn white
};

}  // namespace engine::render_detail
