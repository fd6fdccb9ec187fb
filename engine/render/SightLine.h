#pragma once
// Whether a straight line of sight between two points passes through what an object draws: the
// active mesh shapes on it and below it, tested by their triangles (from either side), with a
// box round each mesh ruling most of them out first. Reads the shapes, not the GPU, so it
// answers headless too; a camera uses it to find what hides its subject.
//
//   engine::SightLine sight;
//   if (sight.crosses(tree, cameraPosition, horsePosition)) ...

#include <memory>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"
#include "engine/render/detail/MeshFacts.h"
#include "engine/render/detail/SharedCache.h"

namespace engine {

class SceneObject;

class SightLine {
public:
    // True when the segment from `from` to `to` meets a triangle of a live shape under `root`
    // (the object itself included). Shapes with meshes that cannot be drawn are passed over.
    bool crosses(const SceneObject& root, const Vec3& from, const Vec3& to);

private:
    // The mesh's bounds and whether its arrays fit, worked out once per shared mesh.
    const render_detail::MeshFacts& facts(const std::shared_ptr<const Mesh>& mesh);

    render_detail::SharedCache<Mesh, render_detail::MeshFacts> meshes_;
};

}  // namespace engine
