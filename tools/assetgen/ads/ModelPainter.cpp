/*
 * Walks a model's node tree from its roots, multiplying each node's local matrix onto its
 * parent's, and hands the meshes to a Raster as lit triangles. The constructor fills a table of
 * texture pointers, replaceTexture swaps entries in it, and draw only reads it. The model is held
 * by reference, so it must outlive the painter.
 */
#include "tools/assetgen/ads/ModelPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/texture/PngDecoder.h"

namespace assetgen {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

// Base colours in glTF are linear, and this applies the standard sRGB curve: 0.5 becomes about
// 0.735. The straight piece near zero avoids the steep start of the power curve.
float toSrgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

ModelPainter::ModelPainter(const GltfModel& model, Sunlight light,
                           const std::vector<std::string>& replaced)
    : model_(model), light_(light), textures_(model.textures.size(), nullptr) {
    light_.towardsSun = glm::normalize(light_.towardsSun);
    // Skipped textures make this an upper bound, so push_back never reallocates and the pointers
    // stay valid.
    decoded_.reserve(model.textures.size());  // textures_ points into it
    for (size_t i = 0; i < model.textures.size(); ++i) {
        const GltfTexture& texture = model.textures[i];
        // The slot stays null until replaceTexture fills it, and the indices of the other textures
        // do not shift.
        if (std::find(replaced.begin(), replaced.end(), texture.name) != replaced.end()) continue;
        decoded_.push_back(decodePng(texture.png));
        textures_[i] = &decoded_.back();
    }
}

// Changes every slot with that name; a name the model lacks changes nothing.
void ModelPainter::replaceTexture(const std::string& name, const Canvas& picture) {
    for (size_t i = 0; i < model_.textures.size(); ++i) {
        if (model_.textures[i].name == name) textures_[i] = &picture;
    }
}

void ModelPainter::draw(Raster& raster, const Mat4& placement, const std::vector<Mat4>& nodes,
                        const std::vector<std::string>& leaveOut) const {
    for (int root : model_.roots) drawNode(raster, root, placement, nodes, leaveOut);
}

void ModelPainter::drawNode(Raster& raster, int node, const Mat4& parent,
                            const std::vector<Mat4>& nodes,
                            const std::vector<std::string>& leaveOut) const {
    const GltfNode& n = model_.nodes[static_cast<size_t>(node)];
    if (std::find(leaveOut.begin(), leaveOut.end(), n.name) != leaveOut.end()) return;
    const Mat4 world = parent * nodes[static_cast<size_t>(node)];
    // A negative index marks a node without a mesh, which still passes its transform on to its
    // children.
    if (n.mesh >= 0) {
        for (const GltfPrimitive& p : model_.meshes[static_cast<size_t>(n.mesh)].primitives)
            drawMesh(raster, p.mesh, model_.materials[static_cast<size_t>(p.material)], world);
    }
    for (int child : n.children) drawNode(raster, child, world, nodes, leaveOut);
}

void ModelPainter::drawMesh(Raster& raster, const engine::Mesh& mesh, const GltfMaterial& material,
                            const Mat4& world) const {
    const Color base{toSrgb(material.baseColor.r), toSrgb(material.baseColor.g),
                     toSrgb(material.baseColor.b), 1.0f};
    Surface surface{base};
    if (material.texture >= 0) {
        surface.texture = textures_[static_cast<size_t>(material.texture)];
        surface.repeat = model_.textures[static_cast<size_t>(material.texture)].repeat;
    }
    // Keeps rotation and scale but drops the translation, so moving a model does not change its
    // normals. Any length that scale adds goes when the normal is normalised.
    const glm::mat3 turn(world);
    // Takes three indices per triangle; a leftover one or two at the end are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        RasterVertex corners[3];
        Vec3 normal(0.0f);
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = mesh.indices[i + k];
            corners[k] = {Vec3(world * engine::Vec4(mesh.positions[v], 1.0f)),
                          mesh.uvs.empty() ? engine::Vec2(0.0f) : mesh.uvs[v]};
            if (!mesh.normals.empty()) normal += mesh.normals[v];
        }
        // Faces are flat: the corners share the face's normal.
        normal = turn * normal;
        // Missing or cancelling normals sum to zero, which cannot be normalised, so such a face is
        // lit as if it looked straight up.
        normal = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : Vec3(0.0f, 1.0f, 0.0f);
        // The sky term runs from half strength on a face looking down to full on one looking up.
        // With the default light, an upward face gets 0.6 + 0.55 * 0.8, about 1.04, and a downward
        // one 0.3 with no sun.
        const float lit = light_.sky * (0.75f + 0.25f * normal.y) +
                          light_.sun * std::max(0.0f, glm::dot(normal, light_.towardsSun));
        Surface shaded = surface;
        shaded.tint = {base.r * lit, base.g * lit, base.b * lit, 1.0f};
        raster.triangle(corners[0], corners[1], corners[2], shaded);
    }
}

}  // namespace assetgen
