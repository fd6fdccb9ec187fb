/*
 * Paints one horse's texture atlas from a row of the look table. The canvas starts in the plain
 * coat colour, paintHide lays dapple and markings over the large areas, and the later painters add
 * legs, head, hair and muzzle. The order matters for the head, because paintHead blends over the
 * hide already there, while the legs and hair ignore the old pixels. The noise is seeded with
 * fixed numbers, so an index gives the same picture on each run.
 */
#include "tools/assetgen/texture/CoatTextures.h"

#include <cassert>

#include "tools/assetgen/anim/Easing.h"
#include "tools/assetgen/models/CoatAtlas.h"
#include "tools/assetgen/texture/Noise.h"

namespace assetgen {

using engine::Color;
namespace atlas = coat_atlas;

namespace {

enum class Marking { None, Sheen, Patches, Blaze };

struct CoatLook {
    Color coat;
    Color hair;
    Color points;  // lower legs
    Color muzzle;
    Marking marking;
};

// Indexed directly by paintCoat's argument, so the order of rows is the catalogue order. Within a
// row the colours follow the struct: coat, hair, points, muzzle.
const CoatLook kLooks[kCoatCount] = {
    {rgb(0.08f, 0.075f, 0.08f), rgb(0.03f, 0.03f, 0.035f), rgb(0.06f, 0.06f, 0.065f),
     rgb(0.05f, 0.05f, 0.05f), Marking::None},
    {rgb(0.58f, 0.32f, 0.16f), rgb(0.18f, 0.10f, 0.06f), rgb(0.34f, 0.19f, 0.10f),
     rgb(0.25f, 0.15f, 0.10f), Marking::None},
    {rgb(0.17f, 0.17f, 0.19f), rgb(0.06f, 0.06f, 0.07f), rgb(0.11f, 0.11f, 0.12f),
     rgb(0.09f, 0.09f, 0.10f), Marking::Sheen},
    {rgb(0.93f, 0.92f, 0.89f), rgb(0.08f, 0.08f, 0.09f), rgb(0.95f, 0.94f, 0.92f),
     rgb(0.38f, 0.32f, 0.32f), Marking::Patches},
    {rgb(0.52f, 0.28f, 0.13f), rgb(0.05f, 0.045f, 0.045f), rgb(0.06f, 0.055f, 0.055f),
     rgb(0.14f, 0.10f, 0.08f), Marking::None},
    {rgb(0.64f, 0.28f, 0.13f), rgb(0.60f, 0.26f, 0.12f), rgb(0.55f, 0.24f, 0.11f),
     rgb(0.35f, 0.20f, 0.15f), Marking::None},
    {rgb(0.80f, 0.50f, 0.27f), rgb(0.92f, 0.82f, 0.62f), rgb(0.74f, 0.46f, 0.25f),
     rgb(0.45f, 0.30f, 0.22f), Marking::None},
    {rgb(0.32f, 0.18f, 0.10f), rgb(0.16f, 0.09f, 0.05f), rgb(0.28f, 0.16f, 0.09f),
     rgb(0.20f, 0.12f, 0.08f), Marking::Blaze},
};

void paintHide(Canvas& canvas, const atlas::Area& area, const CoatLook& look, uint32_t seed) {
    canvas.shade(area.x0, area.y0, area.x1, area.y1, [&](int x, int y, Color) {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        // A gentle dapple keeps large faces from looking like plastic.
        Color c = scaled(look.coat, 0.94f + 0.12f * fractalNoise(fx, fy, 24.0f, 3, seed));
        if (look.marking == Marking::Sheen) {
            // Squeezing y far more than x stretches the noise: a cell of 6 becomes 6 / 0.6 = 10
            // pixels wide and 6 / 0.08 = 75 tall, which gives upright streaks. The ramp's input
            // runs from 0 at noise 0.55 to 1 at 0.75.
            const float streak =
                smoothStep((valueNoise(fx * 0.6f, fy * 0.08f, 6.0f, seed + 7) - 0.55f) * 5.0f);
            c = mix(c, rgb(0.42f, 0.43f, 0.47f), 0.45f * streak);
        }
        if (look.marking == Marking::Patches) {
            // The patches take the hair colour. The steep factor 25 carries the ramp's input from
            // 0 to 1 between noise 0.52 and 0.56, so the borders are narrow; a smaller factor
            // would blur them.
            const float n = fractalNoise(fx, fy, 40.0f, 3, seed + 11);
            c = mix(c, look.hair, smoothStep((n - 0.52f) * 25.0f));
        }
        return c;
    });
}

void paintLowerLegs(Canvas& canvas, const CoatLook& look) {
    const atlas::Area& a = atlas::kLowerLeg;
    canvas.shade(a.x0, a.y0, a.x1, a.y1, [&](int x, int y, Color) {
        const float down = static_cast<float>(y - a.y0) / static_cast<float>(a.y1 - a.y0);
        // The ramp's input reaches 1 at down = 0.4, so the change from coat to points happens in
        // the upper two fifths of the area.
        const Color c = mix(look.coat, look.points, smoothStep(down * 2.5f));
        return scaled(
            c, 0.95f + 0.08f * valueNoise(static_cast<float>(x), static_cast<float>(y), 10.0f, 5));
    });
}

void paintHead(Canvas& canvas, const CoatLook& look) {
    const atlas::Area& a = atlas::kHead;
    canvas.shade(a.x0, a.y0, a.x1, a.y1, [&](int x, int y, Color old) {
        const float down = static_cast<float>(y - a.y0) / static_cast<float>(a.y1 - a.y0);
        // Starts from the old pixel to keep the dapple; the muzzle colour comes in between 72% and
        // 92% of the way down.
        Color c = mix(old, look.muzzle, smoothStep((down - 0.72f) * 5.0f));
        if (look.marking == Marking::Blaze) {
            // A white stripe down the middle of the face, wide on the forehead, narrow on the nose.
            const float middle = static_cast<float>(a.x0 + a.x1) * 0.5f;
            // Noise sampled by row alone moves both edges equally, so the stripe stays centred.
            // The half width is 13 to 16 pixels at the top and nears 7 to 10 at the bottom.
            const float halfWidth =
                13.0f - 6.0f * down + 3.0f * valueNoise(static_cast<float>(y), 0.0f, 8.0f, 23);
            const float across = std::abs(static_cast<float>(x) + 0.5f - middle);
            c = mix(c, rgb(0.96f, 0.95f, 0.93f), glm::clamp(halfWidth - across, 0.0f, 1.0f));
        }
        return c;
    });
}

void paintHair(Canvas& canvas, const CoatLook& look) {
    const atlas::Area& a = atlas::kHair;
    // With x unscaled and y times 0.06, a noise cell of 3 covers 3 pixels across and 50 down.
    canvas.shade(a.x0, a.y0, a.x1, a.y1, [&](int x, int y, Color) {
        // Long strands: noise stretched along the hair.
        const float strand =
            valueNoise(static_cast<float>(x) * 1.0f, static_cast<float>(y) * 0.06f, 3.0f, 17);
        return scaled(look.hair, 0.8f + 0.4f * strand);
    });
}

}  // namespace

Canvas paintCoat(int index) {
    assert(index >= 0 && index < kCoatCount);
    const CoatLook& look = kLooks[index];
    Canvas canvas(atlas::kSize, atlas::kSize, look.coat);
    // A seed per coat gives each horse its own dapple and patches. The legs, blaze and hair use
    // constant seeds, so their noise is the same on all coats.
    const auto seed = static_cast<uint32_t>(1000 + index);
    for (const atlas::Area* area :
         {&atlas::kBody, &atlas::kNeck, &atlas::kHead, &atlas::kUpperLeg}) {
        paintHide(canvas, *area, look, seed);
    }
    paintLowerLegs(canvas, look);
    paintHead(canvas, look);
    paintHair(canvas, look);
    const atlas::Area& m = atlas::kMuzzle;
    canvas.fillRect(m.x0, m.y0, m.x1, m.y1, look.muzzle);
    return canvas;
}

}  // namespace assetgen
