/*
 * Supplies the promotion list and paints the banner it names. The picture is built from back to
 * front on one canvas: paddock, then the horse rendered in a raster of the same size, then the
 * lettering. That order matters, as later layers cover earlier ones. Placement follows the
 * banner's constants, while font sizes and margins are in fixed pixels.
 */
#include "tools/assetgen/promo/CrossPromoAssets.h"

#include "tools/assetgen/ads/PosterScenery.h"
#include "tools/assetgen/ads/Raster.h"
#include "tools/assetgen/texture/Lettering.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;

// One record, with its fields separated by semicolons and ended by CR LF. The first field must
// stay equal to the name the banner is saved under.
std::string crossPromoListText() {
    return "horsefarm.png;com.tessaly.horsefarm;1452331289\r\n";
}

namespace {

constexpr float kW = kPromoBannerWidth;
constexpr float kH = kPromoBannerHeight;

void paintPaddock(Canvas& canvas) {
    // The horizon is at 110 * 3 / 5 = 66 in whole pixels, and the grass below starts from the same
    // expression, so no gap opens between them.
    verticalGradient(canvas, 0, kPromoBannerHeight * 3 / 5, rgb(0.38f, 0.62f, 0.92f),
                     rgb(0.78f, 0.88f, 0.97f));
    glow(canvas, {kW - 70.0f, 26.0f}, {60.0f, 40.0f}, rgb(1.0f, 0.95f, 0.7f), 0.8f);
    // A low hill, then the grass of the paddock.
    fillEllipse(canvas, {kW * 0.3f, kH * 0.62f}, {kW * 0.6f, kH * 0.16f}, rgb(0.36f, 0.6f, 0.3f));
    // Painted after the hill, whose centre at 68.2 lies below the horizon, so only its top remains
    // visible.
    verticalGradient(canvas, kPromoBannerHeight * 3 / 5, kPromoBannerHeight,
                     rgb(0.42f, 0.7f, 0.28f), rgb(0.24f, 0.48f, 0.16f));
    // White rails and posts behind the horse.
    for (const float y : {kH * 0.52f, kH * 0.64f}) {
        const Vec2 rail[] = {{0, y}, {kW, y}, {kW, y + 3.0f}, {0, y + 3.0f}};
        canvas.fillPolygon(rail, rgb(0.96f, 0.95f, 0.9f));
    }
    // Posts stand at x = 20, 100 and so on up to 580, and are painted over the rails.
    for (float x = 20.0f; x < kW; x += 80.0f) {
        const Vec2 post[] = {
            {x, kH * 0.48f}, {x + 5.0f, kH * 0.48f}, {x + 5.0f, kH * 0.74f}, {x, kH * 0.74f}};
        canvas.fillPolygon(post, rgb(0.9f, 0.88f, 0.82f));
    }
}

// The other game's name and a line under it, right of the horse, where the paddock is calm.
void paintTitle(Canvas& canvas) {
    const Lettering bold(kPromoTitleFont);
    const Color cream = rgb(1.0f, 0.98f, 0.9f), darkGreen = rgb(0.08f, 0.22f, 0.06f);
    // Measured at the size it is painted in, so the title ends 24 pixels from the right edge
    // whatever the font's widths are.
    const float titleWidth = bold.measure("HORSE FARM", 46.0f);
    const float left = kW - 24.0f - titleWidth;
    bold.paint(canvas, "HORSE FARM", {left, 56.0f}, 46.0f, cream, darkGreen, 3);
    const float lineWidth = bold.measure("RAISE YOUR OWN HORSES", 21.0f);
    // Centres the line under the title: with widths of 300 and 260 it would start 20 pixels to the
    // right of the title.
    bold.paint(canvas, "RAISE YOUR OWN HORSES", {left + (titleWidth - lineWidth) / 2, 90.0f}, 21.0f,
               rgb(1.0f, 0.84f, 0.3f), darkGreen, 2);
}

}  // namespace

Canvas paintFarmBanner(PosterHorse& horse) {
    Canvas canvas(kPromoBannerWidth, kPromoBannerHeight, rgb(0, 0, 0));
    paintPaddock(canvas);
    // The camera and its target are both at height 1.2, so the view is level. The horse stands at
    // x = -4.6, left of the middle, which leaves the right side to the title.
    const Camera camera{{0.0f, 1.2f, 12.0f}, {0.0f, 1.2f, 0.0f}, 14.0f};
    Raster raster(kPromoBannerWidth, kPromoBannerHeight, camera, 3);
    // Standing, unsaddled, side on.
    horse.draw(raster, {6, -1, -1.0f, {-4.6f, 0.0f, 0.0f}, 90.0f},
               {{0.4f, 0.8f, 0.45f}, 0.6f, 0.6f});
    raster.compositeOnto(canvas);
    paintTitle(canvas);
    return canvas;
}

}  // namespace assetgen
