#pragma once
// A scene's navigation mesh made ahead of time. The build bakes one for every scene with a
// NavSurface (tools/assetgen/navmesh) into the assets folder, and Navigation loads it in place
// of building the mesh with Recast, when the walkable ground and the settings it gathers at run
// time are the ones the file was baked from (see Navigation::useBakedMeshes).

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/nav/NavMeshSettings.h"

namespace engine {

class Log;
class NavSurface;

// The folder of the baked meshes in the assets folder, and the file of one scene's there.
std::filesystem::path bakedNavMeshFolder(const std::filesystem::path& assetsFolder);
std::filesystem::path bakedNavMeshFile(const std::filesystem::path& folder, std::string_view scene);

// The bytes of the baked mesh of these surfaces (in the order they enroll with Navigation), built
// as Navigation builds it; empty when no mesh comes out (logged, as at run time).
std::vector<unsigned char> bakeNavMesh(const std::vector<NavSurface*>& surfaces,
                                       const NavMeshSettings& settings, Log& log);

}  // namespace engine
