#pragma once
// Private to engine/nav. The file a baked navigation mesh is kept in: a header, then the Detour
// tile data exactly as the run-time build makes it.
//
//   bytes 0-7    "HRNAVMSH"
//   bytes 8-11   format version (kBakedNavMeshVersion)
//   bytes 12-15  tile size in bytes
//   bytes 16-23  fingerprint of the build's input (navMeshInputFingerprint)
//   bytes 24-31  fingerprint of the tile bytes, to tell a damaged file
//   bytes 32-    the tile
// Numbers are in the machine's byte order, as Detour's tile data is: the file is made by the
// build for the program built beside it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/nav/detail/NavMesh.h"

namespace engine {

class Log;

namespace detail {

inline constexpr uint32_t kBakedNavMeshVersion = 1;
// Far above any single-tile mesh (a race track's is about 10 KB); a larger file is refused
// unread.
inline constexpr std::uintmax_t kMaxBakedNavMeshBytes = 32u << 20;

std::vector<unsigned char> encodeBakedNavMesh(uint64_t inputFingerprint,
                                              std::span<const unsigned char> tile);

// The mesh of the baked file when it was made from input with this fingerprint. Null otherwise,
// and then the caller builds the mesh itself: a missing file or one made from other input is
// noted at debug level, a damaged or foreign one logged as an error.
std::unique_ptr<NavMesh> loadBakedNavMesh(const std::filesystem::path& file,
                                          uint64_t inputFingerprint, Log& log);

}  // namespace detail
}  // namespace engine
