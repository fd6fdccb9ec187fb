/*
 * Draws three numbers from the world's random generator and writes them into the look of the
 * MeshShape found on the same object.
 */
#include "game/looks/ColorObject.h"

#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void ColorObject::onBeforeFirstFrame() {
    auto* shape = object().find<engine::MeshShape>();
    if (!shape) {
        world().log().error("ColorObject on '" + object().path() +
                            "': the object has no MeshShape");
        return;
    }
    engine::Random& random = world().random();
    // Separate statements fix the order of the draws, so the same generator state gives the same
    // colour.
    const float red = random.value();
    const float green = random.value();
    const float blue = random.value();
    shape->look.color = {red, green, blue, 1.0f};
}

}  // namespace game
