#pragma once
// Coat textures for the catalogue's eight horses, laid out as CoatAtlas.h describes:
// 0 NOIR black, 1 BRANDY warm brown, 2 ONYX very dark grey with a sheen, 3 DOMINO black and white
// patches, 4 CLEVELAND bay with dark points, 5 ADOBE reddish chestnut, 6 CINNAMON light
// chestnut, 7 KIT KAT chocolate with a white blaze.

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

inline constexpr int kCoatCount = 8;

Canvas paintCoat(int index);  // index in [0, kCoatCount)

}  // namespace assetgen
