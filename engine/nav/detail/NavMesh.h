#pragma once
// Private to engine/nav (includes Detour). A built navigation mesh and the query object that
// finds points on it.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <span>

#include "engine/math/Math.h"

namespace engine {

class Log;

namespace detail {

// A point on the mesh and the polygon it lies in.
struct MeshSpot {
    dtPolyRef polygon = 0;
    Vec3 point{0.0f};
};

class NavMesh {
public:
    // A mesh of one tile, from a copy of the tile data dtCreateNavMeshData made (just built, or
    // read back from a baked file and checked). Null, logged, when Detour refuses it.
    static std::unique_ptr<NavMesh> fromTile(std::span<const unsigned char> tile, Log& log);

    // The nearest mesh point to `point` among the polygons that reach into the box of these
    // half-extents around it.
    std::optional<MeshSpot> nearest(const Vec3& point, const Vec3& halfExtents) const;
    int polygonCount() const { return polygonCount_; }
    dtNavMesh& detour() { return *mesh_; }

private:
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    dtQueryFilter filter_;
    int polygonCount_ = 0;
};

}  // namespace detail
}  // namespace engine
