/*
 * Checks pictures, uploads them to GL and hands out their texture ids. texture() asks the
 * SharedCache, which calls upload() on a miss; upload() makes the texture and uploadLevels() fills
 * it. A picture that fails the check is cached as 0, so its error is logged once rather than at
 * each draw, and texture() answers with white_ instead. GL must be usable from the constructor to
 * the destructor, since both call it.
 */
#include "engine/render/detail/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/detail/MipChain.h"

namespace engine::render_detail {

namespace {

// The default stands for four channels, as upload() has turned away other counts.
TextureCache::PixelLayout layoutOf(int channels) {
    switch (channels) {
        case 1:
            return {GL_R8, GL_RED};
        case 3:
            return {GL_RGB8, GL_RGB};
        default:
            return {GL_RGBA8, GL_RGBA};
    }
}

#ifdef __EMSCRIPTEN__
// WebGL 2 has no texture swizzle: coverage goes up as white pixels with it as their alpha.
Image whiteWithAlpha(const Image& coverage) {
    Image picture = coverage;
    picture.channels = 4;
    picture.pixels.assign(coverage.pixels.size() * 4, 255);
    // Byte i becomes the alpha of pixel i: coverage byte 2 goes to index 11, and the other bytes
    // stay 255.
    for (size_t i = 0; i < coverage.pixels.size(); ++i)
        picture.pixels[i * 4 + 3] = coverage.pixels[i];
    return picture;
}
#endif

}  // namespace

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
    // white_ is not in the cache, so releaseAll() does not reach it.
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
    // The pixels must fill the size exactly, without padding: 3 x 2 in RGB is 18 bytes. Such a row
    // has 9 bytes, which GL's default alignment of 4 would read as 12, hence the alignment of 1
    // below. Widening before multiplying keeps big sizes from overflowing int.
    const bool shaped = picture.width > 0 && picture.height > 0 &&
                        (picture.channels == 1 || picture.channels == 3 || picture.channels == 4) &&
                        picture.pixels.size() == static_cast<size_t>(picture.width) *
                                                     static_cast<size_t>(picture.height) *
                                                     static_cast<size_t>(picture.channels);
    if (!shaped) {
        log_.error("the picture '" + picture.name +
                   "' is drawn plain: its size, channels and pixels do not fit together");
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // Goes only one call deeper, as the converted picture has four channels.
    if (picture.channels == 1) return upload(whiteWithAlpha(picture));
#endif
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    gl_.BindTexture(GL_TEXTURE_2D, id);
    // Rows go up top row first, so picture coordinate v = 0 is the picture's top row, as both
    // glTF and the interface expect.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const PixelLayout layout = layoutOf(picture.channels);
    uploadLevels(picture, layout);
    if (picture.channels == 1) {
        // Coverage reads as white with that alpha, so text shares the shaders of pictures.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void TextureCache::uploadLevels(const Image& picture, const PixelLayout& layout) {
    const auto send = [&](GLint index, const Image& level) {
        gl_.TexImage2D(GL_TEXTURE_2D, index, layout.stored, level.width, level.height, 0,
                       layout.given, GL_UNSIGNED_BYTE, level.pixels.data());
    };
    send(0, picture);
    if (!picture.mipmapped) {
        // Complete with its one level, also under the samplers' mipmap filtering.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return;
    }
    // Level 0 is already the whole chain here; the loop would send one more.
    if (picture.width == 1 && picture.height == 1) return;
    Image level = halfSize(picture);
    // Ends only when halfSize() has brought both sides to 1. GL takes the chain as complete only
    // if each side halves rounding down, but not below 1: 5 x 3, 2 x 1, 1 x 1.
    for (GLint index = 1;; ++index) {
        send(index, level);
        if (level.width == 1 && level.height == 1) return;
        level = halfSize(level);
    }
}

}  // namespace engine::render_detail
