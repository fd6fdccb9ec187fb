/*
 * Decodes a JPEG into RGB pixels with TurboJPEG. The header is read first, so that the colour
 * space and size are checked before any pixel memory is taken. A refusal gives null with the
 * reason in problem.
 */
#include <turbojpeg.h>

#include <algorithm>

#include "engine/assets/PictureFormats.h"

namespace engine {

namespace {

struct HandleFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleFree>;

std::nullptr_t damaged(tjhandle handle, std::string& problem) {
    // The text belongs to the handle, so it is copied here while the caller's handle is still
    // open.
    problem = std::string("the picture is damaged (") + tjGetErrorStr2(handle) + ")";
    return nullptr;
}

}  // namespace

std::shared_ptr<Image> decodeJpeg(const unsigned char* bytes, size_t size, PictureRead read,
                                  std::string& problem) {
    const Handle handle(tjInitDecompress());
    if (!handle) {
        problem = "there is not enough memory to decode the picture";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling,
                            &colourSpace) != 0) {
        return damaged(handle.get(), problem);
    }
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) {
        problem = "the picture is a CMYK JPEG; only colour and grey JPEGs are read";
        return nullptr;
    }
    constexpr int kChannels = 3;
    // A negative size becomes 0 instead of wrapping round to a huge unsigned value. Two 31-bit
    // sizes times 3 still fit in 64 bits, so pictureFits gets the true byte count: 640 by 480
    // gives 921600.
    const auto columns = static_cast<uint64_t>(std::max(width, 0));
    const auto rows = static_cast<uint64_t>(std::max(height, 0));
    const uint64_t pixelBytes = columns * rows * kChannels;
    if (!pictureFits(columns, rows, pixelBytes, problem)) return nullptr;

    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->channels = kChannels;
    // The caller gets the size and channel count, with pixels left empty.
    if (read == PictureRead::HeaderOnly) return image;
    image->pixels.resize(static_cast<size_t>(pixelBytes));
    // A warning (a cut-off file, bad data in a scan) refuses the picture rather than showing the
    // grey that libjpeg fills in; a progressive file may not spend unbounded time in its scans.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // The 0 is the pitch: rows lie packed at width * 3 bytes, which matches the buffer's size.
    // Grey files are expanded to RGB as well.
    if (tjDecompress2(handle.get(), bytes, size, image->pixels.data(), width, 0, height, TJPF_RGB,
                      flags) != 0) {
        return damaged(handle.get(), problem);
    }
    return image;
}

}  // namespace engine
