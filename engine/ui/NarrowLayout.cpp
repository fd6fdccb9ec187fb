/*
 * Chooses which of an object's narrow layouts, if any, applies at a given screen size.
 */
#include "engine/ui/NarrowLayout.h"

#include "engine/core/SceneObject.h"

namespace engine {

const NarrowLayout* narrowLayoutFor(const SceneObject& object, Vec2 screenSize) {
    if (!(screenSize.y > 0.0f)) return nullptr;
    const float aspect = screenSize.x / screenSize.y;
    const NarrowLayout* counting = nullptr;
    for (const auto& component : object.components()) {
        const auto* narrow = componentAs<NarrowLayout>(component.get());
        if (!narrow || !narrow->enabled() || component->destroying()) continue;
        if (aspect >= narrow->belowAspect) continue;
        // On a tie the earlier component stays. With bounds 1.5 and 1.0, an aspect of 0.8 picks
        // 1.0 and 1.2 picks 1.5.
        if (!counting || narrow->belowAspect < counting->belowAspect) counting = narrow;
    }
    return counting;
}

}  // namespace engine
