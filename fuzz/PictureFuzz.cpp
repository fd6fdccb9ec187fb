// The picture decoder on any bytes: a picture or a refusal, never more than the limits allow.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/PictureDecoder.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto picture = engine::decodePicture(data, size, "fuzz", problem);
    // A refusal is a good outcome, but only with a reason; the checks below need a picture to
    // read.
    if (!picture) {
        fuzz::check(!problem.empty(), "a refused picture says why");
        return 0;
    }
    const int side = engine::asset_limits::kMaxPictureSide;
    // Both sides are shown to be positive before the casts below, where a negative int would
    // become a huge size_t.
    fuzz::check(picture->width > 0 && picture->height > 0 && picture->width <= side &&
                    picture->height <= side,
                "a decoded picture is within the side limit");
    fuzz::check(picture->channels == 3 || picture->channels == 4, "a picture has 3 or 4 channels");
    // Each factor is cast before multiplying, so the product is not computed in int. A 2 by 3
    // picture with 4 channels must hold exactly 24 elements.
    fuzz::check(picture->pixels.size() == static_cast<size_t>(picture->width) *
                                              static_cast<size_t>(picture->height) *
                                              static_cast<size_t>(picture->channels),
                "a picture holds all its pixels");
    fuzz::check(picture->pixels.size() <= engine::asset_limits::kMaxPictureBytes,
                "a decoded picture is within the byte limit");
    return 0;
}
