#pragma once
// Where a shape's faces take their texture coordinates from: stretched over one rectangle of an
// atlas (a coat texture has areas for body, head, legs and hair), or tiled at a fixed size in
// metres over a repeating texture (grass, planks). Texture coordinates start at the image's top
// left corner, as glTF reads them.

#include "engine/math/Math.h"

namespace assetgen {

struct UvMap {
    engine::Vec2 low{0.0f, 0.0f};
    engine::Vec2 high{1.0f, 1.0f};
    float tileMetres = 0.0f;  // > 0: distances divided by this, the rectangle is ignored

    static UvMap stretched(engine::Vec2 low, engine::Vec2 high) { return {low, high, 0.0f}; }
    static UvMap tiled(float metres) { return {{0.0f, 0.0f}, {1.0f, 1.0f}, metres}; }
    // A rectangle given in pixels of a square texture of `size` pixels.
    static UvMap pixels(int x0, int y0, int x1, int y1, int size = 256);

    // The coordinates of a point that lies at `fraction` across the shape (0..1 on both axes)
    // and at `metres` from the shape's texture origin.
    engine::Vec2 at(engine::Vec2 fraction, engine::Vec2 metres) const;
};

}  // namespace assetgen
