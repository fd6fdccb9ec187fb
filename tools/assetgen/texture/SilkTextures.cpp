/*
 * Fills a square canvas with one of six two-colour patterns, picked by index. The painter makes
 * the canvas, one switch case names the two colours, and a pattern helper covers every pixel, so
 * the starting white does not show. Sizes are pixel counts chosen for a side of 256: bands of 32
 * and cells of 64 divide it evenly, and a different side would need new numbers.
 */
#include "tools/assetgen/texture/SilkTextures.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace assetgen {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kS = kSilkSize;

// Integer division numbers the bands of 32 pixels and the parity picks the colour: pixel 70 is in
// band 2, so it gets `a`. There are 8 bands, an even number, so the two opposite edges differ and
// the alternation carries on across the seam.
void stripes(Canvas& c, Color a, Color b, bool acrossTheBody) {
    c.shade(0, 0, kS, kS,
            [&](int x, int y, Color) { return ((acrossTheBody ? y : x) / 32) % 2 == 0 ? a : b; });
}

void diamonds(Canvas& c, Color base, Color diamond) {
    c.fillRect(0, 0, kS, kS, base);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Vec2 m(32.0f + 64.0f * static_cast<float>(column),
                         32.0f + 64.0f * static_cast<float>(row));
            // Half a diamond is 22 wide and 28 high in a cell of 64, which leaves gaps of 20
            // across and 8 down between neighbours.
            const Vec2 corners[] = {m + Vec2(0, -28), m + Vec2(22, 0), m + Vec2(0, 28),
                                    m + Vec2(-22, 0)};
            c.fillPolygon(corners, diamond);
        }
    }
}

// Equal answers to the two half tests mean diagonally opposite quarters: (10, 10) and (200, 200)
// get `a`, (200, 10) gets `b`.
void quarters(Canvas& c, Color a, Color b) {
    c.shade(0, 0, kS, kS,
            [&](int x, int y, Color) { return (x < kS / 2) == (y < kS / 2) ? a : b; });
}

void stars(Canvas& c, Color base, Color star) {
    c.fillRect(0, 0, kS, kS, base);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float shift = row % 2 == 0 ? 0.0f : 32.0f;
            const Vec2 m(32.0f + 64.0f * static_cast<float>(column) + shift,
                         32.0f + 64.0f * static_cast<float>(row));
            std::vector<Vec2> corners;
            for (int k = 0; k < 10; ++k) {
                // Ten corners 36 degrees apart, starting at -90 degrees so that the first tip
                // points to smaller y; even corners are tips at radius 20, odd ones notches at
                // radius 8.
                const double a = glm::pi<double>() * (k / 5.0 - 0.5);
                const float r = k % 2 == 0 ? 20.0f : 8.0f;
                corners.push_back(m + Vec2(static_cast<float>(std::cos(a)) * r,
                                           static_cast<float>(std::sin(a)) * r));
            }
            c.fillPolygon(corners, star);
            if (shift > 0.0f &&
                column == 3) {  // the star cut at the right edge goes on at the left
                // In a shifted row the last star's centre is at x = 32 + 192 + 32 = 256, right on
                // the edge; moved by 256 it is centred on 0 and supplies the other half.
                for (Vec2& p : corners) p.x -= static_cast<float>(kS);
                c.fillPolygon(corners, star);
            }
        }
    }
}

void sash(Canvas& c, Color base, Color band) {
    c.fillRect(0, 0, kS, kS, base);
    const float s = static_cast<float>(kS);
    // A six-cornered band along the diagonal; the 36 pixel offsets at both ends give it its width
    // and fill the two corners it joins.
    const Vec2 corners[] = {{0, 0}, {36, 0}, {s, s - 36}, {s, s}, {s - 36, s}, {0, 36}};
    c.fillPolygon(corners, band);
}

}  // namespace

Canvas paintSilk(int index) {
    assert(index >= 0 && index < kSilkCount);
    Canvas canvas(kS, kS, rgb(1, 1, 1));
    switch (index) {
        case 0:
            stripes(canvas, rgb(0.86f, 0.08f, 0.10f), rgb(0.97f, 0.97f, 0.97f), false);
            break;
        case 1:
            stripes(canvas, rgb(0.08f, 0.25f, 0.82f), rgb(1.0f, 0.84f, 0.08f), true);
            break;
        case 2:
            diamonds(canvas, rgb(0.04f, 0.60f, 0.30f), rgb(1.0f, 0.42f, 0.72f));
            break;
        case 3:
            quarters(canvas, rgb(1.0f, 0.50f, 0.04f), rgb(0.46f, 0.14f, 0.66f));
            break;
        case 4:
            stars(canvas, rgb(0.86f, 0.08f, 0.55f), rgb(1.0f, 0.90f, 0.10f));
            break;
        default:
            sash(canvas, rgb(0.55f, 0.86f, 0.10f), rgb(0.40f, 0.10f, 0.62f));
            break;
    }
    return canvas;
}

}  // namespace assetgen
