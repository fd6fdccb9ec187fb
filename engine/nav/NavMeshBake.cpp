/*
 * Bakes walkable surfaces into bytes ready to be saved, and names the file they belong in.
 * Navigation::loadBaked() builds its path with the same functions, so both sides agree on the
 * place.
 */
#include "engine/nav/NavMeshBake.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/detail/BakedNavMeshFile.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/WalkableGeometry.h"

namespace engine {

std::filesystem::path bakedNavMeshFolder(const std::filesystem::path& assetsFolder) {
    return assetsFolder / "navmeshes";
}

std::filesystem::path bakedNavMeshFile(const std::filesystem::path& folder,
                                       std::string_view scene) {
    // Folder "navmeshes" and scene "oval" give navmeshes/oval.navmesh.
    return folder / (std::string(scene) + ".navmesh");
}

std::vector<unsigned char> bakeNavMesh(const std::vector<NavSurface*>& surfaces,
                                       const NavMeshSettings& settings, Log& log) {
    const detail::WalkableTriangles ground = detail::gatherWalkableTriangles(surfaces, log);
    if (ground.triangleCount() == 0) {
        log.warning("navigation mesh: no NavSurface has a mesh to walk on");
        return {};
    }
    const std::vector<unsigned char> tile = detail::buildNavMeshTile(ground, settings, log);
    if (tile.empty()) return {};
    // The fingerprint covers the same ground and settings as the tile. Navigation computes it
    // again from what it gathers, to tell whether the file still fits.
    return detail::encodeBakedNavMesh(detail::navMeshInputFingerprint(ground, settings), tile);
}

}  // namespace engine
