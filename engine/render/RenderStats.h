#pragma once
// What the renderer did in its last frame, for benchmarks, tests and the frame budget (the race
// scene stays well under 150 draw calls).

#include <cstddef>
#include <cstdint>

namespace engine {

struct RenderStats {
    uint64_t frames = 0;   // frames rendered so far
    size_t drawCalls = 0;  // every draw of the last frame, the shadow map's included
    size_t shadowDrawCalls = 0;
    size_t shapesDrawn = 0;  // mesh shapes that passed culling
    size_t shapesCulled = 0;
    size_t mergedVertices = 0;  // vertices moved into world space on the CPU
    size_t particles = 0;
    size_t overlayQuads = 0;
};

}  // namespace engine
