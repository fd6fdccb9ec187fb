#include "tools/assetgen/geometry/Limb.h"

#include <cmath>

#include "tools/assetgen/geometry/Loft.h"

namespace assetgen {

using engine::Vec3;

void addLimb(MeshBuilder& builder, const LimbEnd& from, const LimbEnd& to, int sides,
             const UvMap& uv, Vec3 upHint) {
    const Vec3 forward = to.point - from.point;
    if (glm::dot(forward, forward) < 1e-12f) return;
    const Vec3 direction = glm::normalize(forward);
    // A hint along the limb gives no plane for the ring: fall back to one square to it.
    if (std::abs(glm::dot(direction, glm::normalize(upHint))) > 0.999f) {
        upHint = std::abs(direction.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    }
    const LoftSection sections[] = {sectionFacing(from.point, direction, upHint, from.radius),
                                    sectionFacing(to.point, direction, upHint, to.radius)};
    LoftOptions options;
    options.capStart = true;
    options.capEnd = true;
    options.uv = uv;
    addLoft(builder, circleRing(sides), sections, options);
}

}  // namespace assetgen
