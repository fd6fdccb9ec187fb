#pragma once
// Collects flat-shaded faces into a mesh. Every face gets vertices of its own that carry the
// face's normal, which gives the faceted low-poly look. Positions are in glTF space (right-handed,
// +Y up, an asset's front facing +Z); faces are counter-clockwise seen from outside. Faces of no
// area are dropped, so shapes may pinch to a point.

#include <string>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace assetgen {

class MeshBuilder {
public:
    // Faces added from now on are first moved by this placement: a rotation and translation,
    // optionally with a positive scale (a mirror would turn the faces inside out).
    void setPlacement(const engine::Mat4& placement);
    void resetPlacement() { placement_ = engine::Mat4(1.0f); }

    void triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec2 ta, engine::Vec2 tb,
                  engine::Vec2 tc);
    // One facet for a quad that is close to planar; a-b-c-d run counter-clockwise.
    void quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec2 ta,
              engine::Vec2 tb, engine::Vec2 tc, engine::Vec2 td);

    engine::Mesh finish(std::string name) const;

private:
    void facet(const engine::Vec3* corners, const engine::Vec2* uvs, int count);

    engine::Mesh mesh_;
    engine::Mat4 placement_{1.0f};
};

}  // namespace assetgen
