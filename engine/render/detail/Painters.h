#pragma once
// The renderer's passes, each with its own shader program and buffers. Every painter counts
// its draw calls into the frame's stats.

#include <string>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/ViewSetup.h"
#include "engine/render/detail/Billboards.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/GpuBuffers.h"
#include "engine/render/detail/ShaderProgram.h"
#include "engine/render/detail/TextureCache.h"

namespace engine::render_detail {

// Texture units: pictures on 0, the shadow map on 1.
inline constexpr GLint kPictureUnit = 0;
inline constexpr GLint kShadowUnit = 1;

// Lit surfaces and the sun's depth view of the same surfaces.
class SurfacePainter {
public:
    SurfacePainter(const GlApi& gl, TextureCache& textures, GpuMeshCache& meshes);
    bool build(ShaderDialect dialect, std::string& error);

    // Uploads the plan's merged stream; once per frame before either pass.
    void upload(const SceneBatch& batch);
    void drawDepth(const SceneBatch& batch, const Mat4& lightViewProjection, RenderStats& stats);
    void drawLit(const FramePlan& plan, bool shadowsOn, float shadowTexel, RenderStats& stats);
    // The plan's see-through shapes over what is drawn, far to near, each blended at its
    // opacity. Each first lays down its own depth, so only its nearest faces show and a shape
    // behind it is still seen through it. Expects blending set up; leaves it on.
    void drawSeeThrough(const FramePlan& plan, bool shadowsOn, float shadowTexel,
                        RenderStats& stats);

private:
    // The lit program with the frame's camera, sun, shadow and air.
    void useLit(const FramePlan& plan, bool shadowsOn, float shadowTexel);
    void drawSolo(const SoloSurface& solo, GLint model, GLint normalMatrix, GLint tint, bool lit,
                  RenderStats& stats);
    // The lit pass's shapes with their pictures, or the shadow map's without.
    void drawBatch(const SceneBatch& batch, GLint model, GLint normalMatrix, GLint tint, bool lit,
                   RenderStats& stats);

    const GlApi& gl_;
    TextureCache& textures_;
    GpuMeshCache& meshes_;
    ShaderProgram lit_;
    ShaderProgram depth_;
    StreamBuffer stream_;
};

class SkyPainter {
public:
    explicit SkyPainter(const GlApi& gl);
    ~SkyPainter();
    SkyPainter(const SkyPainter&) = delete;
    SkyPainter& operator=(const SkyPainter&) = delete;
    bool build(ShaderDialect dialect, std::string& error);
    void draw(const CameraSetup& camera, const AirSetup& air, RenderStats& stats);

private:
    const GlApi& gl_;
    ShaderProgram program_;
    GLuint emptyVertexArray_ = 0;
};

class ParticlePainter {
public:
    static constexpr size_t kMaxParticles = 16384;

    explicit ParticlePainter(const GlApi& gl);
    bool build(ShaderDialect dialect, std::string& error);
    void draw(const FramePlan& plan, RenderStats& stats);

private:
    const GlApi& gl_;
    ShaderProgram program_;
    StreamBuffer stream_;
    std::vector<ParticleVertex> vertices_;
    std::vector<uint32_t> indices_;
};

class OverlayPainter {
public:
    OverlayPainter(const GlApi& gl, TextureCache& textures);
    bool build(ShaderDialect dialect, std::string& error);
    void draw(const UiDrawList& list, Vec2 screen, GLuint sampler, RenderStats& stats);

private:
    const GlApi& gl_;
    TextureCache& textures_;
    ShaderProgram program_;
    StreamBuffer stream_;
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayRun> runs_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine::render_detail
