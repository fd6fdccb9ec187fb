#include "tools/assetgen/geometry/UvMap.h"

namespace assetgen {

UvMap UvMap::pixels(int x0, int y0, int x1, int y1, int size) {
    const float s = static_cast<float>(size);
    // Half a pixel in from each edge, so filtering never reaches a neighbouring area.
    return stretched({(static_cast<float>(x0) + 0.5f) / s, (static_cast<float>(y0) + 0.5f) / s},
                     {(static_cast<float>(x1) - 0.5f) / s, (static_cast<float>(y1) - 0.5f) / s});
}

engine::Vec2 UvMap::at(engine::Vec2 fraction, engine::Vec2 metres) const {
    if (tileMetres > 0.0f) return metres / tileMetres;
    return low + (high - low) * fraction;
}

}  // namespace assetgen
