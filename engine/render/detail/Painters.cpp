/*
 * Turns the frame's plan into GL draw calls for surfaces, sky, particles and the interface. Each
 * painter's build() has to succeed before it draws. The surface stream is uploaded once and then
 * read by both the depth and the lit pass, while particles and the interface rebuild and refill
 * their own streams on each draw. The painters share GL state such as the current program, the
 * bound vertex array and the active texture unit, so each draw sets what it relies on instead of
 * trusting what the last one left.
 */
#include "engine/render/detail/Painters.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/particles/ParticleBurst.h"
#include "engine/render/detail/Shaders.h"

namespace engine::render_detail {

namespace {

// DrawElements wants a byte offset into the bound index buffer: index 6 lies at byte 24.
const void* indexOffset(uint32_t firstIndex) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) *
                                         sizeof(uint32_t));
}

// glm stores matrices column by column without gaps, as GL expects, so no transpose is asked for.
void setMatrix(const GlApi& gl, GLint location, const Mat4& m) {
    gl.UniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

void setMatrix(const GlApi& gl, GLint location, const glm::mat3& m) {
    gl.UniformMatrix3fv(location, 1, GL_FALSE, &m[0][0]);
}

void setVec3(const GlApi& gl, GLint location, const Vec3& v) {
    gl.Uniform3f(location, v.x, v.y, v.z);
}

// Uniform calls write to the program in use, so `program` must be current already.
void setFog(const GlApi& gl, const ShaderProgram& program, const CameraSetup& camera,
            const AirSetup& air) {
    setVec3(gl, program.uniform("uCameraPosition"), camera.position);
    setVec3(gl, program.uniform("uFogColor"), air.fogColor);
    gl.Uniform2f(program.uniform("uFogRange"), air.fogStart, air.fogEnd);
}

VertexLayout particleLayout() {
    VertexLayout layout;
    layout.stride = sizeof(ParticleVertex);
    // Input 1 keeps its size of 0, as these vertices have no normal.
    layout.inputs[0] = {3, GL_FLOAT, false, offsetof(ParticleVertex, position)};
    layout.inputs[2] = {2, GL_FLOAT, false, offsetof(ParticleVertex, uv)};
    layout.inputs[3] = {4, GL_UNSIGNED_BYTE, true, offsetof(ParticleVertex, color)};
    return layout;
}

VertexLayout overlayLayout() {
    VertexLayout layout;
    layout.stride = sizeof(OverlayVertex);
    // Only x and y are supplied; GL fills in z = 0 and w = 1.
    layout.inputs[0] = {2, GL_FLOAT, false, offsetof(OverlayVertex, position)};
    layout.inputs[2] = {2, GL_FLOAT, false, offsetof(OverlayVertex, uv)};
    layout.inputs[3] = {4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, color)};
    return layout;
}

}  // namespace

// --- surfaces ----------------------------------------------------------------------------------

SurfacePainter::SurfacePainter(const GlApi& gl, TextureCache& textures, GpuMeshCache& meshes)
    : gl_(gl), textures_(textures), meshes_(meshes), stream_(gl, surfaceLayout()) {}

bool SurfacePainter::build(ShaderDialect dialect, std::string& error) {
    if (!lit_.build(gl_, dialect, shaders::kSurfaceVertex, shaders::kSurfaceFragment, error)) {
        return false;
    }
    if (!depth_.build(gl_, dialect, shaders::kDepthVertex, shaders::kDepthFragment, error)) {
        return false;
    }
    // Sampler units can only be set on the program in use, and they stay with it, so setting them
    // once here is enough.
    lit_.use();
    gl_.Uniform1i(lit_.uniform("uPicture"), kPictureUnit);
    gl_.Uniform1i(lit_.uniform("uShadowMap"), kShadowUnit);
    return true;
}

void SurfacePainter::upload(const SceneBatch& batch) {
    stream_.fill(batch.vertices().data(), batch.vertices().size() * sizeof(SurfaceVertex),
                 batch.indices().data(), batch.indices().size());
}

void SurfacePainter::drawBatch(const SceneBatch& batch, GLint model, GLint normalMatrix, GLint tint,
                               bool lit, RenderStats& stats) {
    // The merged stream is already in world space.
    setMatrix(gl_, model, Mat4(1.0f));
    setMatrix(gl_, normalMatrix, glm::mat3(1.0f));
    // Uniforms persist between draws, so this clears the tint left by the last solo surface.
    gl_.Uniform4f(tint, 1.0f, 1.0f, 1.0f, 1.0f);
    stream_.bind();
    // Draws one stretch of the merged stream. Empty runs are skipped and not counted, and the
    // picture is bound only for the lit pass.
    const auto drawRun = [&](const SurfaceRun& run) {
        if (run.indexCount == 0) return;
        if (lit) gl_.BindTexture(GL_TEXTURE_2D, textures_.texture(run.picture));
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                         indexOffset(run.firstIndex));
        ++stats.drawCalls;
    };
    // Lit surfaces need a draw for each run because the picture changes between them; depth needs
    // no picture, so one run covers all the merged shadow casters.
    if (lit) {
        for (const SurfaceRun& run : batch.runs()) drawRun(run);
    } else {
        drawRun(batch.shadowRun());
    }
    for (const SoloSurface& solo : batch.solos()) {
        if (lit ? solo.passes.lit : solo.passes.shadow) {
            drawSolo(solo, model, normalMatrix, tint, lit, stats);
        }
    }
}

// Draws one mesh from its own buffers. It leaves that mesh's vertex array bound and its uniforms
// set, so whatever draws next must set its own.
void SurfacePainter::drawSolo(const SoloSurface& solo, GLint model, GLint normalMatrix, GLint tint,
                              bool lit, RenderStats& stats) {
    setMatrix(gl_, model, solo.model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // multiplies a normal's x by 1/2. The model matrix must be invertible.
    setMatrix(gl_, normalMatrix, glm::transpose(glm::inverse(glm::mat3(solo.model))));
    gl_.Uniform4f(tint, solo.tint.r, solo.tint.g, solo.tint.b, solo.tint.a);
    if (lit) gl_.BindTexture(GL_TEXTURE_2D, textures_.texture(solo.picture));
    const GpuMesh& gpu = meshes_.bind(solo.mesh);
    gl_.DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

void SurfacePainter::drawDepth(const SceneBatch& batch, const Mat4& lightViewProjection,
                               RenderStats& stats) {
    depth_.use();
    setMatrix(gl_, depth_.uniform("uViewProjection"), lightViewProjection);
    // drawBatch counts into drawCalls, so the difference is this pass's share: from 10 to 14 adds
    // 4 to shadowDrawCalls. Shadow draws therefore appear in both totals.
    const size_t before = stats.drawCalls;
    // GL ignores writes to location -1, which lets the depth pass share drawBatch without a normal
    // matrix or tint.
    drawBatch(batch, depth_.uniform("uModel"), -1, -1, false, stats);
    stats.shadowDrawCalls += stats.drawCalls - before;
}

void SurfacePainter::drawLit(const FramePlan& plan, bool shadowsOn, float shadowTexel,
                             RenderStats& stats) {
    useLit(plan, shadowsOn, shadowTexel);
    drawBatch(plan.batch, lit_.uniform("uModel"), lit_.uniform("uNormalMatrix"),
              lit_.uniform("uTint"), true, stats);
}

void SurfacePainter::drawSeeThrough(const FramePlan& plan, bool shadowsOn, float shadowTexel,
                                    RenderStats& stats) {
    if (plan.seeThrough.empty()) return;
    useLit(plan, shadowsOn, shadowTexel);
    const GLint model = lit_.uniform("uModel");
    const GLint normalMatrix = lit_.uniform("uNormalMatrix");
    const GLint tint = lit_.uniform("uTint");
    const GLint opacity = lit_.uniform("uOpacity");
    // Shapes are drawn in the plan's order; nothing is sorted here.
    for (const SeeThroughSurface& shape : plan.seeThrough) {
        // First draw: depth only, with colour writes masked off.
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl_.DepthMask(GL_TRUE);
        drawSolo(shape.surface, model, normalMatrix, tint, true, stats);
        // Second draw: colour only, over the same triangles. Their depths equal those just
        // written, so the depth test in force must let equal values pass or nothing would show.
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.DepthMask(GL_FALSE);
        gl_.Uniform1f(opacity, shape.opacity);
        drawSolo(shape.surface, model, normalMatrix, tint, true, stats);
        gl_.Uniform1f(opacity, 1.0f);
    }
    // The mask also governs depth clears, so leaving it off would stop the next clear of the depth
    // buffer.
    gl_.DepthMask(GL_TRUE);
}

// Loads the uniforms that hold for the whole pass; model, normal matrix and tint are left to each
// draw. The plan's camera pointer must not be null.
void SurfacePainter::useLit(const FramePlan& plan, bool shadowsOn, float shadowTexel) {
    const CameraSetup& camera = *plan.camera;
    lit_.use();
    setMatrix(gl_, lit_.uniform("uViewProjection"), camera.viewProjection);
    // From clip space [-1, 1] to the map's [0, 1].
    const Mat4 toMap = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    // The rightmost matrix applies first: into the sun's clip space, then halved and shifted, so
    // -1 becomes 0 and 0 becomes 0.5.
    setMatrix(gl_, lit_.uniform("uShadowMatrix"), toMap * plan.shadow.viewProjection);
    gl_.Uniform1f(lit_.uniform("uShadowsOn"), shadowsOn ? 1.0f : 0.0f);
    gl_.Uniform1f(lit_.uniform("uShadowTexel"), shadowTexel);
    // The offset grows with the texel, so a coarser map gets a larger one: 0.04 gives 0.06.
    gl_.Uniform1f(lit_.uniform("uShadowNormalOffset"), plan.shadow.texelMetres * 1.5f);
    // Negated because `travel` points the way the light goes, away from the sun.
    setVec3(gl_, lit_.uniform("uToSun"), -plan.sun.travel);
    setVec3(gl_, lit_.uniform("uSunLight"), plan.sun.light);
    setVec3(gl_, lit_.uniform("uAmbient"), plan.air.ambient);
    setFog(gl_, lit_, camera, plan.air);
    gl_.Uniform1f(lit_.uniform("uOpacity"), 1.0f);
    // The draws that follow call BindTexture without choosing a unit; on the shadow unit they
    // would replace the shadow map.
    gl_.ActiveTexture(GL_TEXTURE0 + kPictureUnit);
}

// --- sky ---------------------------------------------------------------------------------------

SkyPainter::SkyPainter(const GlApi& gl) : gl_(gl) {
    // A core profile refuses to draw without a vertex array, even when there are no vertex inputs.
    gl_.GenVertexArrays(1, &emptyVertexArray_);
}

SkyPainter::~SkyPainter() {
    gl_.DeleteVertexArrays(1, &emptyVertexArray_);
}

bool SkyPainter::build(ShaderDialect dialect, std::string& error) {
    return program_.build(gl_, dialect, shaders::kSkyVertex, shaders::kSkyFragment, error);
}

void SkyPainter::draw(const CameraSetup& camera, const AirSetup& air, RenderStats& stats) {
    program_.use();
    setMatrix(gl_, program_.uniform("uInverseViewProjection"), glm::inverse(camera.viewProjection));
    setVec3(gl_, program_.uniform("uSkyTop"), air.skyTop);
    setVec3(gl_, program_.uniform("uSkyHorizon"), air.skyHorizon);
    setVec3(gl_, program_.uniform("uFogColor"), air.fogColor);
    gl_.BindVertexArray(emptyVertexArray_);
    // Three vertices without any buffer: the vertex shader has to derive their positions from the
    // vertex number.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// --- particles ---------------------------------------------------------------------------------

ParticlePainter::ParticlePainter(const GlApi& gl) : gl_(gl), stream_(gl, particleLayout()) {}

bool ParticlePainter::build(ShaderDialect dialect, std::string& error) {
    return program_.build(gl_, dialect, shaders::kParticleVertex, shaders::kParticleFragment,
                          error);
}

void ParticlePainter::draw(const FramePlan& plan, RenderStats& stats) {
    vertices_.clear();
    const CameraSetup& camera = *plan.camera;
    // The camera's own right and up axes span the quads, so they face the viewer.
    const Vec3 right = camera.rotation * axes::right;
    const Vec3 up = camera.rotation * axes::up;
    for (const ParticleBurst* burst : plan.bursts) {
        appendParticleQuads(burst->particles(), right, up, kMaxParticles, vertices_);
    }
    // Each quad has four vertices and six indices: 400 vertices make 100 quads and 600 indices.
    const size_t quads = vertices_.size() / 4;
    // Set before the early return, so a frame without particles reports zero.
    stats.particles = quads;
    if (quads == 0) return;
    quadIndices(quads, indices_);
    // Leaves the vertex array bound, which is why the draw below needs no bind of its own.
    stream_.fill(vertices_.data(), vertices_.size() * sizeof(ParticleVertex), indices_.data(),
                 quads * 6);
    program_.use();
    setMatrix(gl_, program_.uniform("uViewProjection"), camera.viewProjection);
    setFog(gl_, program_, camera, plan.air);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

// --- interface ---------------------------------------------------------------------------------

OverlayPainter::OverlayPainter(const GlApi& gl, TextureCache& textures)
    : gl_(gl), textures_(textures), stream_(gl, overlayLayout()) {}

bool OverlayPainter::build(ShaderDialect dialect, std::string& error) {
    if (!program_.build(gl_, dialect, shaders::kOverlayVertex, shaders::kOverlayFragment, error)) {
        return false;
    }
    program_.use();
    gl_.Uniform1i(program_.uniform("uPicture"), kPictureUnit);
    return true;
}

void OverlayPainter::draw(const UiDrawList& list, Vec2 screen, GLuint sampler, RenderStats& stats) {
    // Rebuilds both the vertices and the runs, each run being a stretch of quads that shares one
    // picture.
    buildOverlay(list, vertices_, runs_);
    const size_t quads = vertices_.size() / 4;
    stats.overlayQuads = quads;
    if (quads == 0) return;
    quadIndices(quads, indices_);
    stream_.fill(vertices_.data(), vertices_.size() * sizeof(OverlayVertex), indices_.data(),
                 quads * 6);
    program_.use();
    gl_.Uniform2f(program_.uniform("uScreen"), screen.x, screen.y);
    gl_.ActiveTexture(GL_TEXTURE0 + kPictureUnit);
    // A sampler object overrides the filtering and wrapping of whatever texture is on the unit. It
    // is still bound when draw returns.
    gl_.BindSampler(kPictureUnit, sampler);
    for (const OverlayRun& run : runs_) {
        gl_.BindTexture(GL_TEXTURE_2D, textures_.texture(run.picture));
        // Runs count in quads, six indices each: a run starting at quad 3 begins at index 18, byte
        // 72.
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                         indexOffset(run.firstQuad * 6));
        ++stats.drawCalls;
    }
}

}  // namespace engine::render_detail
