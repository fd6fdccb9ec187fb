#pragma once
// What a model or picture file may ask for. Anything beyond is refused before it is allocated,
// so a broken or hostile file costs an error message, not the game's memory.

#include <cstddef>
#include <cstdint>

namespace engine::asset_limits {

inline constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
inline constexpr int kMaxPictureSide = 8192;
// A picture's decoded pixels: a 4096 x 4096 RGBA texture, or a long strip up to the side limit.
inline constexpr size_t kMaxPictureBytes = 64u << 20;
// Accessor elements read from one model: vertices, indices and animation keys together.
inline constexpr size_t kMaxElements = 16u << 20;
// Node nesting; far beyond any real model, and it keeps the node walks shallow.
inline constexpr size_t kMaxNodeDepth = 256;

}  // namespace engine::asset_limits
