#pragma once
// How the Button on the same object looks while it is held (by a finger, the mouse or a key), in
// place of the slight tint a held button gets otherwise: its picture in `color`, the labels on it
// and below it (its caption) in `textColor`, a frame `outline` reference pixels wide around it in
// `outlineColor`, and all of it grown by `scale` about its centre. Where it takes pointers does
// not change. Meant for buttons held down over a moving 3D view, light or dark, where a tint
// alone is lost.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class HeldLook : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 0.9f};
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outline = 6.0f;
    float scale = 1.1f;

    static void describe(Fields<HeldLook>& f) {
        f.field("color", &HeldLook::color)
            .field("textColor", &HeldLook::textColor)
            .field("outlineColor", &HeldLook::outlineColor)
            .field("outline", &HeldLook::outline)
            .field("scale", &HeldLook::scale);
    }
};

// The look the object shows now, or null: its button looks pressed (Button::looksPressed) and
// takes pointers, and the look is enabled.
const HeldLook* heldLookOf(const SceneObject& object);

}  // namespace engine
