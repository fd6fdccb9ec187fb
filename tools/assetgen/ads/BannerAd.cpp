// ads/banner.png: a strip for the top or bottom of the screen. A horse and jockey gallop in from
// the left with speed lines behind them; silk-coloured slashes lead into a gold band, where the
// ad view writes its line.

#include "tools/assetgen/ads/AdPosters.h"
#include "tools/assetgen/ads/PosterScenery.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kW = kBannerWidth;
constexpr float kH = kBannerHeight;
constexpr float kBandFrom = 250.0f;  // where the gold starts, at the top edge
constexpr float kSlant = 40.0f;      // how far each slash leans over the banner's height

// A parallelogram leaning like the slashes, from x0 to x1 along the top edge.
void slash(Canvas& canvas, float x0, float x1, Color color) {
    const Vec2 corners[] = {{x0, 0}, {x1, 0}, {x1 - kSlant, kH}, {x0 - kSlant, kH}};
    canvas.fillPolygon(corners, color);
}

void paintBackground(Canvas& canvas) {
    // Deep green turf colour behind the horse.
    canvas.shade(0, 0, kBannerWidth, kBannerHeight, [](int x, int y, Color) {
        const float across = static_cast<float>(x) / kW;
        const float down = static_cast<float>(y) / kH;
        return mix(rgb(0.06f, 0.28f, 0.16f), rgb(0.03f, 0.14f, 0.09f), 0.5f * down + 0.5f * across);
    });
    // Speed lines streaming back from the horse.
    for (int i = 0; i < 9; ++i) {
        const float y = 14.0f + 9.0f * static_cast<float>(i);
        const float length = 60.0f + 25.0f * static_cast<float>((i * 5) % 4);
        const float x0 = 8.0f + 10.0f * static_cast<float>((i * 3) % 5);
        const Vec2 line[] = {{x0, y}, {x0 + length, y - 0.8f}, {x0 + length, y + 0.8f}};
        canvas.fillPolygon(line, rgb(0.45f, 0.65f, 0.45f));
    }
    // Silk colours, then the gold.
    const Color silks[] = {rgb(0.86f, 0.08f, 0.10f), rgb(0.08f, 0.25f, 0.82f),
                           rgb(1.0f, 0.50f, 0.04f)};
    float x = kBandFrom - 3.0f * 16.0f;
    for (const Color& c : silks) {
        slash(canvas, x, x + 11.0f, c);
        x += 16.0f;
    }
    canvas.shade(0, 0, kBannerWidth, kBannerHeight, [](int px, int py, Color old) {
        const float fx = static_cast<float>(px) + 0.5f;
        const float fy = static_cast<float>(py) + 0.5f;
        const float edge = kBandFrom - kSlant * fy / kH;
        const float inside = std::clamp(fx - edge, 0.0f, 1.0f);
        // Gold, brighter along the top like polished metal.
        const Color gold = mix(rgb(1.0f, 0.86f, 0.36f), rgb(0.80f, 0.52f, 0.10f), fy / kH);
        return mix(old, gold, inside);
    });
    slash(canvas, kBandFrom + 3.0f, kBandFrom + 6.0f, rgb(1.0f, 0.96f, 0.78f));
}

}  // namespace

Canvas paintBanner(PosterHorse& horse) {
    Canvas canvas(kBannerWidth, kBannerHeight, rgb(0, 0, 0));
    paintBackground(canvas);
    // Side on and from a distance, so the horse reads as a clean silhouette.
    const Camera camera{{0.0f, 1.25f, 14.0f}, {0.0f, 1.25f, 0.0f}, 11.0f};
    Raster raster(kBannerWidth, kBannerHeight, camera, 3);
    horse.draw(raster, {5, 1, 0.92f, {-5.6f, 0.05f, 0.0f}, 90.0f},
               {{0.3f, 0.8f, 0.7f}, 0.6f, 0.6f});
    raster.compositeOnto(canvas);
    sparkle(canvas, {600, 22}, 9.0f, rgb(1.0f, 1.0f, 0.85f));
    return canvas;
}

}  // namespace assetgen
