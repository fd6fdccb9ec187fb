#pragma once
// Turns what an edit changed in a built scene into entries of its scene file. What a file can
// say: an object's "active", "tag", "layer", "position", "rotation" (as Euler angles) and
// "scale"; a component's "enabled"; a MeshShape's "mesh" and "look" references. An object that a
// model made gets a part entry under the nearest object the file names; a component that has no
// entry yet (a model node's MeshShape) gets one.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Math.h"
#include "tools/scenecheck/SceneState.h"

namespace engine {
struct BuildSettings;
}

namespace tools {

struct SceneEdit {
    std::string objectPath;
    std::string component;  // the registered type; empty for a property of the object itself
    size_t occurrence = 0;  // which component of that type on the object
    bool field = false;     // a designer field of the component (else "enabled")
    std::string key;
    std::variant<bool, std::string, engine::Vec3> value;

    // "Horses/horse0/Body: MeshShape.mesh = \"models/horse.glb#Body\"", for the tool's report.
    std::string describe() const;
};

// The edits that turn `before` into `after`, two captures of one built scene. When something
// changed that a scene file cannot hold, `problem` names the first such change.
std::vector<SceneEdit> editsBetween(const std::vector<ObjectState>& before,
                                    const std::vector<ObjectState>& after,
                                    const engine::BuildSettings& build, std::string& problem);

// The scene file's text with the edits made, keeping every other entry and the order of keys;
// it is written with the indentation the file had. Empty, with `problem` set, when the text is
// not a scene file.
std::string applyEdits(std::string_view sceneText, const std::vector<SceneEdit>& edits,
                       std::string& problem);

}  // namespace tools
