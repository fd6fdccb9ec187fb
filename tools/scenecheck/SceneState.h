#pragma once
// What a scene file can hold of a built scene, object by object: each object's switch, tag,
// layer and local pose, each component's switch, and a MeshShape's mesh and look with the asset
// references they came from. Taken before and after an edit, two of these tell what changed and
// whether the file can say it; designer fields of other components are not part of it.

#include <string>
#include <vector>

#include "engine/core/MeshShape.h"
#include "engine/math/Math.h"

namespace engine {
class Component;
class ComponentRegistry;
class SceneObject;
struct StagedScene;
}  // namespace engine

namespace tools {

struct ComponentState {
    const engine::Component* component = nullptr;
    std::string type;       // the registered name; empty for a type scene files cannot name
    size_t occurrence = 0;  // how many components of the same type come before it on the object
    bool enabled = true;
    bool destroying = false;
    bool shape = false;  // a MeshShape: the fields below are set
    std::string meshReference;
    std::string lookReference;
    const engine::Mesh* mesh = nullptr;
    engine::SurfaceLook look;
};

struct ObjectState {
    const engine::SceneObject* object = nullptr;
    std::string path;
    bool active = true;
    bool destroying = false;
    std::string tag;
    int layer = 0;
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::kIdentityRotation;
    engine::Vec3 scale{1.0f};
    std::vector<ComponentState> components;
};

// Every object of the scene, model nodes included, in build order.
std::vector<ObjectState> captureScene(const engine::StagedScene& scene,
                                      const engine::ComponentRegistry& registry);

// The first difference between two captures of the same scene (object paths, switches, tags,
// layers, poses within rounding, shapes), or an empty text when they agree.
std::string firstDifference(const std::vector<ObjectState>& a, const std::vector<ObjectState>& b);

}  // namespace tools
