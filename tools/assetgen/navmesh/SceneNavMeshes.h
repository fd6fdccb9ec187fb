#pragma once
// Bakes the navigation meshes of the build's scenes: every scene whose NavSurfaces come alive
// with it gets the mesh Navigation would build for it at run time, from the same scene file, the
// same models and the same settings, written where the game looks for it (NavMeshBake.h).

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace assetgen {

// The NavSurface scenes must be the ones the build declares (`expected`), so that a scene
// that gains or loses its walkable ground is noticed by whoever lists the build's outputs.
// Returns false, with the reason in the world's log, when a scene cannot be built, a mesh
// cannot be made or written, or the scenes are not the expected ones.
bool bakeSceneNavMeshes(engine::World& world, const std::filesystem::path& folder,
                        const std::vector<std::string>& expected);

}  // namespace assetgen
