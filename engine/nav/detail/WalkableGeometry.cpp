/*
 * Collects the ground triangles a mesh build starts from. gatherWalkableTriangles finds the shapes
 * of each surface, and appendMeshShape adds each shape's world-space vertices and rewound
 * triangles to the end of one shared WalkableTriangles. A shape without a mesh adds nothing.
 */
#include "engine/nav/detail/WalkableGeometry.h"

#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"

namespace engine::detail {

namespace {

// Looks at this object's own components only. A shape already being destroyed is passed over, so
// ground about to vanish stays out of the mesh.
void collectShapesOf(const SceneObject& object, std::vector<const MeshShape*>& shapes) {
    for (const auto& component : object.components()) {
        if (auto* shape = dynamic_cast<const MeshShape*>(component.get());
            shape && !shape->destroying()) {
            shapes.push_back(shape);
        }
    }
}

std::vector<const MeshShape*> shapesOf(const NavSurface& surface) {
    std::vector<const MeshShape*> shapes;
    if (surface.includeChildren) {
        for (MeshShape* shape : surface.object().findInDescendants<MeshShape>()) {
            shapes.push_back(shape);
        }
    } else {
        collectShapesOf(surface.object(), shapes);
    }
    return shapes;
}

bool indicesInRange(const Mesh& mesh) {
    for (uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size()) return false;
    }
    return true;
}

}  // namespace

void appendMeshShape(const MeshShape& shape, WalkableTriangles& out, Log& log) {
    if (!shape.mesh) return;
    const Mesh& mesh = *shape.mesh;
    // The whole mesh is checked before anything is appended, so a bad one leaves out untouched.
    if (!indicesInRange(mesh)) {
        log.error("navigation mesh: the mesh '" + mesh.name + "' on '" + shape.object().path() +
                  "' has a triangle index past its " + std::to_string(mesh.positions.size()) +
                  " positions; it is left out of the walkable ground");
        return;
    }
    const Mat4 toWorld = shape.transform().localToWorld();
    // Taken before the vertices go in, because mesh indices start at 0 for each shape. With 4
    // vertices already present, an unmirrored triangle 0, 1, 2 is stored as 4, 6, 5.
    const int first = out.vertexCount();
    for (const Vec3& local : mesh.positions) {
        const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
        out.vertices.insert(out.vertices.end(), {world.x, world.y, world.z});
    }
    // The engine's counter-clockwise faces read as clockwise in Recast's arithmetic; a mirroring
    // transform has already reversed them once.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = first + static_cast<int>(mesh.indices[i]);
        const int b = first + static_cast<int>(mesh.indices[i + 1]);
        const int c = first + static_cast<int>(mesh.indices[i + 2]);
        if (mirrored) {
            out.triangles.insert(out.triangles.end(), {a, b, c});
        } else {
            out.triangles.insert(out.triangles.end(), {a, c, b});
        }
    }
}

WalkableTriangles gatherWalkableTriangles(const std::vector<NavSurface*>& surfaces, Log& log) {
    WalkableTriangles out;
    std::unordered_set<const MeshShape*> seen;
    for (const NavSurface* surface : surfaces) {
        for (const MeshShape* shape : shapesOf(*surface)) {
            // The set is only asked, not iterated, so the triangles follow the order of the
            // surfaces and their shapes rather than a hash of pointers that may change between
            // runs.
            if (seen.insert(shape).second) appendMeshShape(*shape, out, log);
        }
    }
    return out;
}

}  // namespace engine::detail
