/*
 * Turns a canvas's CSS size into a drawing size in device pixels within a fixed budget.
 */
#include "engine/app/CanvasResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasPixels canvasResolution(double cssWidth, double cssHeight, double pixelRatio) {
    // Written as a negation so that NaN falls back to 1 too.
    if (!(pixelRatio > 0.0) || !std::isfinite(pixelRatio)) pixelRatio = 1.0;
    double width = std::max(0.0, cssWidth) * pixelRatio;
    double height = std::max(0.0, cssHeight) * pixelRatio;
    if (width * height > kMaxCanvasPixels) {
        // The root shares the cut between both sides: 4000 x 2600 is four times the limit, so each
        // side halves to 2000 x 1300.
        const double shrink = std::sqrt(kMaxCanvasPixels / (width * height));
        width *= shrink;
        height *= shrink;
    }
    const auto whole = [](double pixels) {
        return static_cast<int>(std::clamp(std::floor(pixels), 1.0, 65536.0));
    };
    return {whole(width), whole(height)};
}

}  // namespace engine
