#pragma once
// Flat quads built on the CPU every frame: particles turned to face the camera, and the
// interface's rectangles in screen pixels, in runs that share a picture.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Image.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render_detail {

struct ParticleVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

struct OverlayVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

// Consecutive quads [firstQuad, firstQuad + quadCount) drawn with one picture.
struct OverlayRun {
    std::shared_ptr<const Image> picture;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Appends four corners per particle (counter-clockwise as seen from the camera, whose right and
// up axes are given), at most `maxQuads` in all.
void appendParticleQuads(const std::vector<Particle>& particles, const Vec3& cameraRight,
                         const Vec3& cameraUp, size_t maxQuads, std::vector<ParticleVertex>& out);

// Four corners per quad in drawing order (turned quads turned), and the runs of shared pictures (a
// run breaks only where the picture changes, so drawing order is kept).
void buildOverlay(const UiDrawList& list, std::vector<OverlayVertex>& vertices,
                  std::vector<OverlayRun>& runs);

// Two triangles per quad over corners 0-1-2-3 (counter-clockwise); grows `out` to cover at
// least `quadCount` quads and keeps it for later frames.
void quadIndices(size_t quadCount, std::vector<uint32_t>& out);

}  // namespace engine::render_detail
