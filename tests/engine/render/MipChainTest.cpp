// Mipmap levels made on the CPU: sizes halve down to one texel, and every source texel counts,
// the odd last row or column too.

#include <gtest/gtest.h>

#include "engine/render/detail/MipChain.h"

namespace {

// Pixels run row after row with a texel's channels side by side, so a full picture takes width *
// height * channels bytes; nothing here checks the count.
engine::Image picture(int width, int height, int channels, std::vector<uint8_t> pixels) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels = std::move(pixels);
    return image;
}

TEST(MipChain, EachTexelIsTheMeanOfWhatItCovers) {
    // In the first case the left block's reds 0, 4, 8 and 0 average 3, and the right block's
    // greens 0, 0, 0 and 255 give 63.75, which must round to 64. In the 3 x 3 case eight nines and
    // a 90 make 162, which over nine texels is 18.
    const struct {
        const char* what;
        engine::Image source;
        int width, height;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"RGB, 2 x 2 blocks",
         picture(4, 2, 3, {0, 10, 200, 4, 10, 200, 100, 0, 0, 50, 0,   0,  //
                           8, 10, 200, 0, 10, 200, 0,   0, 0, 50, 255, 0}),
         2,
         1,
         {3, 10, 200, 50, 64, 0}},
        {"an odd side folds its last texels in",
         picture(3, 3, 1, {9, 9, 9, 9, 9, 9, 9, 9, 90}),
         1,
         1,
         {18}},
        {"a side of one stays one", picture(1, 4, 1, {0, 10, 20, 30}), 1, 2, {5, 25}},
    };
    for (const auto& c : cases) {
        const engine::Image half = engine::render_detail::halfSize(c.source);
        EXPECT_EQ(half.width, c.width) << c.what;
        EXPECT_EQ(half.height, c.height) << c.what;
        EXPECT_EQ(half.channels, c.source.channels) << c.what;
        EXPECT_EQ(half.pixels, c.expected) << c.what;
    }
}

TEST(MipChain, ReachesOneTexelFromAnySize) {
    engine::Image level = picture(300, 7, 4, std::vector<uint8_t>(300 * 7 * 4, 77));
    int steps = 0;
    // The longer side decides when to stop: 7 reaches 1 after two steps and must stay there while
    // 300 is still being halved.
    while (level.width > 1 || level.height > 1) {
        level = engine::render_detail::halfSize(level);
        ++steps;
    }
    EXPECT_EQ(steps, 8);  // 300 -> 150 -> 75 -> 37 -> 18 -> 9 -> 4 -> 2 -> 1
    EXPECT_EQ(level.pixels, std::vector<uint8_t>(4, 77));
}

}  // namespace
