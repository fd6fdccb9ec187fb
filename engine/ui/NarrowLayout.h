#pragma once
// Where an interface element sits on screens narrower than `belowAspect` (width ÷ height): the
// same anchors, pivot, position and size as a ScreenRect, taking the place of the element's
// ScreenRect there. One scene thus lays a screen out for wide landscape and, with an element or
// two moved, for 4:3, square and portrait windows, switching as a window is resized. Of several on
// one element the one with the smallest `belowAspect` that the screen is narrower than counts; a
// disabled one does not.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class NarrowLayout final : public Component {
public:
    float belowAspect = 1.0f;
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};

    static void describe(Fields<NarrowLayout>& f) {
        f.field("belowAspect", &NarrowLayout::belowAspect)
            .field("anchorMin", &NarrowLayout::anchorMin)
            .field("anchorMax", &NarrowLayout::anchorMax)
            .field("pivot", &NarrowLayout::pivot)
            .field("position", &NarrowLayout::position)
            .field("size", &NarrowLayout::size);
    }

    ScreenBox placeIn(const ScreenBox& parent, float scale) const {
        return placeBox(anchorMin, anchorMax, pivot, position, size, parent, scale);
    }
};

// The element's NarrowLayout that counts on a screen of that size, or null.
const NarrowLayout* narrowLayoutFor(const SceneObject& object, Vec2 screenSize);

}  // namespace engine
