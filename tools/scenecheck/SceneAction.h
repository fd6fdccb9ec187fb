#pragma once
// Runs an authoring command on a scene file and keeps its result in the file, the way a scene
// editor runs a component's command: the scene is built without coming to life (no created or
// first-frame moments run), the no-argument action is called on the first component of the named
// type on the object, and what it changed is written back into the file.
//
// Written back: object switches, tags, layers and local poses; component switches; a
// MeshShape's mesh and look by asset reference. Not seen, so not written: designer fields of
// other components and anything outside the scene. The file is left untouched, with the reason,
// when the action logs an error or throws, when it changes something the file cannot hold (adds
// or destroys objects or components, gives a shape a mesh or look without a reference), or when
// the written file would not build back to what the action left.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace tools {

struct SceneActionRequest {
    std::filesystem::path sceneFile;
    std::string objectPath;  // from the scene root, as references name objects
    std::string component;   // the registered type name
    std::string action;
};

struct SceneActionResult {
    std::string error;                // empty when the action ran and its result was kept
    std::vector<std::string> edits;   // each value written, one line each; empty: nothing changed
    std::vector<std::string> errors;  // what the action logged as errors
};

// `world` supplies the component types, the build settings (tags, layers) and the services the
// scene and the action need (the asset library for models, meshes and looks).
SceneActionResult runSceneAction(engine::World& world, const SceneActionRequest& request);

}  // namespace tools
