#pragma once
// Private to engine/nav. The world-space triangles of the live NavSurfaces, in the layout and
// winding Recast reads.

#include <vector>

namespace engine {

class Log;
class MeshShape;
class NavSurface;

namespace detail {

struct WalkableTriangles {
    std::vector<float> vertices;  // x, y, z per vertex, world space
    // Three vertex indices per triangle; an upward face has cross(b - a, c - a) pointing up in
    // the plain numeric sense Recast uses, the reverse of the engine's left-handed winding.
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Appends the mesh of `shape` in world space. A mesh with an index out of range is logged and
// left out whole.
void appendMeshShape(const MeshShape& shape, WalkableTriangles& out, Log& log);

// Every MeshShape the surfaces name, each once even when surfaces nest.
WalkableTriangles gatherWalkableTriangles(const std::vector<NavSurface*>& surfaces, Log& log);

}  // namespace detail
}  // namespace engine
