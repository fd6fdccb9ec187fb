#pragma once
// The scene's sun: parallel light travelling along its object's forward (+Z) axis. The renderer
// uses the first active one; a scene without one gets a default afternoon sun.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class Sunlight : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;  // multiplies the colour; >= 0
    bool castsShadows = true;

    static void describe(Fields<Sunlight>& fields) {
        fields.field("color", &Sunlight::color)
            .field("intensity", &Sunlight::intensity)
            .field("castsShadows", &Sunlight::castsShadows);
    }
};

}  // namespace engine
