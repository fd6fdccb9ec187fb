/*
 * Keeps the object tree consistent: parent links, child lists and the root list of a scene change
 * together here. Only a root carries a scene pointer, so objects below it find their scene by
 * walking up. Changes to activation or hierarchy are passed on to the World, which also carries
 * out attaching, destroying and keeping.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Scene* SceneObject::scene() const {
    const SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

// The effective state is read before the change so the world can compare. Below an inactive parent
// it is false both before and after.
void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (inWorld_) world_.objectActivationChanged(*this, was);
}

SceneObject* SceneObject::root() {
    SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

// Leaves the object in no list, and a root's scene_ still set; the caller must place it again.
void SceneObject::detachFromParent() {
    world_.noteHierarchyChanged();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
}

// With a null parent the object becomes the last root of the scene it was in; under a parent it
// belongs to that parent's scene.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Pose, activation and scene all depend on the old chain, so they are read before detaching.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const bool was = activeInHierarchy();
    Scene* home = scene();
    detachFromParent();
    if (parent) {
        parent->children_.push_back(this);
        parent_ = parent;
        scene_ = nullptr;
    } else {
        scene_ = home;
        if (scene_) scene_->roots_.push_back(this);
    }
    transform_.changed();  // a new chain above
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. If any parent component
        // is zero, no division is made and the old world scale becomes the local one.
        transform_.setLocalScale(
            glm::all(glm::notEqual(parentScale, Vec3(0.0f))) ? scale / parentScale : scale);
    }
    if (inWorld_) world_.objectActivationChanged(*this, was);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Takes the first child of each name without going back: if two children are called A and only the
// second holds B, "A/B" gives null. An empty path gives this object.
SceneObject* SceneObject::child(std::string_view relativePath) const {
    const SceneObject* at = this;
    while (!relativePath.empty()) {
        const size_t slash = relativePath.find('/');
        const std::string_view name = relativePath.substr(0, slash);
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [name](const SceneObject* c) { return c->name_ == name; });
        if (it == at->children_.end()) return nullptr;
        at = *it;
        relativePath = slash == std::string_view::npos ? "" : relativePath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::vector<SceneObject*> SceneObject::descendants(bool includeInactive) const {
    std::vector<SceneObject*> below;
    for (const SceneObject* c : children_) {
        c->forEachDescendant(includeInactive, [&below](const SceneObject& o) {
            below.push_back(const_cast<SceneObject*>(&o));
        });
    }
    return below;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    world_.attach(*this, std::move(component));
}

void SceneObject::destroy() {
    if (!destroying_) world_.markDestroyed(*this);
}

// Passes the root, so calling this on a child keeps the whole tree.
void SceneObject::keepAcrossLoads() {
    world_.keep(*root());
}

}  // namespace engine
