/*
 * Flattens a built scene into plain records and compares two such lists. captureScene walks the
 * scene's objects in order and hands each component to captureComponent, with a per-object tally
 * that numbers components of one type. firstDifference then pairs the two lists by index and stops
 * at the first mismatch, which differenceOf puts into words; an empty text means equal throughout.
 * The records keep raw pointers to objects, components and meshes, so those may be followed only
 * while the scene still holds them.
 */
#include "tools/scenecheck/SceneState.h"

#include <cmath>
#include <map>
#include <typeindex>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"

namespace tools {

namespace {

// `seen` carries the tally from one component to the next, so the components of one object must
// share a single map and be passed in order.
ComponentState captureComponent(const engine::Component& component,
                                const engine::ComponentRegistry& registry,
                                std::map<std::type_index, size_t>& seen) {
    ComponentState state;
    // typeid on a reference gives the dynamic type, so a derived component is looked up and
    // counted as itself, not as Component.
    const std::type_index type(typeid(component));
    state.component = &component;
    if (const engine::ComponentType* registered = registry.find(type)) {
        state.type = registered->name();
    }
    // The map starts a new type at 0 and the old value is stored: two components of one type get 0
    // and 1. Unregistered and destroying ones count too.
    state.occurrence = seen[type]++;
    state.enabled = component.enabled();
    state.destroying = component.destroying();
    if (const auto* shape = dynamic_cast<const engine::MeshShape*>(&component)) {
        state.shape = true;
        state.meshReference = shape->meshReference;
        state.lookReference = shape->lookReference;
        state.mesh = shape->mesh.get();
        state.look = shape->look;
    }
    return state;
}

// Poses read back from a file went through decimal text and Euler angles.
constexpr float kPoseTolerance = 1e-4f;

// q and -q are the same rotation, hence the absolute dot product. For unit quaternions the limit
// of 0.9999 lets through a turn of about 1.6 degrees.
bool samePose(const ObjectState& a, const ObjectState& b) {
    return glm::distance(a.position, b.position) <= kPoseTolerance &&
           glm::distance(a.scale, b.scale) <= kPoseTolerance &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - kPoseTolerance;
}

// Meshes are compared by address, so equal references still differ when the pointers do. For
// anything but a MeshShape the shape fields keep their defaults and compare equal.
bool sameComponent(const ComponentState& a, const ComponentState& b) {
    return a.type == b.type && a.enabled == b.enabled && a.destroying == b.destroying &&
           a.meshReference == b.meshReference && a.lookReference == b.lookReference &&
           a.mesh == b.mesh && a.look.color == b.look.color && a.look.picture == b.look.picture;
}

std::string differenceOf(const ObjectState& a, const ObjectState& b) {
    // Paths come first because the later messages name the object by a.path alone.
    if (a.path != b.path) return "object '" + a.path + "' is '" + b.path + "' in the other";
    const std::string where = "'" + a.path + "': ";
    if (a.active != b.active || a.destroying != b.destroying) return where + "its switch";
    if (a.tag != b.tag || a.layer != b.layer) return where + "its tag or layer";
    if (!samePose(a, b)) return where + "its pose";
    // The loop below indexes both lists by a's size, so unequal counts must return before it.
    if (a.components.size() != b.components.size()) return where + "its number of components";
    for (size_t i = 0; i < a.components.size(); ++i) {
        if (!sameComponent(a.components[i], b.components[i])) {
            const std::string& type = a.components[i].type;
            return where + "its component " + std::to_string(i) + " (" +
                   (type.empty() ? std::string("unregistered") : type) + ")";
        }
    }
    return {};
}

}  // namespace

std::string firstDifference(const std::vector<ObjectState>& a, const std::vector<ObjectState>& b) {
    if (a.size() != b.size()) {
        return "the scene has " + std::to_string(a.size()) + " objects, the other " +
               std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::string difference = differenceOf(a[i], b[i]); !difference.empty()) {
            return difference;
        }
    }
    return {};
}

std::vector<ObjectState> captureScene(const engine::StagedScene& scene,
                                      const engine::ComponentRegistry& registry) {
    std::vector<ObjectState> states;
    states.reserve(scene.objects.size());
    for (const auto& object : scene.objects) {
        ObjectState state;
        state.object = object.get();
        state.path = object->path();
        state.active = object->activeSelf();
        state.destroying = object->destroying();
        state.tag = object->tag();
        state.layer = object->layer();
        state.position = object->transform().localPosition();
        state.rotation = object->transform().localRotation();
        state.scale = object->transform().localScale();
        // Declared inside the loop so that numbering starts again at 0 for each object.
        std::map<std::type_index, size_t> seen;
        for (const auto& component : object->components()) {
            state.components.push_back(captureComponent(*component, registry, seen));
        }
        states.push_back(std::move(state));
    }
    return states;
}

}  // namespace tools
