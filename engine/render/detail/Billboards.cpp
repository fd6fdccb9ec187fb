#include "engine/render/detail/Billboards.h"

#include <cmath>

#include "engine/render/detail/SceneBatch.h"

namespace engine::render_detail {

namespace {

// The quad's corners bottom-left, bottom-right, top-right, top-left, turned clockwise about
// its centre. An unturned quad keeps its exact corners, so that it stays on whole pixels.
std::array<Vec2, 4> cornersOf(const UiQuad& q) {
    std::array<Vec2, 4> corners{Vec2{q.min.x, q.min.y}, Vec2{q.max.x, q.min.y},
                                Vec2{q.max.x, q.max.y}, Vec2{q.min.x, q.max.y}};
    if (q.turn == 0.0f) return corners;
    const float radians = glm::radians(q.turn);
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 centre = (q.min + q.max) * 0.5f;
    for (Vec2& corner : corners) {
        const Vec2 d = corner - centre;
        corner = centre + Vec2{d.x * c + d.y * s, d.y * c - d.x * s};
    }
    return corners;
}

}  // namespace

void appendParticleQuads(const std::vector<Particle>& particles, const Vec3& cameraRight,
                         const Vec3& cameraUp, size_t maxQuads, std::vector<ParticleVertex>& out) {
    for (const Particle& p : particles) {
        // Quads already in `out` count toward the limit; particles past it are left out.
        if (out.size() / 4 >= maxQuads) return;
        // Half the size each way from the centre makes the quad p.size wide.
        const Vec3 right = cameraRight * (0.5f * p.size);
        const Vec3 up = cameraUp * (0.5f * p.size);
        const auto color = packColor(p.color);
        out.push_back({p.position - right - up, {0.0f, 0.0f}, color});
        out.push_back({p.position + right - up, {1.0f, 0.0f}, color});
        out.push_back({p.position + right + up, {1.0f, 1.0f}, color});
        out.push_back({p.position - right + up, {0.0f, 1.0f}, color});
    }
}

void buildOverlay(const UiDrawList& list, std::vector<OverlayVertex>& vertices,
                  std::vector<OverlayRun>& runs) {
    vertices.clear();
    runs.clear();
    for (const UiQuad& q : list.quads) {
        const auto quad = static_cast<uint32_t>(vertices.size() / 4);
        // A plain quad takes the list's plain spot, so it need not break a run of text.
        const bool plain = !q.picture && list.plainPicture;
        const auto& picture = plain ? list.plainPicture : q.picture;
        const Vec2 uvMin = plain ? list.plainSpot : q.uvMin;
        const Vec2 uvMax = plain ? list.plainSpot : q.uvMax;
        if (runs.empty() || runs.back().picture != picture) runs.push_back({picture, quad, 0});
        ++runs.back().quadCount;
        const auto color = packColor(q.color);
        // Screen y grows upward while picture v grows downward: the bottom edge takes uvMax.y.
        const std::array<Vec2, 4> at = cornersOf(q);
        vertices.push_back({at[0], {uvMin.x, uvMax.y}, color});
        vertices.push_back({at[1], {uvMax.x, uvMax.y}, color});
        vertices.push_back({at[2], {uvMax.x, uvMin.y}, color});
        vertices.push_back({at[3], {uvMin.x, uvMin.y}, color});
    }
}

void quadIndices(size_t quadCount, std::vector<uint32_t>& out) {
    // Never shrinks: with 120 indices present, asking for 10 quads (60 indices) changes nothing.
    if (out.size() >= quadCount * 6) return;
    out.clear();
    out.reserve(quadCount * 6);
    for (size_t q = 0; q < quadCount; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        // Quad 2 starts at corner 8 and gives 8, 9, 10, 8, 10, 11.
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) out.push_back(base + corner);
    }
}

}  // namespace engine::render_detail
