/*
 * Builds a ray-cast layer mask from names looked up in the build settings; a bad name is logged
 * and skipped, and the rest still count.
 */
#include "engine/physics/LayerMask.h"

#include <string>

#include "engine/core/World.h"

namespace engine {

uint32_t layerMask(World& world, std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const std::optional<int> index = world.build().layerIndex(name);
        if (!index) {
            world.log().error("layer mask: there is no layer named '" + std::string(name) + "'");
        } else if (*index < 0 || *index >= 32) {
            world.log().error("layer mask: layer '" + std::string(name) + "' has index " +
                              std::to_string(*index) + "; a mask holds layers 0 to 31 only");
        } else {
            // Indices 0 and 3 give 1 | 8 = 9. The range check above matters because shifting by 32
            // or more is undefined.
            mask |= 1u << static_cast<uint32_t>(*index);
        }
    }
    return mask;
}

}  // namespace engine
