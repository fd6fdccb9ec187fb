#pragma once
// The renderer's shader sources, without their #version line (see ShaderProgram).
// Vertex inputs: 0 position, 1 normal, 2 picture coordinates, 3 colour.

namespace engine::render_detail::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::render_detail::shaders
