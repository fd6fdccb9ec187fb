#include <spng.h>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/PictureFormats.h"

namespace engine {

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Ancillary chunks (text, colour profiles) over this are skipped, and this much at most is kept
// of them all; the pixels' IDAT chunks are not counted.
constexpr size_t kMaxChunkBytes = 1u << 20;
constexpr size_t kMaxChunkCache = 4u << 20;

bool damaged(int error, std::string& problem) {
    problem = std::string("the picture is damaged (") + spng_strerror(error) + ")";
    return false;
}

uint32_t bigEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The header, checked against the limits; `format` is what the pixels decode to.
bool readHeader(spng_ctx* context, const unsigned char* bytes, int& format, spng_ihdr& header,
                std::string& problem) {
    const int error = spng_get_ihdr(context, &header);
    if (error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT) {
        // libspng has read the header chunk, which comes first: its size is in bytes 16 to 23.
        if (!pictureFits(bigEndian(bytes + 16), bigEndian(bytes + 20), 0, problem)) return false;
    }
    if (error) return damaged(error, problem);
    spng_trns transparency{};
    // Reads the chunks up to the pixels, so a damaged one is reported here.
    const int transparencyError = spng_get_trns(context, &transparency);
    if (transparencyError && transparencyError != SPNG_ECHUNKAVAIL)
        return damaged(transparencyError, problem);
    const bool alpha = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                       header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       transparencyError == 0;
    format = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    size_t length = 0;
    if (const int sizeError = spng_decoded_image_size(context, format, &length))
        return damaged(sizeError, problem);
    return pictureFits(header.width, header.height, length, problem);
}

}  // namespace

std::shared_ptr<Image> decodePng(const unsigned char* bytes, size_t size, PictureRead read,
                                 std::string& problem) {
    Context context(spng_ctx_new(0));
    if (!context) {
        problem = "there is not enough memory to decode the picture";
        return nullptr;
    }
    spng_set_image_limits(context.get(), asset_limits::kMaxPictureSide,
                          asset_limits::kMaxPictureSide);
    spng_set_chunk_limits(context.get(), kMaxChunkBytes, kMaxChunkCache);
    spng_set_png_buffer(context.get(), bytes, size);
    int format = 0;
    spng_ihdr header{};
    if (!readHeader(context.get(), bytes, format, header, problem)) return nullptr;

    auto image = std::make_shared<Image>();
    image->width = static_cast<int>(header.width);
    image->height = static_cast<int>(header.height);
    image->channels = format == SPNG_FMT_RGBA8 ? 4 : 3;
    if (read == PictureRead::HeaderOnly) return image;
    image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height) *
                         static_cast<size_t>(image->channels));
    // Transparency from a tRNS chunk becomes the alpha channel, as the picture's maker meant.
    const int error = spng_decode_image(context.get(), image->pixels.data(), image->pixels.size(),
                                        format, SPNG_DECODE_TRNS);
    if (error) {
        damaged(error, problem);
        return nullptr;
    }
    return image;
}

}  // namespace engine
