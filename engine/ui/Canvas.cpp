/*
 * Works out how many screen pixels a reference pixel takes, and whether an object lies under the
 * modal canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

float Canvas::scaleFor(Vec2 screenSize) const {
    // A side of zero would divide by zero or have no finite logarithm, so the scale stays 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    if (followShorterSide) {
        const float reference = std::min(referenceResolution.x, referenceResolution.y);
        return std::min(screenSize.x, screenSize.y) / reference;
    }
    // Blending in log space keeps the scale fair between a wide and a tall screen.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float blend = glm::clamp(match, 0.0f, 1.0f);
    // With a 1920x1080 reference, a 3840x1080 screen and match 0.5, the logs are 1 and 0: 2^0.5,
    // about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * blend);
}

bool insideModal(const SceneObject& object, const Canvas* modal) {
    if (!modal) return true;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o == &modal->object()) return true;
    }
    return false;
}

}  // namespace engine
