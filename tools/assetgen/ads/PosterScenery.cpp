/*
 * Flat painting helpers for the ad pictures, working in canvas pixels with y growing downwards.
 * They paint straight onto what the canvas already holds, so the order of calls is the order of
 * layers. In particular, panBlur smears whatever has been drawn so far, which is why the horses
 * poster calls it after the scenery and before the field.
 */
#include "tools/assetgen/ads/PosterScenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/anim/Easing.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;

namespace {

// Approximates the curve with a polygon; 48 corners put one every 7.5 degrees.
std::vector<Vec2> ellipse(Vec2 centre, Vec2 radius, int corners = 48) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const double a = 2.0 * glm::pi<double>() * i / corners;
        points.push_back(centre + Vec2(static_cast<float>(std::cos(a)) * radius.x,
                                       static_cast<float>(std::sin(a)) * radius.y));
    }
    return points;
}

}  // namespace

void fillEllipse(Canvas& canvas, Vec2 centre, Vec2 radius, Color color) {
    canvas.fillPolygon(ellipse(centre, radius), color);
}

void verticalGradient(Canvas& canvas, int y0, int y1, Color top, Color bottom) {
    canvas.shade(0, y0, canvas.width(), y1, [&](int, int y, Color) {
        // Row y0 is exactly `top`, and `bottom` would be reached at y1 itself. The max keeps an
        // empty range from dividing by zero.
        return mix(top, bottom,
                   static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0)));
    });
}

void calmBottom(Canvas& canvas, float fraction, Color shade) {
    const float h = static_cast<float>(canvas.height());
    // For a 540-pixel canvas and a fraction of 0.2, the blend runs from 388.8 to 475.2, so the
    // band's edge at 432 is its midpoint. The 0.82 below lets some of the picture show through
    // even at full blend.
    const float top = h * (1.0f - fraction * 1.4f);  // the blend starts a little above the band
    const float full = h * (1.0f - fraction * 0.6f);
    canvas.shade(0, static_cast<int>(top), canvas.width(), canvas.height(),
                 [&](int, int y, Color old) {
                     const float t = smoothStep((static_cast<float>(y) - top) / (full - top));
                     return mix(old, shade, 0.82f * t);
                 });
}

void panBlur(Canvas& canvas, int y0, int y1, int radius) {
    const int w = canvas.width();
    const float n = static_cast<float>(2 * radius + 1);
    // Results wait here because the running sum still has to read the original pixels to the left
    // of the current one.
    std::vector<Color> blurred(static_cast<size_t>(w));
    for (int y = std::max(0, y0); y < std::min(y1, canvas.height()); ++y) {
        // A running sum along the row: a box blur at any radius for the same cost.
        Color sum{0, 0, 0, 0};
        auto add = [&](int x, float sign) {
            // Positions outside the row repeat its edge pixel, so the window always holds n
            // samples and the borders do not darken.
            const Color c = canvas.at(x < 0 ? 0 : (x < w ? x : w - 1), y);
            sum = {sum.r + sign * c.r, sum.g + sign * c.g, sum.b + sign * c.b, 0.0f};
        };
        // Fills the window for x = 0. With radius 9 that is 19 samples, from -9 to 9.
        for (int x = -radius; x <= radius; ++x) add(x, 1.0f);
        for (int x = 0; x < w; ++x) {
            blurred[static_cast<size_t>(x)] = {sum.r / n, sum.g / n, sum.b / n, 1.0f};
            // Slides the window to x + 1: the pixel entering on the right is added and the one
            // leaving on the left is subtracted.
            add(x + radius + 1, 1.0f);
            add(x - radius, -1.0f);
        }
        canvas.shade(0, y, w, y + 1,
                     [&](int x, int, Color) { return blurred[static_cast<size_t>(x)]; });
    }
}

void glow(Canvas& canvas, Vec2 centre, Vec2 radius, Color color, float strength) {
    // Limits the work to the ellipse's bounding box; the + 1 covers the part of a pixel that the
    // cast cuts off.
    canvas.shade(static_cast<int>(centre.x - radius.x), static_cast<int>(centre.y - radius.y),
                 static_cast<int>(centre.x + radius.x) + 1,
                 static_cast<int>(centre.y + radius.y) + 1, [&](int x, int y, Color old) {
                     const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                     // Dividing by the radius per axis makes the distance 1 on the ellipse's rim,
                     // so the glow is full at the centre and nothing from the rim outwards.
                     // Squaring softens the edge: halfway out, a strength of 0.6 gives 0.15.
                     const float fade = 1.0f - glm::length((p - centre) / radius);
                     const float t = fade > 0.0f ? fade : 0.0f;
                     return mix(old, color, strength * t * t);
                 });
}

void sparkle(Canvas& canvas, Vec2 centre, float size, Color color) {
    const float thin = size * 0.16f;
    // Long tips alternate with points close to the centre, going round in order, which gives a
    // thin four-pointed star.
    const Vec2 star[] = {centre + Vec2(0, -size), centre + Vec2(thin, -thin),
                         centre + Vec2(size, 0),  centre + Vec2(thin, thin),
                         centre + Vec2(0, size),  centre + Vec2(-thin, thin),
                         centre + Vec2(-size, 0), centre + Vec2(-thin, -thin)};
    // The glow goes down first so that the star stays crisp on top.
    glow(canvas, centre, Vec2(size * 1.2f), color, 0.7f);
    canvas.fillPolygon(star, rgb(1.0f, 1.0f, 0.92f));
}

void goldCoin(Canvas& canvas, Vec2 centre, float radius, float squash) {
    const Vec2 r(radius, radius * squash);
    // `squash` is the face's height over its width and must lie within -1 and 1 for the square
    // root. A coin seen face on, at 1, shows no edge; at 0.6 the root is 0.8, so a radius of 50
    // shows an edge of 6.4 pixels.
    const float edge = radius * 0.16f * std::sqrt(1.0f - squash * squash);
    // The milled edge shows below the face when the coin lies at a slant.
    fillEllipse(canvas, centre + Vec2(0, edge), r, rgb(0.62f, 0.40f, 0.06f));
    // Fills the sides between the lower ellipse and the face, which the two ellipses alone would
    // leave notched.
    canvas.fillRect(static_cast<int>(centre.x - radius), static_cast<int>(centre.y),
                    static_cast<int>(centre.x + radius), static_cast<int>(centre.y + edge),
                    rgb(0.62f, 0.40f, 0.06f));
    fillEllipse(canvas, centre, r, rgb(0.86f, 0.62f, 0.12f));
    fillEllipse(canvas, centre, r * 0.8f, rgb(1.0f, 0.80f, 0.22f));
    fillEllipse(canvas, centre - r * Vec2(0.18f, 0.22f), r * 0.42f, rgb(1.0f, 0.90f, 0.50f));
    // A star struck in the middle.
    std::vector<Vec2> star;
    // Ten points 36 degrees apart start straight up, since -0.5 pi points to smaller y. Even ones
    // are the five tips and odd ones the notches between them; scaling by r squashes the star with
    // the coin.
    for (int k = 0; k < 10; ++k) {
        const double a = glm::pi<double>() * (k / 5.0 - 0.5);
        const float s = k % 2 == 0 ? 0.42f : 0.18f;
        star.push_back(centre + Vec2(static_cast<float>(std::cos(a)) * r.x * s,
                                     static_cast<float>(std::sin(a)) * r.y * s));
    }
    canvas.fillPolygon(star, rgb(0.80f, 0.55f, 0.10f));
}

}  // namespace assetgen
