/*
 * Picks a decoder by the file's first bytes and holds the size check the decoders share.
 * decodePicture hands the bytes to decodePng or decodeJpeg and names the picture that comes back.
 * A refusal travels as a null picture with its reason in `problem`.
 */
#include "engine/assets/PictureDecoder.h"

#include <cstring>
#include <new>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/PictureFormats.h"

namespace engine {

namespace {

bool isPng(const unsigned char* bytes, size_t size) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first, so memcmp never reads past a buffer shorter than the signature.
    return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool isJpeg(const unsigned char* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

std::string sizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

bool pictureFits(uint64_t width, uint64_t height, uint64_t bytes, std::string& problem) {
    constexpr auto kSide = static_cast<uint64_t>(asset_limits::kMaxPictureSide);
    // A JPEG cut off in its headers reads as a picture of no size.
    if (width == 0 || height == 0) {
        problem = "the picture is damaged (it has no size)";
        return false;
    }
    if (width > kSide || height > kSide) {
        problem = "the picture is " + sizeText(width, height) + "; at most " +
                  std::to_string(kSide) + " on a side is allowed";
        return false;
    }
    // `bytes` may be 0 when a caller knows only the sides; this test then passes. The message
    // rounds down to whole MiB: 5767168 bytes (5.5 MiB) shows as 5.
    if (bytes > asset_limits::kMaxPictureBytes) {
        problem = "the picture is " + sizeText(width, height) + ", " + std::to_string(bytes >> 20) +
                  " MiB decoded; at most " + std::to_string(asset_limits::kMaxPictureBytes >> 20) +
                  " MiB is allowed";
        return false;
    }
    return true;
}

std::shared_ptr<Image> decodePicture(const unsigned char* bytes, size_t size, std::string name,
                                     std::string& problem, PictureRead read) {
    std::shared_ptr<Image> image;
    try {
        if (bytes && isPng(bytes, size)) {
            image = decodePng(bytes, size, read, problem);
        } else if (bytes && isJpeg(bytes, size)) {
            image = decodeJpeg(bytes, size, read, problem);
        } else {
            problem = "not a PNG or JPEG picture";
        }
    } catch (const std::bad_alloc&) {
        problem = "there is not enough memory to decode the picture";
    }
    if (image) image->name = std::move(name);
    return image;
}

}  // namespace engine
