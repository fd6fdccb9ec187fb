#pragma once
// The look of the air around a scene: the sky's gradient from the horizon up, the light the sky
// gives every surface, and linear fog by distance from the camera. The renderer uses the first
// active one; a scene without one gets a clear day.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class Atmosphere : public Component {
public:
    Color skyTop{0.33f, 0.55f, 0.86f, 1.0f};
    Color skyHorizon{0.74f, 0.85f, 0.95f, 1.0f};
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};  // added to the sun's light on every surface
    Color fogColor{0.74f, 0.85f, 0.95f, 1.0f};
    float fogStart = 120.0f;  // metres from the camera where fog begins
    float fogEnd = 450.0f;    // metres where only fog is seen; fog is off when <= fogStart

    static void describe(Fields<Atmosphere>& fields) {
        fields.field("skyTop", &Atmosphere::skyTop)
            .field("skyHorizon", &Atmosphere::skyHorizon)
            .field("ambient", &Atmosphere::ambient)
            .field("fogColor", &Atmosphere::fogColor)
            .field("fogStart", &Atmosphere::fogStart)
            .field("fogEnd", &Atmosphere::fogEnd);
    }
};

}  // namespace engine
