#pragma once
// Private to engine/nav. Turns walkable triangles into a navigation mesh with Recast: one tile
// covering everything, sampled on the settings' voxel grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavMesh.h"
#include "engine/nav/detail/WalkableGeometry.h"

namespace engine {

class Log;

namespace detail {

// The Detour tile data of the mesh; empty when nothing walkable comes out (logged as a warning)
// or a build step fails (logged as an error). The same input always gives the same bytes.
std::vector<unsigned char> buildNavMeshTile(const WalkableTriangles& ground,
                                            const NavMeshSettings& settings, Log& log);
// The tile above made into a mesh; null when there is none (logged).
std::unique_ptr<NavMesh> buildNavMesh(const WalkableTriangles& ground,
                                      const NavMeshSettings& settings, Log& log);

// Everything the tile is made from: the triangles in order, the settings and the Recast
// configuration derived from them (its fixed tuning too, so changing that here stales the baked
// meshes). Equal fingerprints mean buildNavMeshTile would give the same bytes.
uint64_t navMeshInputFingerprint(const WalkableTriangles& ground, const NavMeshSettings& settings);

}  // namespace detail
}  // namespace engine
