#pragma once
// Layer masks for ray casts: bit i stands for the object layer index i
// (engine::SceneObject::layer()), an index into the build settings' named layers.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class World;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask of the named layers. A name the build settings do not list, or one past the 32
// layers a mask can hold, is logged as an error and adds nothing.
uint32_t layerMask(World& world, std::initializer_list<std::string_view> layerNames);

// True when `layer` (an object's layer index) is in `mask`; indices outside 0..31 never are.
constexpr bool layerInMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

}  // namespace engine
