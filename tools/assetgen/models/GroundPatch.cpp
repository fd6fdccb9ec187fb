/*
 * Makes level ground from quads laid by addGroundPatch, one for flatGround and cells x cells for
 * groundGrid, and pairs a repeating texture with a material for it.
 */
#include "tools/assetgen/models/GroundPatch.h"

namespace assetgen {

using engine::Vec2;

void addGroundPatch(MeshBuilder& b, Vec2 low, Vec2 high, float y, float tile) {
    // With low below high on both axes, the corners run counter-clockwise seen from above. Texture
    // coordinates follow the position itself, so neighbouring patches join without a seam: with
    // tile 2, x = 3 gives u = 1.5 in both.
    b.quad({low.x, y, high.y}, {high.x, y, high.y}, {high.x, y, low.y}, {low.x, y, low.y},
           Vec2(low.x, high.y) / tile, Vec2(high.x, high.y) / tile, Vec2(high.x, low.y) / tile,
           Vec2(low.x, low.y) / tile);
}

engine::Mesh groundGrid(const char* name, Vec2 half, int cells, float y, float tile) {
    MeshBuilder b;
    // The position of grid line i: a half side of 10 and 4 cells give -10, -5, 0, 5, 10.
    const auto at = [cells](float halfSide, int i) {
        return -halfSide + 2.0f * halfSide * static_cast<float>(i) / static_cast<float>(cells);
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            addGroundPatch(b, {at(half.x, i), at(half.y, j)},
                           {at(half.x, i + 1), at(half.y, j + 1)}, y, tile);
        }
    }
    return b.finish(name);
}

int addTiledMaterial(GltfModel& model, const char* name, const char* textureName,
                     const Canvas& texture) {
    return model.addMaterial(
        {name, {1, 1, 1, 1}, model.addTexture({textureName, texture.png(), true}), 0.0f, 0.95f});
}

engine::Mesh flatGround(const char* name, Vec2 low, Vec2 high, float y, float tile) {
    MeshBuilder b;
    addGroundPatch(b, low, high, y, tile);
    return b.finish(name);
}

}  // namespace assetgen
