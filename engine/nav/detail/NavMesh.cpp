#include "engine/nav/detail/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourStatus.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// Search nodes for queries; the crowd has its own. Ample for a mesh of a few hundred polygons.
constexpr int kQueryNodes = 2048;
}  // namespace

std::unique_ptr<NavMesh> NavMesh::fromTileData(unsigned char* data, int size, Log& log) {
    std::unique_ptr<NavMesh> built(new NavMesh());
    built->mesh_.reset(dtAllocNavMesh());
    if (!built->mesh_) {
        dtFree(data);
        log.error("navigation mesh: out of memory");
        return nullptr;
    }
    // Detour takes the data only when it accepts the tile.
    if (dtStatusFailed(built->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log.error("navigation mesh: Detour refused the built tile");
        return nullptr;
    }
    built->query_.reset(dtAllocNavMeshQuery());
    if (!built->query_ || dtStatusFailed(built->query_->init(built->mesh_.get(), kQueryNodes))) {
        log.error("navigation mesh: the query object could not be set up");
        return nullptr;
    }
    const dtNavMesh& mesh = *built->mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    built->polygonCount_ = tile && tile->header ? tile->header->polyCount : 0;
    return built;
}

std::optional<MeshSpot> NavMesh::nearest(const Vec3& point, const Vec3& halfExtents) const {
    MeshSpot spot;
    const dtStatus status =
        query_->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents), &filter_,
                                &spot.polygon, glm::value_ptr(spot.point));
    if (dtStatusFailed(status) || spot.polygon == 0) return std::nullopt;
    return spot;
}

}  // namespace engine::detail
