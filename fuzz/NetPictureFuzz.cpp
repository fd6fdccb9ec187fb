// A downloaded picture on any bytes: a 24-bit RGB picture within the limits, or a refusal that
// says why; never garbage pixels.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetLimits.h"
#include "engine/net/DownloadedPicture.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto picture = engine::decodeDownloadedPicture(data, size, "fuzz", problem);
    if (!picture) {
        fuzz::check(!problem.empty(), "a refused picture says why");
        return 0;
    }
    const int side = engine::asset_limits::kMaxPictureSide;
    fuzz::check(picture->width > 0 && picture->height > 0 && picture->width <= side &&
                    picture->height <= side,
                "a downloaded picture is within the side limit");
    fuzz::check(picture->channels == 3, "a downloaded picture is RGB");
    fuzz::check(picture->pixels.size() ==
                    static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 3u,
                "a downloaded picture holds all its pixels and no more");
    return 0;
}
