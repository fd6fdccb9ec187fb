#pragma once
// A scene object: a named node of the scene hierarchy with a tag, a layer, an active flag, a
// transform, and the components that give it behaviour. Objects belong to their scene and end
// with it, unless kept across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"

namespace engine {

class Scene;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return world_; }
    // The scene the object belongs to (its root's scene).
    Scene* scene() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Index into the build settings' named layers.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // The object's own switch; it runs only while it and all its ancestors are switched on.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* root();
    // Moves the object under `parent` (null: to the root of its scene).
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Names from the scene root down, separated by '/'.
    std::string path() const;
    // A descendant by a relative path such as "Body/Head"; null when there is none.
    SceneObject* child(std::string_view relativePath) const;

    // Adds a component at run time; it is created (and enabled) at once when the object is
    // active, otherwise when the object is first activated.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = ComponentMaker::make<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    void attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of type T on this object.
    template <class T>
    T* find() const {
        for (const auto& c : components_) {
            if (auto* match = componentAs<T>(c.get()); match && !c->destroying()) return match;
        }
        return nullptr;
    }
    // The first T on this object or, failing that, on the nearest ancestor that has one.
    template <class T>
    T* findInAncestors() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* match = o->find<T>()) return match;
        }
        return nullptr;
    }
    // Every T on this object and its descendants, depth first, a parent before its children.
    // Inactive objects (and everything below them) are skipped unless includeInactive is set.
    template <class T>
    std::vector<T*> findInDescendants(bool includeInactive = false) const {
        std::vector<T*> found;
        forEachDescendant(includeInactive, [&found](const SceneObject& o) {
            for (const auto& c : o.components_) {
                if (auto* match = componentAs<T>(c.get()); match && !c->destroying()) {
                    found.push_back(match);
                }
            }
        });
        return found;
    }
    // The objects below this one, depth first, a parent before its children; inactive objects
    // (and everything below them) are skipped unless includeInactive is set.
    std::vector<SceneObject*> descendants(bool includeInactive = false) const;

    template <class T>
    T* findInDescendant(bool includeInactive = false) const {
        T* first = nullptr;
        forEachDescendant(includeInactive, [&first](const SceneObject& o) {
            if (!first) first = o.find<T>();
        });
        return first;
    }

    // Marks the object and everything below it for destruction at the end of the frame.
    void destroy();
    bool destroying() const { return destroying_; }
    // Keeps the object's root, with everything below it, alive across scene loads.
    void keepAcrossLoads();

    const LifeToken& lifeToken() const { return life_; }

private:
    friend class World;
    friend class SceneBuilder;

    template <class Visit>
    void forEachDescendant(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeSelf_) return;
        visit(*this);
        for (const SceneObject* c : children_) c->forEachDescendant(includeInactive, visit);
    }
    void detachFromParent();

    World& world_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dead_ = false;     // its destroyed moment has run; freed at the end of the frame
    bool inWorld_ = false;  // false while a scene is still being built
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    LifeToken life_;
};

}  // namespace engine
