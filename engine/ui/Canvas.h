#pragma once
// The root of an interface: it covers the screen and scales its elements from a reference
// resolution. `match` blends between following the width (0) and the height (1) of the screen;
// `followShorterSide` instead follows the screen's shorter side in either orientation, so that a
// landscape layout keeps its buttons' size in a portrait window, where following the height
// would blow them up.
// A modal canvas (a dialog) takes all input while it shows: pointers and keys reach only the
// buttons inside it; a button already held elsewhere still gets its release.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float match = 0.5f;
    bool followShorterSide = false;
    // Canvases with a higher order are drawn, and receive pointers, on top.
    int32_t order = 0;
    bool modal = false;

    static void describe(Fields<Canvas>& f) {
        f.field("referenceResolution", &Canvas::referenceResolution)
            .field("match", &Canvas::match)
            .field("followShorterSide", &Canvas::followShorterSide)
            .field("order", &Canvas::order)
            .field("modal", &Canvas::modal);
    }

    // Screen pixels per reference pixel.
    float scaleFor(Vec2 screenSize) const;
};

// Whether `object` is inside `modal`'s object, or anywhere when there is no modal canvas: where
// the input may reach.
bool insideModal(const SceneObject& object, const Canvas* modal);

}  // namespace engine
