#pragma once
// A loaded scene: its name, its place in the build order and its root objects in order.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    // -1 for a scene that is not in the build (the scene of objects kept across loads).
    int buildIndex() const { return buildIndex_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    int buildIndex_;
    std::vector<SceneObject*> roots_;
};

}  // namespace engine
