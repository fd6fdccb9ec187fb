#pragma once
// Gives its object a triangle mesh and how its surface looks (usually one node of a loaded
// model). Renderers, mesh colliders and the navigation mesh builder read it. The mesh and the
// picture are shared; the look is the object's own copy, so recolouring one object leaves the
// others that came from the same model alone.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Image.h"
#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace engine {

struct SurfaceLook {
    Color color;                           // multiplies the picture
    std::shared_ptr<const Image> picture;  // may be empty: plain colour
};

class MeshShape : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    SurfaceLook look;
};

}  // namespace engine
