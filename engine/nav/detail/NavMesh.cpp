/*
 * Turns the bytes of one Detour tile into a mesh with its query object, then answers nearest-point
 * queries on it. fromTile either returns an object whose mesh and query are both set up, or logs
 * the reason and returns null, so nearest uses the query without checking it. The query keeps a
 * pointer to the mesh, which is why one object owns both.
 */
#include "engine/nav/detail/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourStatus.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// Search nodes for queries; the crowd has its own. Ample for a mesh of a few hundred polygons.
constexpr int kQueryNodes = 2048;

std::string refusal(dtStatus status) {
    if (dtStatusDetail(status, DT_WRONG_MAGIC)) return "it is not Detour tile data";
    if (dtStatusDetail(status, DT_WRONG_VERSION)) return "it was made by another Detour version";
    if (dtStatusDetail(status, DT_OUT_OF_MEMORY)) return "out of memory";
    return "status " + std::to_string(status);
}
}  // namespace

std::unique_ptr<NavMesh> NavMesh::fromTile(std::span<const unsigned char> tile, Log& log) {
    if (tile.size() < sizeof(dtMeshHeader)) {
        log.error("navigation mesh: the tile holds " + std::to_string(tile.size()) +
                  " bytes, too few for its header");
        return nullptr;
    }
    std::unique_ptr<NavMesh> built(new NavMesh());
    built->mesh_.reset(dtAllocNavMesh());
    // Detour releases an accepted tile with dtFree (DT_TILE_FREE_DATA), so the copy has to come
    // from dtAlloc and not from new.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    // Either allocation can fail alone. The mesh is freed through built, but data is still a raw
    // pointer and dtFree accepts null.
    if (!built->mesh_ || !data) {
        dtFree(data);
        log.error("navigation mesh: out of memory");
        return nullptr;
    }
    std::memcpy(data, tile.data(), tile.size());
    // Detour takes the data only when it accepts the tile.
    if (const dtStatus status =
            built->mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA);
        dtStatusFailed(status)) {
        dtFree(data);
        log.error("navigation mesh: Detour refused the tile: " + refusal(status));
        return nullptr;
    }
    built->query_.reset(dtAllocNavMeshQuery());
    if (!built->query_ || dtStatusFailed(built->query_->init(built->mesh_.get(), kQueryNodes))) {
        log.error("navigation mesh: the query object could not be set up");
        return nullptr;
    }
    const dtNavMesh& mesh = *built->mesh_;
    const dtMeshTile* loaded = mesh.getTile(0);
    // A mesh initialised from a single tile's data has room for just that tile, at index 0.
    built->polygonCount_ = loaded && loaded->header ? loaded->header->polyCount : 0;
    return built;
}

std::optional<MeshSpot> NavMesh::nearest(const Vec3& point, const Vec3& halfExtents) const {
    MeshSpot spot;
    const dtStatus status =
        query_->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents), &filter_,
                                &spot.polygon, glm::value_ptr(spot.point));
    // Detour also reports success when no polygon lies in the box and leaves the reference at 0,
    // so the status alone does not tell a hit from a miss.
    if (dtStatusFailed(status) || spot.polygon == 0) return std::nullopt;
    return spot;
}

}  // namespace engine::detail
