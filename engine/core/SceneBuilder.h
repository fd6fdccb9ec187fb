#pragma once
// Builds the objects of a scene file without touching the live world, so that a file that
// fails anywhere leaves nothing behind. Used by the scene switcher (synchronous and spread over
// frames) and by tools that check scene files.
//
// A scene file is JSON:
//   { "objects": [ { "name": "Camera", "tag": "MainCamera", "layer": "Default",
//                    "active": true, "position": [0, 2, -5], "rotation": [10, 0, 0],
//                    "scale": [1, 1, 1], "model": "models/horse.glb",
//                    "components": [ { "type": "CameraFollow", "enabled": true,
//                                      "fields": { "target": "Horses/horse0" } } ],
//                    "children": [ ... ] } ] }
// Only "name" is required. References name objects by their path from the scene root. A
// "model" entry builds that model's nodes as children of the object (before its own children),
// so references may point into a model; a child entry with "part": "Saddle/Jockey" instead of a
// name adds components (and tag, layer, switch, pose) to that node of the parent's model; there,
// a component entry of a type the model already put on the node (its MeshShape) sets up that
// component instead of adding another. A MeshShape's "mesh" and "look" name assets by reference
// (see MeshShape.h).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class World;

// The objects of a built scene, not yet in the world.
struct StagedScene {
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> roots;
};

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string sceneName, int buildIndex, std::filesystem::path file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Reads and parses the file. False on failure (see error()).
    bool parse();
    // Parses scene text directly (tools, tests); `origin` names it in messages.
    bool parseText(std::string_view text, std::string origin);
    // Builds up to `objectBudget` more objects; once all exist, resolves the references.
    // True when the scene is complete; false while work remains or after a failure.
    bool build(size_t objectBudget);

    bool parsed() const { return parsed_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool complete() const { return complete_; }
    // Fraction of the work done, from 0 to 1.
    float progress() const;
    // Hands the built objects over; only once complete.
    StagedScene take();

private:
    struct Impl;
    void buildOne();

    void fail(std::string message);

    World& world_;
    std::string sceneName_;
    int buildIndex_;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    bool parsed_ = false;
    bool complete_ = false;
};

}  // namespace engine
