#pragma once
// The game's icon, for the window and the desktop's menus: a gold horseshoe on a green round
// field, transparent around it. Painted from distances, so it is as sharp at 16 pixels as at 512.

#include <cstdint>
#include <vector>

namespace assetgen {

// The sizes desktops ask for (hicolor), in pixels on a side; the window uses the 64-pixel one.
inline constexpr int kGameIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The PNG file (RGBA) of the icon at `size` pixels on a side.
std::vector<uint8_t> paintGameIcon(int size);

}  // namespace assetgen
