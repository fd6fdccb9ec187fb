#pragma once
// What the renderer needs to know about a mesh before drawing it, worked out once per shared
// mesh: its local bounds and whether its arrays fit together.

#include <cstddef>
#include <string>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace engine::render_detail {

struct MeshFacts {
    Vec3 lowest{0.0f};
    Vec3 highest{0.0f};
    bool drawable = false;
    std::string problem;  // why it is not drawable
};

MeshFacts examineMesh(const Mesh& mesh);

}  // namespace engine::render_detail
