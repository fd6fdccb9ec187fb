#pragma once
// Gives its object a triangle mesh (usually one node of a loaded model). Renderers, mesh
// colliders and the navigation mesh builder read it; the mesh is shared, never copied.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Mesh.h"

namespace engine {

class MeshShape : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
