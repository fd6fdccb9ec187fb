#include "tools/assetgen/models/FenceRun.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/geometry/Extrusion.h"

namespace assetgen {

using engine::Vec3;

engine::Mat4 alongGround(Vec3 origin, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    // A turn of a about +Y takes +X to (cos a, 0, -sin a).
    const float angle = std::atan2(-d.z, d.x);
    return glm::rotate(glm::translate(engine::Mat4(1.0f), origin), angle, Vec3(0.0f, 1.0f, 0.0f));
}

void addFenceRun(MeshBuilder& builder, Vec3 from, Vec3 to, float postSpacing) {
    const float length = glm::length(to - from);
    const int gaps = std::max(1, static_cast<int>(std::ceil(length / postSpacing)));
    builder.setPlacement(alongGround(from, from, to));
    for (int i = 0; i <= gaps; ++i) {
        const float x = length * static_cast<float>(i) / static_cast<float>(gaps);
        addBox(builder, {x, kFenceHeight / 2.0f, 0.0f}, {0.06f, kFenceHeight / 2.0f, 0.06f},
               UvMap{});
        addBox(builder, {x, kFenceHeight + 0.02f, 0.0f}, {0.075f, 0.02f, 0.075f}, UvMap{});  // cap
    }
    // Rails on the side the horses see, overlapping the posts a little at each end.
    for (float height : {0.35f, 0.72f, 1.08f}) {
        addBox(builder, {length / 2.0f, height, 0.085f}, {length / 2.0f + 0.05f, 0.06f, 0.025f},
               UvMap{});
    }
    builder.resetPlacement();
}

}  // namespace assetgen
