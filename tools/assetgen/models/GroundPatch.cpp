#include "tools/assetgen/models/GroundPatch.h"

namespace assetgen {

using engine::Vec2;

void addGroundPatch(MeshBuilder& b, Vec2 low, Vec2 high, float y, float tile) {
    b.quad({low.x, y, high.y}, {high.x, y, high.y}, {high.x, y, low.y}, {low.x, y, low.y},
           Vec2(low.x, high.y) / tile, Vec2(high.x, high.y) / tile, Vec2(high.x, low.y) / tile,
           Vec2(low.x, low.y) / tile);
}

engine::Mesh flatGround(const char* name, Vec2 low, Vec2 high, float y, float tile) {
    MeshBuilder b;
    addGroundPatch(b, low, high, y, tile);
    return b.finish(name);
}

}  // namespace assetgen
