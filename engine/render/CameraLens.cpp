/*
 * Replaces non-finite lens values, clamps them to workable ranges, and widens the vertical angle
 * where a narrow view needs it.
 */
#include "engine/render/CameraLens.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

namespace {
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

LensSettings CameraLens::settings() const {
    const LensSettings defaults;
    LensSettings result;
    result.fieldOfView = std::clamp(finiteOr(fieldOfView, defaults.fieldOfView), 1.0f, 179.0f);
    result.nearPlane = std::max(finiteOr(nearPlane, defaults.nearPlane), 0.001f);
    // Uses the near plane clamped above: near 10 with far 5 gives far 10.1.
    result.farPlane = std::max(finiteOr(farPlane, defaults.farPlane), result.nearPlane * 1.01f);
    result.minAcross = std::clamp(finiteOr(minAcross, 0.0f), 0.0f, 179.0f);
    return result;
}

float LensSettings::verticalFor(float aspect) const {
    // Negated so that NaN also returns here.
    if (!(minAcross > 0.0f) || !(aspect > 0.0f)) return fieldOfView;
    // 90 degrees across at aspect 0.5 needs about 127 vertically.
    const float needed =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(minAcross) * 0.5f) / aspect));
    return std::clamp(std::max(fieldOfView, needed), 1.0f, 179.0f);
}

}  // namespace engine
