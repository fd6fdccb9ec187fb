/*
 * Applies one component action to a scene file by comparing snapshots. The file's text is built
 * into a staged scene, its state is captured before and after the action, and the differences
 * become edits to the same text. The edited text is then built a second time and must match the
 * state after the action before it replaces the file. Each stage returns early with its reason in
 * the result's error, so the write comes last.
 */
#include "tools/scenecheck/SceneAction.h"

#include <fstream>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"
#include "tools/scenecheck/SceneEdits.h"
#include "tools/scenecheck/SceneState.h"

namespace tools {

namespace {

// Binary mode brings the text in byte for byte, so line ends are not translated on the way.
bool readText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Written beside the file and moved over it, so a failed write leaves the old file whole.
bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".writing";
    {
        // The inner block closes the stream before the rename, so the file is complete and no
        // longer held open when it is moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

// Turns oval.scene.json into oval. A name that is nothing but the suffix, or that lacks it, stays
// whole, so the result is not cut down to nothing.
std::string sceneNameOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    const std::string suffix = ".scene.json";
    if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

// Parses the text it is given, not what is on disk; the file path only supplies the scene's name
// and its place in messages. That lets edited text be tried out before it is written. `staged` is
// assigned only on success, `error` only on failure.
bool buildScene(engine::World& world, const std::filesystem::path& file, std::string_view text,
                engine::StagedScene& staged, std::string& error) {
    engine::SceneBuilder builder(world, sceneNameOf(file), -1, file);
    if (!builder.parseText(text, file.string()) || !builder.build(SIZE_MAX)) {
        error = builder.error();
        return false;
    }
    staged = builder.take();
    return true;
}

engine::SceneObject* findObject(const engine::StagedScene& scene, std::string_view path) {
    // Only the first slash splits the path: Track/Gates/Left looks for the root Track and then for
    // Gates/Left below it.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (engine::SceneObject* root : scene.roots) {
        if (root->name() != rootName) continue;
        // Roots may share a name, so when one lacks the rest of the path the search goes on to the
        // next.
        if (engine::SceneObject* found = root->child(rest)) return found;
    }
    return nullptr;
}

// Returns the first match in the object's component order; later components of the same type
// cannot be reached by a request.
engine::Component* findComponent(const engine::SceneObject& object,
                                 const engine::ComponentType& type) {
    for (const auto& c : object.components()) {
        if (type.isTypeOf(*c)) return c.get();
    }
    return nullptr;
}

// Calls the action, collecting what it logs as errors; false when it could not be called.
bool callAction(engine::World& world, const engine::StagedScene& scene,
                const SceneActionRequest& request, SceneActionResult& result) {
    // The lookups go from object to type to component to action, each with its own message, and
    // all of them finish before anything in the scene is touched.
    engine::SceneObject* object = findObject(scene, request.objectPath);
    if (!object) {
        result.error = "the scene has no object '" + request.objectPath + "'";
        return false;
    }
    const engine::ComponentType* type = world.registry().find(request.component);
    if (!type) {
        result.error = "'" + request.component + "' is not a component type";
        return false;
    }
    engine::Component* component = findComponent(*object, *type);
    if (!component) {
        result.error = "'" + request.objectPath + "' has no " + request.component;
        return false;
    }
    const engine::ComponentType::Action* action = type->findAction(request.action);
    if (!action) {
        result.error = request.component + " has no action '" + request.action + "'";
        return false;
    }
    // A request has no place for an argument, so such an action is refused rather than called with
    // an empty one.
    if (action->argument != engine::ArgumentKind::None) {
        result.error = request.component + "." + request.action + " takes an argument";
        return false;
    }
    // Starts after the lookups, so what it collects belongs to the call itself.
    engine::LogCapture capture(world.log());
    try {
        action->call(*component, engine::ActionArgument{});
    } catch (const std::exception& e) {
        result.error = request.component + "." + request.action + " failed: " + e.what();
        return false;
    }
    for (const auto& line : capture.lines()) {
        if (line.level >= engine::LogLevel::Error) result.errors.push_back(line.text);
    }
    // An action that logged an error counts as failed even though it returned normally, because
    // its changes may be half done.
    if (!result.errors.empty()) {
        result.error = request.component + "." + request.action + " logged errors";
        return false;
    }
    return true;
}

}  // namespace

SceneActionResult runSceneAction(engine::World& world, const SceneActionRequest& request) {
    SceneActionResult result;
    const std::filesystem::path& file = request.sceneFile;
    std::string text;
    if (!readText(file, text)) {
        result.error = file.string() + ": cannot read the scene file";
        return result;
    }
    engine::StagedScene scene;
    if (!buildScene(world, file, text, scene, result.error)) return result;
    // Has to be taken before the call: the action changes this very scene in place, and afterwards
    // the old values are gone.
    const std::vector<ObjectState> before = captureScene(scene, world.registry());
    const size_t worldObjects = world.objectCount();
    if (!callAction(world, scene, request, result)) return result;
    // The snapshots cover only the staged scene, so an object made elsewhere in the world would
    // not show up in them; the count reveals it.
    if (world.objectCount() != worldObjects) {
        result.error = "the action made objects outside the scene; nothing was written";
        return result;
    }
    const std::vector<ObjectState> after = captureScene(scene, world.registry());
    std::string problem;
    const std::vector<SceneEdit> edits = editsBetween(before, after, world.build(), problem);
    if (!problem.empty()) {
        result.error = "the file cannot hold what the action did: " + problem;
        return result;
    }
    // No edits is a success: the error stays empty and the file is not rewritten, so its layout is
    // kept as well.
    if (edits.empty()) return result;
    const std::string edited = applyEdits(text, edits, problem);
    if (!problem.empty()) {
        result.error = file.string() + ": " + problem;
        return result;
    }
    // A second, separate scene built from the edited text. It shows whether the edits landed on
    // the right entries and whether values survive the trip through text, such as a rotation
    // stored as Euler angles.
    engine::StagedScene rebuilt;
    if (!buildScene(world, file, edited, rebuilt, problem)) {
        result.error = "the edited scene would not load: " + problem;
        return result;
    }
    if (std::string difference = firstDifference(after, captureScene(rebuilt, world.registry()));
        !difference.empty()) {
        result.error = "the edited scene would not load as the action left it: " + difference;
        return result;
    }
    if (!writeText(file, edited)) {
        result.error = file.string() + ": cannot write the scene file";
        return result;
    }
    // Filled in last, so a result that carries an error lists no edits.
    for (const SceneEdit& edit : edits) result.edits.push_back(edit.describe());
    return result;
}

}  // namespace tools
