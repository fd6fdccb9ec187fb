#pragma once
// A triangle mesh in the local space of the object that carries it: the shape that rendering,
// mesh colliders and the navigation mesh builder all read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty, or one per position
    std::vector<Vec2> uvs;      // empty, or one per position
    // Three per triangle, counter-clockwise seen from outside in the game's left-handed world, so
    // the right-hand rule's (b - a) × (c - a) points inward (a floor's, toward -Y).
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    // Smallest box around the positions; both corners are 0 for an empty mesh.
    void bounds(Vec3& lowest, Vec3& highest) const;
};

}  // namespace engine
