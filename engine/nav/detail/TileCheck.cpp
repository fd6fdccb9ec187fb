#include "engine/nav/detail/TileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::detail {

namespace {

// The parts of a tile, in the order and with the padding Detour lays them out in.
struct TileLayout {
    int64_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0,
            bvTree = 0, offMeshLinks = 0, end = 0;
};

// Far beyond any track: Detour squares distances in floats, and past this they overflow to
// infinity, where its nearest-point search finds no edge at all and reads through a null.
constexpr float kMaxCoordinate = 1e6f;

int64_t align4(int64_t bytes) {
    return (bytes + 3) & ~int64_t{3};
}

TileLayout layoutOf(const dtMeshHeader& h) {
    TileLayout at;
    at.verts = align4(sizeof(dtMeshHeader));
    at.polys = at.verts + align4(int64_t{sizeof(float)} * 3 * h.vertCount);
    at.links = at.polys + align4(int64_t{sizeof(dtPoly)} * h.polyCount);
    at.detailMeshes = at.links + align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
    at.detailVerts = at.detailMeshes + align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
    at.detailTris = at.detailVerts + align4(int64_t{sizeof(float)} * 3 * h.detailVertCount);
    at.bvTree = at.detailTris + align4(int64_t{4} * h.detailTriCount);
    at.offMeshLinks = at.bvTree + align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
    at.end = at.offMeshLinks + align4(int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    return at;
}

// Element `index` of the array of T that starts `offset` bytes into the tile (copied: the
// bytes need not be aligned for T).
template <class T>
T elementAt(std::span<const unsigned char> tile, int64_t offset, int64_t index) {
    T value;
    std::memcpy(&value, tile.data() + offset + index * int64_t{sizeof(T)}, sizeof(T));
    return value;
}

// Every vertex of the array lies within the tile's bounds (which the vertices a build makes do,
// within rounding).
bool allWithin(const dtMeshHeader& h, std::span<const unsigned char> tile, int64_t offset,
               int64_t vertexCount) {
    constexpr float kRounding = 1e-3f;
    for (int64_t i = 0; i < vertexCount * 3; ++i) {
        const float value = elementAt<float>(tile, offset, i);
        const int64_t axis = i % 3;
        if (!(value >= h.bmin[axis] - kRounding && value <= h.bmax[axis] + kRounding)) return false;
    }
    return true;
}

std::string headerProblem(const dtMeshHeader& h) {
    if (h.magic != DT_NAVMESH_MAGIC) return "it is not Detour tile data";
    if (h.version != DT_NAVMESH_VERSION) {
        return "its tile is of Detour version " + std::to_string(h.version) + ", not " +
               std::to_string(DT_NAVMESH_VERSION);
    }
    if (h.polyCount < 1 || h.vertCount < 3 || h.maxLinkCount < 1 ||
        h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount < 0 ||
        h.bvNodeCount < 0 || h.offMeshConCount != 0) {
        return "its tile header has impossible counts";
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!(h.bmin[axis] >= -kMaxCoordinate && h.bmax[axis] <= kMaxCoordinate &&
              h.bmin[axis] <= h.bmax[axis])) {
            return "its tile bounds are out of range";
        }
    }
    if (!std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb)) {
        return "its tile header has a value that is not finite";
    }
    return {};
}

std::string polygonProblem(const dtMeshHeader& h, const dtPoly& poly, const dtPolyDetail& detail,
                           std::span<const unsigned char> tile, const TileLayout& at) {
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
        poly.getType() != DT_POLYTYPE_GROUND) {
        return "a polygon of the tile is malformed";
    }
    for (int j = 0; j < poly.vertCount; ++j) {
        if (poly.verts[j] >= h.vertCount) return "a polygon of the tile names a missing vertex";
        const unsigned short nei = poly.neis[j];
        if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount) {
            return "a polygon of the tile names a missing neighbour";
        }
    }
    if (int64_t{detail.vertBase} + detail.vertCount > h.detailVertCount ||
        int64_t{detail.triBase} + detail.triCount > h.detailTriCount) {
        return "a polygon's detail mesh lies outside the tile";
    }
    bool outlined = false;
    for (int64_t t = 0; t < detail.triCount; ++t) {
        const int64_t triangle = (int64_t{detail.triBase} + t) * 4;
        const auto edges = elementAt<unsigned char>(tile, at.detailTris, triangle + 3);
        for (int64_t k = 0; k < 3; ++k) {
            const auto index = elementAt<unsigned char>(tile, at.detailTris, triangle + k);
            if (index >= poly.vertCount + detail.vertCount) {
                return "a detail triangle of the tile names a missing vertex";
            }
            if ((edges >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY) outlined = true;
        }
    }
    // For a point beside a polygon Detour takes the nearest point on its outline, the detail
    // edges marked as such, and reads through a null when there is none.
    if (!outlined) return "a polygon's detail mesh has no outline";
    return {};
}

// Detour walks the tree by skipping ahead from inner nodes; every skip must land inside it.
std::string treeProblem(const dtMeshHeader& h, std::span<const unsigned char> tile,
                        const TileLayout& at) {
    for (int64_t n = 0; n < h.bvNodeCount; ++n) {
        const int64_t i = elementAt<dtBVNode>(tile, at.bvTree, n).i;
        if (i >= 0 ? i >= h.polyCount : n - i > h.bvNodeCount) {
            return "the tile's search tree points outside it";
        }
    }
    return {};
}

}  // namespace

std::string tileDataProblem(std::span<const unsigned char> tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "its tile is shorter than a tile header";
    const auto header = elementAt<dtMeshHeader>(tile, 0, 0);
    if (std::string problem = headerProblem(header); !problem.empty()) return problem;
    const TileLayout at = layoutOf(header);
    if (at.end != static_cast<int64_t>(tile.size())) {
        return "its tile header promises " + std::to_string(at.end) + " bytes, the tile holds " +
               std::to_string(tile.size());
    }
    if (!allWithin(header, tile, at.verts, header.vertCount) ||
        !allWithin(header, tile, at.detailVerts, header.detailVertCount)) {
        return "a vertex of the tile lies outside its bounds";
    }
    for (int64_t p = 0; p < header.polyCount; ++p) {
        const auto poly = elementAt<dtPoly>(tile, at.polys, p);
        const auto detail = elementAt<dtPolyDetail>(tile, at.detailMeshes, p);
        if (std::string problem = polygonProblem(header, poly, detail, tile, at);
            !problem.empty()) {
            return problem;
        }
    }
    return treeProblem(header, tile, at);
}

}  // namespace engine::detail
