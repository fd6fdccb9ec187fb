#pragma once
// Draws a world into its window once a frame (FrameSystem::render): the sky, every live mesh
// shape lit by the sun with its shadow, fog, the particles of live bursts, and on top the
// interface from the world's UiDrawing service when there is one. Shapes outside the camera's
// view are culled; small meshes are merged per picture so that a frame takes few draw calls.
// GPU copies of meshes and pictures are kept while the shared Mesh or Image lives; as a
// PictureUploader it takes pictures as they load, so that they need keep no pixels. While game
// time stands still (the time scale is 0) the 3D scene is drawn at most four times a second and
// the frames between put the interface over a copy of the last one.
//
//   std::string error;
//   auto renderer = engine::Renderer::create(world, window, error);  // null when GL falls short
//   world.addSystem(*renderer);
//
// Main thread only; the window must outlive the renderer.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/core/PictureUploader.h"
#include "engine/math/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowFit.h"

namespace engine {

class Window;
class World;

class Renderer : public FrameSystem, public PictureUploader {
public:
    static std::unique_ptr<Renderer> create(World& world, Window& window, std::string& error,
                                            const ShadowFitSettings& shadows = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame and shows it in the window.
    void render() override;

    // Makes the picture's texture now, ahead of its first draw.
    bool upload(const std::shared_ptr<const Image>& picture) override;

    const RenderStats& stats() const;
    // The last rendered frame as RGB rows from the top; empty before the first frame.
    Image lastFrame() const;
    // Writes the last rendered frame as a PNG; an empty text on success, else what went wrong.
    std::string writeScreenshot(const std::filesystem::path& file) const;

private:
    struct Gpu;
    Renderer(World& world, Window& window, std::unique_ptr<Gpu> gpu);
    void drawFrame();

    World& world_;
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    bool failureReported_ = false;
};

}  // namespace engine
