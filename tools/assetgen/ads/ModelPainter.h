#pragma once
// Draws a generated model into a Raster the way the game shows it: every primitive in its
// material's colour and texture, flat-shaded by a sun and the sky.

#include <string>
#include <vector>

#include "tools/assetgen/ads/Raster.h"
#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct Sunlight {
    engine::Vec3 towardsSun{0.4f, 0.8f, 0.45f};  // normalised when used
    float sun = 0.55f;
    float sky = 0.6f;  // all round, a little more on faces that look up
};

class ModelPainter {
public:
    // Decodes the model's textures except those named in `replaced`, which must be given with
    // replaceTexture before drawing.
    explicit ModelPainter(const GltfModel& model, Sunlight light = {},
                          const std::vector<std::string>& replaced = {});

    // Paints the texture named `name` (such as "coat" or "silk") with another picture, which
    // must outlive the painter's drawing.
    void replaceTexture(const std::string& name, const Canvas& picture);

    // Draws the model placed in the world, its nodes posed by `nodes` (see NodePose.h); the
    // subtrees of nodes named in `leaveOut` are not drawn.
    void draw(Raster& raster, const engine::Mat4& placement, const std::vector<engine::Mat4>& nodes,
              const std::vector<std::string>& leaveOut = {}) const;

private:
    void drawNode(Raster& raster, int node, const engine::Mat4& parent,
                  const std::vector<engine::Mat4>& nodes,
                  const std::vector<std::string>& leaveOut) const;
    void drawMesh(Raster& raster, const engine::Mesh& mesh, const GltfMaterial& material,
                  const engine::Mat4& world) const;

    const GltfModel& model_;
    Sunlight light_;
    std::vector<Canvas> decoded_;
    std::vector<const Canvas*> textures_;  // by the model's texture index
};

}  // namespace assetgen
