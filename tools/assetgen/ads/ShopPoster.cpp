// ads/shop.png: the horse shop. Three horses for sale stand side by side under warm spotlights
// in a timber showroom, each with a price tag, and gold coins are piled in front.

#include <vector>

#include "tools/assetgen/ads/AdPosters.h"
#include "tools/assetgen/ads/PosterHorse.h"
#include "tools/assetgen/ads/PosterScenery.h"
#include "tools/assetgen/texture/SceneryTextures.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

const Camera kCamera{{0.0f, 1.5f, 10.0f}, {0.0f, 1.15f, 0.0f}, 36.0f};
const Sunlight kLight{{0.3f, 0.8f, 0.6f}, 0.6f, 0.62f};
constexpr float kWallZ = -2.5f;

// A wall or floor: a rectangle from `corner` along `across` and `up`, its texture repeating
// every `tile` metres.
void panel(Raster& raster, Vec3 corner, Vec3 across, Vec3 up, float tile, const Surface& surface) {
    const Vec2 size(glm::length(across) / tile, glm::length(up) / tile);
    const RasterVertex a{corner, {0, 0}};
    const RasterVertex b{corner + across, {size.x, 0}};
    const RasterVertex c{corner + across + up, size};
    const RasterVertex d{corner + up, {0, size.y}};
    raster.triangle(a, b, c, surface);
    raster.triangle(a, c, d, surface);
}

void drawRoom(Canvas& canvas) {
    Raster raster(canvas.width(), canvas.height(), kCamera, 1);
    const Canvas planks = paintPlanks();
    const Canvas sand = paintSand();
    // Planks run across the wall; the floor is raked sand.
    panel(raster, {-12, -1, kWallZ}, {24, 0, 0}, {0, 8, 0}, 1.2f,
          {rgb(0.62f, 0.50f, 0.42f), &planks});
    panel(raster, {-12, 0, kWallZ}, {24, 0, 0}, {0, 0, 14}, 2.0f,
          {rgb(0.78f, 0.68f, 0.55f), &sand});
    raster.compositeOnto(canvas);
}

// A card tag on a string from the ceiling, a coin printed on it.
void priceTag(Canvas& canvas, Vec2 at) {
    canvas.fillRect(static_cast<int>(at.x) - 1, 0, static_cast<int>(at.x) + 1,
                    static_cast<int>(at.y), rgb(0.85f, 0.80f, 0.70f));
    const float w = 42.0f;
    const float h = 52.0f;
    const Vec2 shadow(4, 5);
    const Vec2 tag[] = {at + Vec2(0, -6), at + Vec2(w, 14), at + Vec2(w, 14 + h),
                        at + Vec2(-w, 14 + h), at + Vec2(-w, 14)};
    std::vector<Vec2> dark;
    for (const Vec2& p : tag) dark.push_back(p + shadow);
    canvas.fillPolygon(dark, rgb(0.22f, 0.13f, 0.08f));
    canvas.fillPolygon(tag, rgb(0.97f, 0.93f, 0.82f));
    const Vec2 band[] = {at + Vec2(-w, 14 + h - 12), at + Vec2(w, 14 + h - 12),
                         at + Vec2(w, 14 + h), at + Vec2(-w, 14 + h)};
    canvas.fillPolygon(band, rgb(0.80f, 0.12f, 0.14f));
    fillEllipse(canvas, at + Vec2(0, 4), Vec2(4.5f), rgb(0.35f, 0.22f, 0.14f));  // the hole
    goldCoin(canvas, at + Vec2(0, 34), 16.0f, 1.0f);
}

void coinPile(Canvas& canvas, Vec2 base, int stacks) {
    for (int s = 0; s < stacks; ++s) {
        const int height = 3 + (s * 5) % 4;
        const Vec2 at =
            base + Vec2(static_cast<float>(s) * 40.0f, static_cast<float>(s % 2) * 14.0f);
        for (int k = 0; k < height; ++k)
            goldCoin(canvas, at - Vec2(0, static_cast<float>(k) * 9.0f), 22.0f, 0.35f);
    }
}

}  // namespace

Canvas paintShopPoster(PosterHorse& horse) {
    Canvas canvas(kPosterWidth, kPosterHeight, rgb(0.3f, 0.2f, 0.15f));
    drawRoom(canvas);
    // The showroom is dim; each horse stands in a pool of warm light.
    canvas.shade(0, 0, kPosterWidth, kPosterHeight,
                 [](int, int, Color old) { return scaled(old, 0.55f); });
    const float spots[] = {175.0f, 480.0f, 785.0f};
    for (float x : spots) {
        glow(canvas, {x, 250}, {230, 230}, rgb(1.0f, 0.86f, 0.58f), 0.55f);
        // A low round stand for each horse, and its shadow on it.
        fillEllipse(canvas, {x, 376}, {150, 26}, rgb(0.30f, 0.19f, 0.11f));
        fillEllipse(canvas, {x, 366}, {150, 26}, rgb(0.86f, 0.74f, 0.55f));
        glow(canvas, {x, 366}, {120, 18}, rgb(0.35f, 0.25f, 0.15f), 0.6f);
    }
    Raster raster(kPosterWidth, kPosterHeight, kCamera);
    // Side on, heads to the right, the middle one a step nearer: the pick of the shop.
    horse.draw(raster, {3, -1, -1.0f, {-3.6f, 0.0f, 0.0f}, 90.0f}, kLight);
    horse.draw(raster, {6, -1, -1.0f, {0.0f, 0.0f, 0.6f}, 90.0f}, kLight);
    horse.draw(raster, {7, -1, -1.0f, {3.6f, 0.0f, 0.0f}, 90.0f}, kLight);
    raster.compositeOnto(canvas);
    for (float x : spots) priceTag(canvas, {x + 60.0f, 70.0f});
    coinPile(canvas, {40, 420}, 3);
    coinPile(canvas, {800, 420}, 3);
    sparkle(canvas, {70, 330}, 14.0f, rgb(1.0f, 0.85f, 0.3f));
    sparkle(canvas, {905, 345}, 11.0f, rgb(1.0f, 0.85f, 0.3f));
    sparkle(canvas, {120, 380}, 8.0f, rgb(1.0f, 0.85f, 0.3f));
    calmBottom(canvas, 0.2f, rgb(0.12f, 0.07f, 0.04f));
    return canvas;
}

}  // namespace assetgen
