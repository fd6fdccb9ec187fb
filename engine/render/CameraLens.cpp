/*
 * Turns a lens's raw fields into settings fit for a projection.
 */
#include "engine/render/CameraLens.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping alone would let NaN through.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

LensSettings CameraLens::settings() const {
    const LensSettings defaults;
    LensSettings result;
    result.fieldOfView = std::clamp(finiteOr(fieldOfView, defaults.fieldOfView), 1.0f, 179.0f);
    result.nearPlane = std::max(finiteOr(nearPlane, defaults.nearPlane), 0.001f);
    // Measured against the corrected near plane: near 0 and far 0 give 0.001 and 0.00101.
    result.farPlane = std::max(finiteOr(farPlane, defaults.farPlane), result.nearPlane * 1.01f);
    return result;
}

}  // namespace engine
