#pragma once
// Gives its object a triangle mesh and how its surface looks (usually one node of a loaded
// model). Renderers, mesh colliders and the navigation mesh builder read it. The mesh and the
// picture are shared; the look is the object's own copy, so recolouring one object leaves the
// others that came from the same model alone.
//
// Scene files may name the mesh and the look by asset reference (the syntax is in
// AssetLibrary.h), in the designer fields "mesh" and "look"; the scene builder loads them through
// the world's ShapeAssets service, and they replace what the model node gave. On a model node the
// entry configures the node's own shape:
//   { "part": "Body", "components": [ { "type": "MeshShape",
//       "fields": { "mesh": "models/horse.glb#Body", "look": "models/horse.glb#Coat" } } ] }

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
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
    // From 1 (solid) down to 0 (unseen): below 1 the shape is drawn see-through over the solid
    // ones, each surface once, nearest first; its shadow stays.
    float opacity = 1.0f;
    // Off for a shape that should leave no trace on the ground (a ghost).
    bool castsShadow = true;
    // The references `mesh` and `look` were loaded from; empty when they came from the model node
    // or from code. Code that sets them from a reference keeps the reference here too, so that a
    // scene tool can write the choice back into the scene file.
    std::string meshReference;
    std::string lookReference;

    static void describe(Fields<MeshShape>& f) {
        f.field("mesh", &MeshShape::meshReference).field("look", &MeshShape::lookReference);
    }
};

// Finds the meshes and looks that asset references name; the asset library provides it as a
// world service. Null, with `problem` set to one line, when a reference names nothing usable.
class ShapeAssets {
public:
    virtual std::shared_ptr<const Mesh> findMesh(std::string_view reference,
                                                 std::string& problem) = 0;
    virtual std::shared_ptr<const SurfaceLook> findLook(std::string_view reference,
                                                        std::string& problem) = 0;

protected:
    ~ShapeAssets() = default;
};

}  // namespace engine
