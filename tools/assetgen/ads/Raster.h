#pragma once
// A small software rasteriser for posters: triangles in world space (glTF's axes) seen through
// a perspective camera, depth-tested and supersampled, then laid over a painted Canvas. Colours
// are sRGB as the Canvas takes them; distance fades into a haze.

#include <cstdint>
#include <vector>

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

struct Camera {
    engine::Vec3 eye{0.0f};
    engine::Vec3 target{0.0f, 0.0f, 1.0f};
    float fovY = 40.0f;  // degrees
};

struct Haze {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float from = 1e9f;  // metres from the eye where it starts, and where it is complete
    float to = 2e9f;
};

// How a triangle is coloured: a tint, times a texture looked up at the uvs when there is one.
struct Surface {
    engine::Color tint;
    const Canvas* texture = nullptr;
    bool repeat = true;  // else clamped at the edges
};

struct RasterVertex {
    engine::Vec3 position;
    engine::Vec2 uv{0.0f};
};

class Raster {
public:
    // `samples` per pixel along each axis smooth the edges; a background that is blurred
    // afterwards needs fewer.
    Raster(int width, int height, const Camera& camera, int samples = 2, Haze haze = {});

    // Where a point of the world shows on the picture, in pixels (for painting over it); a point
    // behind the camera gives a point far off the picture.
    engine::Vec2 pixelOf(engine::Vec3 world) const;

    // Both faces are drawn; the nearest surface at each sample wins.
    void triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const Surface& surface);
    // Blends what was drawn over the canvas (which has the raster's size), by coverage.
    void compositeOnto(Canvas& canvas) const;

private:
    struct Projected {
        engine::Vec2 at;  // in samples
        float inverseW;
        engine::Vec2 uvOverW;
    };

    void fill(const Projected& a, const Projected& b, const Projected& c, const Surface& surface);

    int width_;
    int height_;
    int samples_;
    int columns_;  // samples
    int rows_;
    engine::Mat4 viewProjection_;
    Haze haze_;
    std::vector<float> inverseW_;  // 0 where nothing was drawn
    std::vector<uint8_t> rgb_;
    int drawnX0_ = 1 << 30;  // the samples drawn lie in [x0, x1] x [y0, y1]
    int drawnX1_ = -1;
    int drawnY0_ = 1 << 30;
    int drawnY1_ = -1;
};

}  // namespace assetgen
