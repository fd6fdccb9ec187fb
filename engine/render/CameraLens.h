#pragma once
// How a scene object sees the world: the lens of a camera that looks along its object's forward
// (+Z) axis with its up (+Y) axis upward on screen. The renderer looks through the object tagged
// "MainCamera" (with its lens, or the default lens when it carries none), else through the first
// active lens in hierarchy order.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees, within [1, 179]
    float nearPlane = 0.3f;     // metres, > 0
    float farPlane = 1000.0f;   // metres, > nearPlane
    // Degrees the view spans across at least, within [0, 179]: on a screen too narrow for it
    // (a portrait one) the vertical angle widens, so what a landscape screen frames stays in view.
    // 0 keeps the vertical angle on every screen.
    float minAcross = 0.0f;

    // The vertical angle on a screen of this width / height.
    float verticalFor(float aspect) const;
};

class CameraLens : public Component {
public:
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float minAcross = 0.0f;

    static void describe(Fields<CameraLens>& fields) {
        fields.field("fieldOfView", &CameraLens::fieldOfView)
            .field("nearPlane", &CameraLens::nearPlane)
            .field("farPlane", &CameraLens::farPlane)
            .field("minAcross", &CameraLens::minAcross);
    }
    // The lens with out-of-range values brought back into range (a designer's zero near plane
    // would leave no depth precision at all).
    LensSettings settings() const;
};

}  // namespace engine
