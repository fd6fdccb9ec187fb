/*
 * Goes through the build's scenes in order, stages each one from its file, collects its enabled
 * NavSurfaces and, if there are some, writes one mesh file under the scene's name. The world
 * supplies the scene list, the Navigation settings and the log that receives each failure. The
 * first scene that fails ends the run, and meshes written before it stay in the folder. The names
 * of the baked scenes are compared with the expected list only after the loop, so a mismatch is
 * reported with the files already written.
 */
#include "tools/assetgen/navmesh/SceneNavMeshes.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "tools/assetgen/OutputFile.h"

namespace assetgen {

namespace {

// The surfaces that enroll with Navigation when the scene comes alive, in that order: enabled,
// on active objects, depth first from the first root.
std::vector<engine::NavSurface*> liveSurfaces(const engine::StagedScene& scene) {
    std::vector<engine::NavSurface*> live;
    for (engine::SceneObject* root : scene.roots) {
        for (engine::NavSurface* surface : root->findInDescendants<engine::NavSurface>()) {
            if (surface->enabled()) live.push_back(surface);
        }
    }
    return live;
}

// Bakes one scene when it has walkable ground; `baked` tells whether it had.
bool bakeScene(engine::World& world, const std::string& name, const std::filesystem::path& folder,
               bool& baked) {
    engine::Log& log = world.log();
    const auto index = world.build().sceneIndex(name);
    engine::SceneBuilder builder(world, name, index.value_or(-1), world.build().sceneFile(name));
    if (!builder.parse() || !builder.build(SIZE_MAX)) {
        log.error("navigation mesh baker: " + builder.error());
        return false;
    }
    // The surfaces are raw pointers found through this staged scene, so it has to stay in scope
    // until the bake is done.
    const engine::StagedScene scene = builder.take();
    const std::vector<engine::NavSurface*> surfaces = liveSurfaces(scene);
    baked = !surfaces.empty();
    // A scene without live surfaces is a success that writes nothing; the caller tells it apart by
    // the flag.
    if (!baked) return true;
    const engine::Navigation* navigation = world.service<engine::Navigation>();
    const std::vector<unsigned char> bytes =
        engine::bakeNavMesh(surfaces, navigation->settings(), log);
    // Surfaces that yield no bytes count as a failure, so no empty mesh file is written.
    if (bytes.empty()) {
        log.error("navigation mesh baker: scene '" + name + "' has NavSurfaces but no mesh");
        return false;
    }
    std::string error;
    if (!writeFileAtomically(engine::bakedNavMeshFile(folder, name), bytes, error)) {
        log.error("navigation mesh baker: " + error);
        return false;
    }
    return true;
}

}  // namespace

bool bakeSceneNavMeshes(engine::World& world, const std::filesystem::path& folder,
                        const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const std::string& name : world.build().scenes) {
        bool baked = false;
        if (!bakeScene(world, name, folder, baked)) return false;
        if (baked) found.push_back(name);
    }
    // Sorting both lists makes order irrelevant: expected "b a" matches found "a b". Repeats still
    // count, so "a a" does not match "a", and an empty list passes only if no scene was baked.
    std::vector<std::string> wanted = expected;
    std::sort(wanted.begin(), wanted.end());
    std::sort(found.begin(), found.end());
    if (found != wanted) {
        std::string list;
        for (const std::string& name : found) list += (list.empty() ? "" : " ") + name;
        world.log().error("navigation mesh baker: the scenes with a NavSurface are '" + list +
                          "', not the ones the build lists; update HR_NAVMESH_SCENES in "
                          "tools/assetgen/CMakeLists.txt");
        return false;
    }
    return true;
}

}  // namespace assetgen
