/*
 * Runs the Recast pipeline over the ground triangles: voxels, filtered floor, regions, outlines,
 * polygons, sampled heights, and last the packed Detour tile. Each step reads what the one before
 * it made, and the first that fails ends the build with an empty tile. configFor alone turns the
 * settings into Recast's units; the build and the fingerprint both call it, so they see the same
 * configuration.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/detail/Fingerprint.h"

namespace engine::detail {

namespace {

// Polygons every query and the crowd accept.
constexpr unsigned short kWalkFlag = 1;
// A single tile keeps vertex coordinates in 16 bits; Recast gives up near that limit anyway.
constexpr long long kMaxGridCells = 64ll * 1024 * 1024;

// Passes Recast's own complaints on to the engine log.
class RecastLog : public rcContext {
public:
    // rcContext(true) turns on logging and timers together; only the messages are used here.
    explicit RecastLog(Log& log) : rcContext(true), log_(log) { enableTimer(false); }

protected:
    // Recast sends progress messages through here too; they match neither test and are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string text = "navigation mesh: " + std::string(message, length);
        if (category == RC_LOG_ERROR) log_.error(text);
        if (category == RC_LOG_WARNING) log_.warning(text);
    }

private:
    Log& log_;
};

// Makes a Recast free function into a deleter, so that every early return in the build releases
// what was allocated before it.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig configFor(const NavMeshSettings& s, const WalkableTriangles& ground) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    // Height and radius are rounded up and the climb down, so rounding errs towards a larger, less
    // able agent. With cellHeight 0.2, an agentHeight of 1.9 is 9.5 cells and becomes 10, while a
    // maxClimb of 0.5 is 2.5 cells and becomes 2.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Long straights are cut into edges of at most 12 m so polygons stay reasonably shaped.
    c.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    // Counted in cells: how far a simplified outline may stray from the traced one.
    c.maxSimplificationError = 1.3f;
    // Both areas are counts of cells: isolated regions under 64 cells are dropped, and regions
    // under 400 are merged into a neighbour where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    // The two detail values are world distances, unlike the cell counts above, so they are scaled
    // by the cell sizes.
    c.detailSampleDist = 6.0f * s.cellSize;
    c.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(ground.vertices.data(), ground.vertexCount(), c.bmin, c.bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Voxelises the walkable triangles and keeps the floor an agent can stand on.
CompactHeightfield walkableField(RecastLog& ctx, const rcConfig& c,
                                 const WalkableTriangles& ground) {
    // Needed only until the compact field is built from it; freed on return.
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        return nullptr;
    }
    // Area 0 is Recast's unwalkable area. Marking changes only triangles whose normal points
    // upwards within the slope limit, so a steep or downward face still becomes solid voxels but
    // not floor.
    std::vector<unsigned char> areas(static_cast<size_t>(ground.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, ground.vertices.data(),
                            ground.vertexCount(), ground.triangles.data(), ground.triangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, ground.vertices.data(), ground.vertexCount(),
                              ground.triangles.data(), areas.data(), ground.triangleCount(), *solid,
                              c.walkableClimb)) {
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles such as kerbs and steps walkable;
    // the next two take walkability away at ledges and under low ceilings. Run last, the first
    // could bring back spans the others had rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    // The compact field holds the open space above the solid spans. Erosion then pulls the floor
    // back from walls and drops by the agent's radius, so the mesh describes where an agent's
    // centre may go, not its whole body.
    CompactHeightfield field(rcAllocCompactHeightfield());
    if (!field ||
        !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *field) ||
        !rcErodeWalkableArea(&ctx, c.walkableRadius, *field)) {
        return nullptr;
    }
    return field;
}

// Watershed regions: slower than the other partitions but gives the even, well-shaped polygons
// that keep crowd steering smooth around bends.
bool partition(RecastLog& ctx, const rcConfig& c, rcCompactHeightfield& field) {
    // Regions grow from the distance field, so it has to be built first. The 0 is the border size:
    // a single tile has no neighbours to overlap.
    return rcBuildDistanceField(&ctx, field) &&
           rcBuildRegions(&ctx, field, 0, c.minRegionArea, c.mergeRegionArea);
}

// Packs both Recast meshes into one block of tile data. params only points into polys and detail,
// so they have to stay alive until dtCreateNavMeshData returns.
std::vector<unsigned char> toDetour(const rcConfig& c, const NavMeshSettings& s, rcPolyMesh& polys,
                                    const rcPolyMeshDetail& detail, Log& log) {
    // rcBuildPolyMesh leaves the flags at 0, and Detour's default query filter rejects a polygon
    // with no flag set, so without this loop NavMesh::nearest would find nothing.
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] == RC_WALKABLE_AREA) polys.flags[i] = kWalkFlag;
    }
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are world units straight from the settings, not the rounded cell counts in c.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log.error("navigation mesh: Detour could not pack the " + std::to_string(polys.npolys) +
                  " polygons (too many vertices for one tile?)");
        return {};
    }
    // Detour allocated the block with dtAlloc, so it is copied into the vector and given back with
    // dtFree.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace

std::vector<unsigned char> buildNavMeshTile(const WalkableTriangles& ground,
                                            const NavMeshSettings& settings, Log& log) {
    RecastLog ctx(log);
    const rcConfig c = configFor(settings, ground);
    // Widened before multiplying, since 70000 x 70000 cells is 4.9 billion and overflows an int.
    // The limit equals 8192 x 8192 cells, about 819 m square with cells of 0.1 m.
    if (static_cast<long long>(c.width) * c.height > kMaxGridCells) {
        log.error("navigation mesh: the walkable ground spans " +
                  std::to_string(c.bmax[0] - c.bmin[0]) + " x " +
                  std::to_string(c.bmax[2] - c.bmin[2]) + " m, too large for cells of " +
                  std::to_string(c.cs) + " m; raise the cell size");
        return {};
    }
    // Recast explains most failures itself; this names the step for the rest (memory).
    auto failed = [&log](const char* step) -> std::vector<unsigned char> {
        log.error(std::string("navigation mesh: the build failed while ") + step);
        return {};
    };
    // Kept until the end of the build, because the detail mesh samples its heights from this
    // field.
    CompactHeightfield field = walkableField(ctx, c, ground);
    if (!field) return failed("sampling the ground");
    if (!partition(ctx, c, *field)) return failed("dividing the ground into regions");
    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *field, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
        return failed("tracing region outlines");
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys)) {
        return failed("making polygons");
    }
    // No step has failed here, hence a warning. It has to be caught before toDetour, where Detour
    // refuses a mesh without polygons and the log would blame the vertex count.
    if (polys->npolys == 0) {
        log.warning("navigation mesh: none of the " + std::to_string(ground.triangleCount()) +
                    " triangles of the NavSurfaces is walkable ground (too steep, too small for "
                    "an agent, or wound clockwise seen from above); agents stay where they are");
        return {};
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *field, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail)) {
        return failed("sampling polygon heights");
    }
    return toDetour(c, settings, *polys, *detail, log);
}

std::unique_ptr<NavMesh> buildNavMesh(const WalkableTriangles& ground,
                                      const NavMeshSettings& settings, Log& log) {
    const std::vector<unsigned char> tile = buildNavMeshTile(ground, settings, log);
    // The reason is already in the log by now.
    if (tile.empty()) return nullptr;
    return NavMesh::fromTile(tile, log);
}

// Runs no build step beyond configFor. A field newly set in configFor has to join the lists below
// as well, or a change to it would leave the fingerprint as it was.
uint64_t navMeshInputFingerprint(const WalkableTriangles& ground, const NavMeshSettings& settings) {
    Fingerprint f;
    f.add(ground.vertices);
    f.add(ground.triangles);
    // The raw settings count besides the derived cells because toDetour writes some of them into
    // the tile unrounded: with cellHeight 0.2, agent heights of 1.85 and 1.9 both give 10 cells
    // but different tiles.
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.maxClimb,
                              settings.maxSlope, settings.cellSize, settings.cellHeight}) {
        f.add(value);
    }
    const rcConfig c = configFor(settings, ground);
    for (const int value : {c.width, c.height, c.walkableHeight, c.walkableClimb, c.walkableRadius,
                            c.maxEdgeLen, c.minRegionArea, c.mergeRegionArea, c.maxVertsPerPoly}) {
        f.add(value);
    }
    for (const float value : {c.cs, c.ch, c.walkableSlopeAngle, c.maxSimplificationError,
                              c.detailSampleDist, c.detailSampleMaxError, c.bmin[0], c.bmin[1],
                              c.bmin[2], c.bmax[0], c.bmax[1], c.bmax[2]}) {
        f.add(value);
    }
    // Stored in the flags of the walkable polygons, so it is part of the tile's bytes.
    f.add(kWalkFlag);
    return f.value();
}

}  // namespace engine::detail
