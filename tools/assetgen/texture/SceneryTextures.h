#pragma once
// Tiling surface textures for the scenery models (every one repeats without a seam): grass, the
// track's dirt, the stable yard's sand, planks, bark, leaves, roof tiles and red-and-white rail
// stripes.

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

Canvas paintGrass();
Canvas paintDirt();
Canvas paintSand();
Canvas paintPlanks();
Canvas paintBark();
Canvas paintLeaves(engine::Color base, uint32_t seed);
Canvas paintRoofTiles();
Canvas paintRailStripes();

}  // namespace assetgen
