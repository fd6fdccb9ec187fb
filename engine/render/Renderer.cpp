#include "engine/render/Renderer.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/LibraryAllocations.h"
#include "engine/render/detail/Painters.h"
#include "engine/render/detail/RenderTargets.h"
#include "engine/render/detail/ScenePace.h"
#include "engine/ui/UiDrawing.h"

namespace engine {

using namespace render_detail;

namespace {
// Caches are swept of gone meshes and pictures this often, in frames.
constexpr uint64_t kSweepInterval = 120;

#ifdef NDEBUG
constexpr bool kAskForGlErrors = false;
#else
constexpr bool kAskForGlErrors = true;
#endif

// Debug builds ask the driver whether it refused a call: once after the setup and once after
// the first frame, which between them make every kind of call the renderer has. A call that
// one kind of context lacks (desktop or ES) shows here rather than as a wrong picture.
void reportGlErrors(const GlApi& gl, Log& log, const char* after) {
    if (!kAskForGlErrors) return;
    std::string codes;
    // Bounded: a lost context may report errors for ever.
    for (int n = 0; n < 8; ++n) {
        const GLenum code = gl.GetError();
        if (code == GL_NO_ERROR) break;
        char hex[16];
        std::snprintf(hex, sizeof hex, " 0x%04X", code);
        codes += hex;
    }
    if (!codes.empty()) log.error("OpenGL reported" + codes + " after " + after);
}

}  // namespace

// Members are destroyed in reverse order: the painters go before the caches they were built with,
// and `gl` outlives everything that was given it.
struct Renderer::Gpu {
    GlApi gl;
    ShadowFitSettings shadowSettings;
    std::unique_ptr<FramePlanner> planner;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<GpuMeshCache> meshes;
    std::unique_ptr<SceneTarget> target;
    std::unique_ptr<StillScene> still;
    ScenePace pace;
    std::unique_ptr<ShadowMap> shadowMap;
    std::unique_ptr<SurfacePainter> surfaces;
    std::unique_ptr<SkyPainter> sky;
    std::unique_ptr<ParticlePainter> particles;
    std::unique_ptr<OverlayPainter> overlay;
    GLuint surfaceSampler = 0;
    GLuint overlaySampler = 0;
    RenderStats stats;

    // The handles are 0 until makeSamplers() runs, so a Gpu dropped because its GL functions
    // failed to load makes no GL call here. The members, `gl` among them, still exist while this
    // body runs.
    ~Gpu() {
        if (surfaceSampler) gl.DeleteSamplers(1, &surfaceSampler);
        if (overlaySampler) gl.DeleteSamplers(1, &overlaySampler);
    }

    bool build(World& world, ShaderDialect dialect, std::string& error);
    void makeSamplers();
    void drawShadow(const FramePlan& plan);
    void drawScene(const FramePlan& plan, bool shadowsOn);
    void drawOverlay(World& world, Vec2 screen);
    // The sky, the shadow and the lit scene into the bound target, cleared first.
    void drawWorld(World& world, Vec2 screen);
    // Puts the kept still scene into the target when it may serve this frame; false when the
    // scene has to be drawn.
    bool reuseStillScene(World& world, int width, int height);
};

// Needs `gl` loaded and `shadowSettings` filled in beforehand, as the shadow map takes its size
// from them.
bool Renderer::Gpu::build(World& world, ShaderDialect dialect, std::string& error) {
    planner = std::make_unique<FramePlanner>(world.log());
    textures = std::make_unique<TextureCache>(gl, world.log());
    meshes = std::make_unique<GpuMeshCache>(gl);
    target = std::make_unique<SceneTarget>(gl);
    still = std::make_unique<StillScene>(gl);
    shadowMap = std::make_unique<ShadowMap>(gl, shadowSettings.mapSize);
    // Not a failure: drawWorld() checks complete() again and leaves the shadow pass out.
    if (!shadowMap->complete()) world.log().warning("the shadow map is not supported; no shadows");
    surfaces = std::make_unique<SurfacePainter>(gl, *textures, *meshes);
    sky = std::make_unique<SkyPainter>(gl);
    particles = std::make_unique<ParticlePainter>(gl);
    overlay = std::make_unique<OverlayPainter>(gl, *textures);
    makeSamplers();
    // Stops at the first painter that fails, so `error` is not overwritten by a later one.
    return surfaces->build(dialect, error) && sky->build(dialect, error) &&
           particles->build(dialect, error) && overlay->build(dialect, error);
}

// A bound sampler overrides the texture's own parameters, so one picture can repeat on a surface
// and still be clamped in the interface.
void Renderer::Gpu::makeSamplers() {
    gl.GenSamplers(1, &surfaceSampler);
    gl.SamplerParameteri(surfaceSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.SamplerParameteri(surfaceSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.SamplerParameteri(surfaceSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.SamplerParameteri(surfaceSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Interface pictures end at their edges: no bleeding in from the opposite side.
    gl.GenSamplers(1, &overlaySampler);
    gl.SamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(overlaySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.SamplerParameteri(overlaySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Renderer::Gpu::drawShadow(const FramePlan& plan) {
    shadowMap->bind();
    // The depth mask also governs clearing: with writes off, the clear below would leave the old
    // depths in place.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // Thin single-sided parts (rails, ears) cast from both faces; the offset keeps lit faces
    // from shadowing themselves.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the face's slope and the second is constant, so faces steep to
    // the light are pushed back further.
    gl.PolygonOffset(1.5f, 3.0f);
    surfaces->drawDepth(plan.batch, plan.shadow.viewProjection, stats);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.Enable(GL_CULL_FACE);
}

// `plan.camera` must be set; drawWorld() calls this only then.
void Renderer::Gpu::drawScene(const FramePlan& plan, bool shadowsOn) {
    const CameraSetup& camera = *plan.camera;
    // The sky neither tests nor writes depth, so whatever is drawn later covers it at any
    // distance.
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    sky->draw(camera, plan.air, stats);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_TRUE);

    gl.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
    gl.BindTexture(GL_TEXTURE_2D, shadowMap->depthTexture());
    // Sampler 0 means none: the depth texture's own parameters apply.
    gl.BindSampler(kShadowUnit, 0);
    // The picture unit is left active, so a texture bound without choosing a unit does not replace
    // the shadow map.
    gl.ActiveTexture(GL_TEXTURE0 + kPictureUnit);
    gl.BindSampler(kPictureUnit, surfaceSampler);
    // The third argument is the width of one shadow texel in texture coordinates: 1/1024 for a map
    // 1024 wide.
    surfaces->drawLit(plan, shadowsOn, 1.0f / static_cast<float>(shadowMap->size()), stats);

    // Particles are soft and unsorted: tested against the scene's depth but never written.
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a particle of alpha 0.25
    // over 1 gives 0.25 + 0.75 = 1.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particles->draw(plan, stats);
    // See-through shapes last, over the dust behind them; the frame's own alpha stays opaque.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Depth writes are still off here, so one see-through shape does not hide another by depth.
    surfaces->drawSeeThrough(plan, shadowsOn, 1.0f / static_cast<float>(shadowMap->size()), stats);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
}

void Renderer::Gpu::drawOverlay(World& world, Vec2 screen) {
    UiDrawing* drawing = world.service<UiDrawing>();
    // A world without this service simply has no interface.
    if (!drawing) return;
    const UiDrawList& list = drawing->build(screen);
    gl.Disable(GL_DEPTH_TEST);
    // Interface shapes are drawn whichever way their corners wind.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // The frame's own alpha stays opaque, so a screenshot shows what the screen does.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    overlay->draw(list, screen, overlaySampler, stats);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_CULL_FACE);
    gl.Enable(GL_DEPTH_TEST);
}

// --- the renderer ------------------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::create(World& world, Window& window, std::string& error,
                                           const ShadowFitSettings& shadows) {
    const LibraryAllocations driverSetUp;  // the shader compiler keeps its tables
    auto gpu = std::make_unique<Gpu>();
    gpu->shadowSettings = shadows;
    std::string missing;
    if (!gpu->gl.load([&window](const char* name) { return window.glFunction(name); }, missing)) {
        error = "the OpenGL context lacks " + missing;
        return nullptr;
    }
    const ShaderDialect dialect =
        window.usesGlEs() ? ShaderDialect::Es30 : ShaderDialect::DesktopCore33;
    if (!gpu->build(world, dialect, error)) {
        error = "cannot build the renderer's shaders: " + error;
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(gpu->gl.GetString(GL_VERSION));
    const auto* device = reinterpret_cast<const char*>(gpu->gl.GetString(GL_RENDERER));
    world.log().debug(std::string("drawing with OpenGL ") + (version ? version : "?") + " on " +
                      (device ? device : "?"));
    reportGlErrors(gpu->gl, world.log(), "setting up");
    return std::unique_ptr<Renderer>(new Renderer(world, window, std::move(gpu)));
}

Renderer::Renderer(World& world, Window& window, std::unique_ptr<Gpu> gpu)
    : world_(world), window_(window), gpu_(std::move(gpu)) {}

// Defaulted here, where Gpu is complete, because deleting it through the unique_ptr needs its full
// definition.
Renderer::~Renderer() = default;

// Asking the cache for the texture does the work; getting its white texture back counts as
// failure, and so does a null picture.
bool Renderer::upload(const std::shared_ptr<const Image>& picture) {
    return picture && gpu_->textures->texture(picture) != gpu_->textures->white();
}

const RenderStats& Renderer::stats() const {
    return gpu_->stats;
}

void Renderer::render() {
    // A broken frame is reported once and skipped; the game goes on.
    try {
        if (gpu_->stats.frames == 0) {
            // The driver finishes setting itself up at the first draws.
            const LibraryAllocations driverSetUp;
            drawFrame();
            reportGlErrors(gpu_->gl, world_.log(), "the first frame");
        } else {
            drawFrame();
        }
    } catch (const std::exception& e) {
        if (!failureReported_)
            world_.log().error(std::string("a frame was not drawn: ") + e.what());
        failureReported_ = true;
    }
}

bool Renderer::Gpu::reuseStillScene(World& world, int width, int height) {
    const bool timeStill = world.clock().timeScale() == 0.0f;
    // Asked on every frame that gets this far, even while time runs, so that the pace sees each
    // change of time and size.
    const ScenePace::Scene scene = pace.next(timeStill, width, height, ScenePace::Clock::now());
    if (scene != ScenePace::Scene::ReuseTheKept) return false;
    if (still->restoreInto(*target)) return true;
    // The restore failed, so the pace must stop counting on the kept picture; the caller then
    // draws the scene.
    pace.forgetKept();
    return false;
}

void Renderer::Gpu::drawWorld(World& world, Vec2 screen) {
    // The aspect ratio, about 1.78 for 1920 by 1080. drawFrame() has already turned away heights
    // below 1, so this cannot divide by 0.
    const FramePlan& plan = planner->plan(world, screen.x / screen.y, shadowSettings);
    stats.shapesDrawn = plan.shapesDrawn;
    stats.shapesCulled = plan.shapesCulled;
    stats.mergedVertices = plan.batch.vertices().size();
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.DepthFunc(GL_LEQUAL);
    const bool shadowsOn = plan.camera && plan.sun.shadows && shadowMap->complete();
    if (plan.camera) {
        // Uploaded before the shadow pass, since the depth pass and the lit pass both draw from
        // this batch.
        surfaces->upload(plan.batch);
        gl.Enable(GL_DEPTH_TEST);
        if (shadowsOn) drawShadow(plan);
    }
    // Bound again because drawShadow() leaves the shadow map bound, and the clear must not land
    // there.
    if (!target->bind(static_cast<int>(screen.x), static_cast<int>(screen.y))) {
        throw std::runtime_error("the frame buffer is refused at this size");
    }
    // Without a camera, this horizon colour is all that shows behind the interface.
    const Vec3 clear = plan.air.skyHorizon;
    gl.ClearColor(clear.x, clear.y, clear.z, 1.0f);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (plan.camera) drawScene(plan, shadowsOn);
    // Kept while time stands still, for the frames that reuse it (see ScenePace).
    if (world.clock().timeScale() == 0.0f && !still->keep(*target)) pace.forgetKept();
}

void Renderer::drawFrame() {
    Gpu& g = *gpu_;
    const Vec2 screen = window_.drawableSize();
    // Returns before the counters are touched, so stats() keeps describing the last frame drawn.
    if (screen.x < 1.0f || screen.y < 1.0f) return;  // minimised
    const uint64_t frames = g.stats.frames;
    g.stats = RenderStats{};
    // The total survives the reset and is raised before drawing, so a frame that throws is counted
    // too.
    g.stats.frames = frames + 1;
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    // Sized and bound before the reuse test, because a restored scene goes straight into this
    // target and the interface is drawn over it.
    if (!g.target->bind(width, height)) {
        throw std::runtime_error("the frame buffer is refused at this size");
    }
    if (!g.reuseStillScene(world_, width, height)) g.drawWorld(world_, screen);
    // Drawn on every frame and after the still scene is kept, so menus can change over a paused
    // scene without being stored in it.
    g.drawOverlay(world_, screen);
    g.target->showInWindow();
    window_.present();
    // Runs on frames 120, 240 and so on, after the frame has been presented.
    if (g.stats.frames % kSweepInterval == 0) {
        g.planner->forgetUnusedMeshes();
        g.meshes->sweep();
        g.textures->sweep();
    }
}

Image Renderer::lastFrame() const {
    Image frame;
    frame.name = "frame";
    const std::vector<uint8_t> rgba = gpu_->target->readTopDown();
    // With nothing to read, the image goes back with its name but no pixels, which
    // writeScreenshot() tests for.
    if (rgba.empty()) return frame;
    frame.width = gpu_->target->width();
    frame.height = gpu_->target->height();
    frame.channels = 3;
    // Alpha is dropped, four bytes becoming three: the second pixel's bytes 4 to 6 move to 3 to 5.
    frame.pixels.resize(rgba.size() / 4 * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        frame.pixels[j] = rgba[i];
        frame.pixels[j + 1] = rgba[i + 1];
        frame.pixels[j + 2] = rgba[i + 2];
    }
    return frame;
}

std::string Renderer::writeScreenshot(const std::filesystem::path& file) const {
    const Image frame = lastFrame();
    // Returns before the file is touched.
    if (frame.empty()) return "no frame has been drawn yet";
    return writePng(frame, file);
}

}  // namespace engine
