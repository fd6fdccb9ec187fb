#pragma once
// What a model or picture file may ask for. Anything beyond is refused before it is allocated,
// so a broken or hostile file costs an error message, not the game's memory.

#include <cstddef>
#include <cstdint>

namespace engine::asset_limits {

inline constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
inline constexpr int kMaxPictureSide = 8192;
// Accessor elements read from one model: vertices, indices and animation keys together.
inline constexpr size_t kMaxElements = 16u << 20;
// Node nesting; far beyond any real model, and it keeps the node walks shallow.
inline constexpr size_t kMaxNodeDepth = 256;

}  // namespace engine::asset_limits
