/*
 * Turns a profile around a vertical axis and emits one quad for each profile segment and side.
 * Lengths along the profile are summed first, since they supply the V coordinate as both a
 * fraction and a distance.
 */
#include "tools/assetgen/geometry/Lathe.h"

#include <cmath>
#include <vector>

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

void addLathe(MeshBuilder& builder, std::span<const Vec2> profile, int sides, const UvMap& uv,
              Vec3 base) {
    // A surface needs at least one segment and three sides; anything less adds nothing.
    if (profile.size() < 2 || sides < 3) return;
    std::vector<float> along{0.0f};
    for (size_t i = 1; i < profile.size(); ++i) {
        along.push_back(along.back() + glm::length(profile[i] - profile[i - 1]));
    }
    // Keeps the V fractions finite when all profile points coincide.
    const float length = std::max(along.back(), 1e-6f);
    // Turning from +X towards -Z makes a profile that climbs on the outside face outwards.
    auto point = [&](size_t k, int step) {
        const double angle = 2.0 * glm::pi<double>() * step / sides;
        const float r = profile[k].x;
        return base + Vec3(r * static_cast<float>(std::cos(angle)), profile[k].y,
                           -r * static_cast<float>(std::sin(angle)));
    };
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int step = 0; step < sides; ++step) {
            const float u0 = static_cast<float>(step) / static_cast<float>(sides);
            // Reaches 1 on the last side instead of wrapping to 0, so the texture does not run
            // backwards across the seam.
            const float u1 = static_cast<float>(step + 1) / static_cast<float>(sides);
            const float v0 = along[k] / length;
            const float v1 = along[k + 1] / length;
            // Distance around depends on the radius: at 0.5 a full turn is about 3.14, while at 0
            // it vanishes and the quad shrinks to a triangle at the axis.
            const float circumference0 = 2.0f * glm::pi<float>() * profile[k].x;
            const float circumference1 = 2.0f * glm::pi<float>() * profile[k + 1].x;
            builder.quad(point(k, step), point(k, step + 1), point(k + 1, step + 1),
                         point(k + 1, step), uv.at({u0, v0}, {u0 * circumference0, along[k]}),
                         uv.at({u1, v0}, {u1 * circumference0, along[k]}),
                         uv.at({u1, v1}, {u1 * circumference1, along[k + 1]}),
                         uv.at({u0, v1}, {u0 * circumference1, along[k + 1]}));
        }
    }
}

}  // namespace assetgen
