#pragma once
// Where an interface element sits on the screen, relative to its parent element: anchors as
// fractions of the parent's box, a pivot as a fraction of its own box, and a position and size
// in reference pixels of its canvas (scaled to the real screen by the canvas). With equal
// anchors the element keeps its size and sticks to that point of its parent; with spread
// anchors it stretches with the parent, `size` then adding to (or taking from) the spread.
// This is how one layout serves 16:9 to 20:9 screens; a NarrowLayout on the element places it
// on narrower ones.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

struct ScreenBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// A box of `size` reference pixels (times `scale`) placed in `parent` as ScreenRect describes.
ScreenBox placeBox(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                   const ScreenBox& parent, float scale);

class ScreenRect final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};

    static void describe(Fields<ScreenRect>& f) {
        f.field("anchorMin", &ScreenRect::anchorMin)
            .field("anchorMax", &ScreenRect::anchorMax)
            .field("pivot", &ScreenRect::pivot)
            .field("position", &ScreenRect::position)
            .field("size", &ScreenRect::size);
    }

    // The box inside `parent`, with reference pixels multiplied by `scale`.
    ScreenBox placeIn(const ScreenBox& parent, float scale) const {
        return placeBox(anchorMin, anchorMax, pivot, position, size, parent, scale);
    }
};

// The box of an element inside its parent's box on a screen of `screenSize`: by the
// NarrowLayout that counts there, else by its ScreenRect; without either it takes the parent's.
ScreenBox placeElement(const SceneObject& object, const ScreenBox& parent, float scale,
                       Vec2 screenSize);

// The screen box of an object: placed in its parents' boxes up to the canvas, which covers the
// whole screen.
ScreenBox screenBoxOf(const SceneObject& object, Vec2 screenSize);

}  // namespace engine
