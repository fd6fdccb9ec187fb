#include "engine/ui/ScreenRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NarrowLayout.h"

namespace engine {

ScreenBox placeBox(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                   const ScreenBox& parent, float scale) {
    const Vec2 parentSize = parent.size();
    const Vec2 spread = (anchorMax - anchorMin) * parentSize;
    const Vec2 boxSize = spread + size * scale;
    // The pivot's reference point moves with the anchors the way the pivot sits between them.
    const Vec2 reference = parent.min + parentSize * glm::mix(anchorMin, anchorMax, pivot);
    const Vec2 low = reference + position * scale - pivot * boxSize;
    return {low, low + boxSize};
}

ScreenBox placeElement(const SceneObject& object, const ScreenBox& parent, float scale,
                       Vec2 screenSize) {
    if (const NarrowLayout* narrow = narrowLayoutFor(object, screenSize)) {
        return narrow->placeIn(parent, scale);
    }
    const ScreenRect* rect = object.find<ScreenRect>();
    return rect ? rect->placeIn(parent, scale) : parent;
}

namespace {

// Every ancestor below `canvas` has `canvas` as its own nearest canvas, so the walk up finds it
// once rather than at each level.
ScreenBox boxUnder(const SceneObject& object, const Canvas& canvas, float scale, Vec2 screenSize) {
    const ScreenBox screen{Vec2(0.0f), screenSize};
    if (&canvas.object() == &object) return screen;
    const ScreenBox parent =
        object.parent() ? boxUnder(*object.parent(), canvas, scale, screenSize) : screen;
    return placeElement(object, parent, scale, screenSize);
}

}  // namespace

ScreenBox screenBoxOf(const SceneObject& object, Vec2 screenSize) {
    const Canvas* canvas = object.findInAncestors<Canvas>();
    if (!canvas) return {Vec2(0.0f), screenSize};
    return boxUnder(object, *canvas, canvas->scaleFor(screenSize), screenSize);
}

}  // namespace engine
