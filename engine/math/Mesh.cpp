/*
 * Finds a mesh's bounding box, widening it from the first position so that the origin is not drawn
 * in.
 */
#include "engine/math/Mesh.h"

namespace engine {

void Mesh::bounds(Vec3& lowest, Vec3& highest) const {
    lowest = highest = positions.empty() ? Vec3(0.0f) : positions.front();
    for (const Vec3& p : positions) {
        lowest = glm::min(lowest, p);
        highest = glm::max(highest, p);
    }
}

}  // namespace engine
