#include "engine/render/detail/TextureCache.h"

#include <array>

#include "engine/core/Log.h"

namespace engine::render_detail {

TextureCache::TextureCache(const GlApi& gl, Log& log) : gl_(gl), log_(log) {
    Image white;
    white.width = 1;
    white.height = 1;
    white.channels = 4;
    white.pixels = {255, 255, 255, 255};
    white_ = upload(white);
}

TextureCache::~TextureCache() {
    textures_.releaseAll([this](GLuint& id) {
        if (id) gl_.DeleteTextures(1, &id);
    });
    gl_.DeleteTextures(1, &white_);
}

GLuint TextureCache::texture(const std::shared_ptr<const Image>& picture) {
    if (!picture) return white_;
    const GLuint id = textures_.find(picture, [this](const Image& image) { return upload(image); });
    return id ? id : white_;
}

void TextureCache::sweep() {
    textures_.sweep([this](GLuint& id) {
        if (id) gl_.DeleteTextures(1, &id);
    });
}

GLuint TextureCache::upload(const Image& picture) {
    const bool shaped = picture.width > 0 && picture.height > 0 &&
                        (picture.channels == 3 || picture.channels == 4) &&
                        picture.pixels.size() == static_cast<size_t>(picture.width) *
                                                     static_cast<size_t>(picture.height) *
                                                     static_cast<size_t>(picture.channels);
    if (!shaped) {
        log_.error("the picture '" + picture.name +
                   "' is drawn plain: its size, channels and pixels do not fit together");
        return 0;
    }
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    gl_.BindTexture(GL_TEXTURE_2D, id);
    // Rows go up top row first, so picture coordinate v = 0 is the picture's top row, as both
    // glTF and the interface expect.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = picture.channels == 4;
    gl_.TexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, picture.width, picture.height, 0,
                   rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace engine::render_detail
