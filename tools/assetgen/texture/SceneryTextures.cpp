/*
 * Paints the tiling ground, wood, foliage, roof and rail pictures. Most start from noise whose
 * period is fitted to the picture's size, so opposite edges meet without a seam, and then darken
 * or lighten it with a second pattern. The sizes, cells and row heights therefore belong together:
 * changing one alone can break the repeat. Constant seeds, or the caller's for leaves, make the
 * results repeatable.
 */
#include "tools/assetgen/texture/SceneryTextures.h"

#include <cmath>

#include "tools/assetgen/anim/Easing.h"
#include "tools/assetgen/texture/Noise.h"

namespace assetgen {

using engine::Color;

namespace {

// Noise that repeats every `size` pixels: the cell must divide the size.
float tiling(int x, int y, int size, float cell, int octaves, uint32_t seed) {
    // A 256 pixel picture with cells of 32 gives a period of 8.
    const auto period = static_cast<int32_t>(static_cast<float>(size) / cell);
    return fractalNoise(static_cast<float>(x), static_cast<float>(y), cell, octaves, seed, period);
}

// Brightness stays within 1 - depth and 1 + depth, so a depth of 0.12 spans 0.88 to 1.12. Smooth
// noise carries 70% of the variation and per-pixel grain the other 30%.
Canvas mottled(int size, Color base, float cell, float depth, uint32_t seed) {
    Canvas c(size, size, base);
    c.shade(0, 0, size, size, [&](int x, int y, Color) {
        const float broad = tiling(x, y, size, cell, 3, seed);
        const float grain = latticeValue(x, y, seed + 3);
        return scaled(base, 1.0f - depth + 2.0f * depth * (0.7f * broad + 0.3f * grain));
    });
    return c;
}

}  // namespace

Canvas paintGrass() {
    constexpr int size = 256;
    Canvas c = mottled(size, rgb(0.30f, 0.50f, 0.19f), 32.0f, 0.12f, 41);
    // Short blades: a few pixels tall, lighter or darker than the lawn.
    for (int i = 0; i < 1400; ++i) {
        // One hash supplies the whole blade from separate bits: the lowest 8 for x, the next 8 for
        // y, and bit 24 for light or dark.
        const uint32_t h = hashPoint(i, 0, 43);
        const int x = static_cast<int>(h % size);
        const int y = static_cast<int>((h >> 8) % size);
        const float tone = (h >> 24) % 2 == 0 ? 1.18f : 0.82f;
        for (int k = 0; k < 3; ++k) {
            // A blade starting on row 255 continues on rows 0 and 1, which keeps the tile
            // seamless.
            const int py = (y + k) % size;
            c.shade(x, py, x + 1, py + 1,
                    [tone](int, int, Color old) { return scaled(old, tone); });
        }
    }
    return c;
}

Canvas paintDirt() {
    constexpr int size = 256;
    Canvas c = mottled(size, rgb(0.60f, 0.45f, 0.31f), 32.0f, 0.14f, 51);
    // Churned patches where hooves have been.
    c.shade(0, 0, size, size, [&](int x, int y, Color old) {
        // Darkening sets in where churn passes 0.6, and the ramp's input reaches 1 at about 0.77.
        const float churn = tiling(x, y, size, 16.0f, 2, 53);
        return scaled(old, 1.0f - 0.12f * smoothStep((churn - 0.6f) * 6.0f));
    });
    return c;
}

Canvas paintSand() {
    return mottled(128, rgb(0.76f, 0.66f, 0.50f), 16.0f, 0.10f, 61);
}

Canvas paintPlanks() {
    constexpr int size = 128;
    constexpr int plank = 32;
    Canvas c(size, size, rgb(0.50f, 0.34f, 0.20f));
    c.shade(0, 0, size, size, [&](int x, int y, Color) {
        // Four planks fit the height. The row number picks both the tone and the warp seed, so
        // neighbouring planks differ in colour and grain.
        const int row = y / plank;
        const Color base =
            scaled(rgb(0.50f, 0.34f, 0.20f), 0.85f + 0.3f * latticeValue(row, 0, 71));
        // Grain runs along the plank (wavy lines across its width); a dark seam between planks.
        const float warp = 2.0f * tiling(x, y, size, 32.0f, 2, 73 + static_cast<uint32_t>(row));
        const float grain = wave(static_cast<float>(y) * 3.0f / plank + warp, 0.0f);
        Color col = scaled(base, 0.92f + 0.08f * grain);
        // The first and last rows of a plank are both darkened, making a seam two pixels wide,
        // also where the tile's bottom meets its top.
        if (y % plank == 0 || y % plank == plank - 1) col = scaled(col, 0.55f);
        return col;
    });
    return c;
}

Canvas paintBark() {
    constexpr int size = 128;
    Canvas c(size, size, rgb(0.33f, 0.24f, 0.17f));
    c.shade(0, 0, size, size, [&](int x, int y, Color) {
        // Ridges running up the trunk, eight round it, bent by noise.
        const float warp = 1.5f * tiling(x, y, size, 32.0f, 2, 81);
        // The phase gains a whole 8 across the width, so the ridges line up where the texture
        // wraps round the trunk.
        const float ridges = 0.5f + 0.5f * wave(static_cast<float>(x) * 8.0f / size + warp, 0.0f);
        return scaled(rgb(0.33f, 0.24f, 0.17f), 0.65f + 0.6f * ridges);
    });
    return c;
}

Canvas paintLeaves(Color base, uint32_t seed) {
    constexpr int size = 128;
    Canvas c = mottled(size, base, 16.0f, 0.22f, seed);
    c.shade(0, 0, size, size, [&](int x, int y, Color old) {
        // A single octave with small cells adds clumps of 8 pixels over the broader mottling,
        // scaling it by 0.85 to 1.15.
        const float clumps = tiling(x, y, size, 8.0f, 1, seed + 5);
        return scaled(old, 0.85f + 0.3f * clumps);
    });
    return c;
}

Canvas paintRoofTiles() {
    constexpr int size = 128;
    constexpr int row = 16;
    constexpr int tile = 32;
    Canvas c(size, size, rgb(0.62f, 0.22f, 0.16f));
    c.shade(0, 0, size, size, [&](int x, int y, Color) {
        const int r = y / row;
        // Odd rows move by half a tile, 16 pixels, so the joints are staggered.
        const int shifted = x + (r % 2) * (tile / 2);
        // The wrap gives a tile cut by the picture's edge one tone on both sides: in row 1, x =
        // 120 gives 136 / 32 = 4, which wraps to column 0, the same as x = 0.
        const int column = (shifted / tile) % (size / tile);
        Color col = scaled(rgb(0.62f, 0.22f, 0.16f), 0.85f + 0.3f * latticeValue(column, r, 91));
        const float inRow = static_cast<float>(y % row) / static_cast<float>(row);
        col = scaled(col, 1.05f - 0.3f * inRow);  // each row shades into the next one's overlap
        if (shifted % tile == 0) col = scaled(col, 0.6f);
        return col;
    });
    return c;
}

Canvas paintRailStripes() {
    constexpr int size = 64;
    Canvas c(size, size, rgb(0.96f, 0.96f, 0.95f));
    // Exactly half the width is red, so repeating the picture gives red and white bands of equal
    // length.
    c.fillRect(0, 0, size / 2, size, rgb(0.82f, 0.10f, 0.10f));
    return c;
}

}  // namespace assetgen
