#pragma once
// Whether a straight line of sight between two points passes through what an object draws: the
// active mesh shapes on it and below it, tested by their triangles (from either side), with a
// box round each mesh ruling most of them out first. Reads the shapes, not the GPU, so it
// answers headless too; a camera uses it to find what hides its subject.
//
//   engine::SightLine sight;
//   if (sight.crosses(tree, cameraPosition, horsePosition)) ...

#include <memory>
#include <span>
#include <vector>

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
    // True when any of the segments from `from` to one of `to` does.
    bool crosses(const SceneObject& root, const Vec3& from, std::span<const Vec3> to);

private:
    // A run of consecutive triangles and the box round them: a long mesh made in order (a
    // rail round the track) is mostly ruled out run by run.
    struct Run {
        Vec3 lowest;
        Vec3 highest;
        size_t firstIndex;
        size_t indexCount;
    };
    struct Shape {
        render_detail::MeshFacts facts;
        std::vector<Run> runs;
        Vec3 centre{0.0f};  // of the bounds, and the radius of the ball round them
        float radius = 0.0f;
    };
    static Shape examine(const Mesh& mesh);
    static bool meets(const Shape& shape, const Mesh& mesh, const Vec3& from, const Vec3& along);

    render_detail::SharedCache<Mesh, Shape> meshes_;
};

}  // namespace engine
