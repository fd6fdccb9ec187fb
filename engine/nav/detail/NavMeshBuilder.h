#pragma once
// Private to engine/nav. Turns walkable triangles into a navigation mesh with Recast: one tile
// covering everything, sampled on the settings' voxel grid.

#include <memory>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavMesh.h"
#include "engine/nav/detail/WalkableGeometry.h"

namespace engine {

class Log;

namespace detail {

// Null when nothing walkable comes out (logged as a warning) or a build step fails (logged as
// an error).
std::unique_ptr<NavMesh> buildNavMesh(const WalkableTriangles& ground,
                                      const NavMeshSettings& settings, Log& log);

}  // namespace detail
}  // namespace engine
