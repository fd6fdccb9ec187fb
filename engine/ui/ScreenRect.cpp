#include "engine/ui/ScreenRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

ScreenBox ScreenRect::placeIn(const ScreenBox& parent, float scale) const {
    const Vec2 parentSize = parent.size();
    const Vec2 spread = (anchorMax - anchorMin) * parentSize;
    const Vec2 boxSize = spread + size * scale;
    // The pivot's reference point moves with the anchors the way the pivot sits between them.
    const Vec2 reference = parent.min + parentSize * glm::mix(anchorMin, anchorMax, pivot);
    const Vec2 low = reference + position * scale - pivot * boxSize;
    return {low, low + boxSize};
}

ScreenBox screenBoxOf(const SceneObject& object, Vec2 screenSize) {
    const ScreenBox screen{Vec2(0.0f), screenSize};
    const Canvas* canvas = object.findInAncestors<Canvas>();
    if (!canvas || &canvas->object() == &object) return screen;
    const ScreenBox parent = object.parent() ? screenBoxOf(*object.parent(), screenSize) : screen;
    const ScreenRect* rect = object.find<ScreenRect>();
    return rect ? rect->placeIn(parent, canvas->scaleFor(screenSize)) : parent;
}

}  // namespace engine
