#pragma once
// Private to engine/nav. Whether tile data read from a file is safe to hand to Detour, which
// trusts the counts and indices in it: a tile whose header promises more than the bytes hold,
// or whose polygons name vertices, neighbours or detail triangles that are not there, would
// have it read past the data; one whose polygons lack an outline, or lie so far out that
// distances overflow, has its queries read through a null.

#include <span>
#include <string>

namespace engine::detail {

// Empty when the tile is whole and every index in it points inside it; otherwise what is wrong.
// Only the kind of tile this module builds passes: one tile, ground polygons, no off-mesh links.
std::string tileDataProblem(std::span<const unsigned char> tile);

}  // namespace engine::detail
