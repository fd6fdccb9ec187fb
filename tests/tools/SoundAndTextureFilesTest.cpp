// The gallop sound is a well-formed WAV that loops without a click, the button click is a short
// tick that starts and ends in silence, the coat and silk textures are the 256 x 256 pictures
// the horse's materials expect, and the race screen's way arrow points up and turns inside its
// box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PictureDecoder.h"
#include "tests/tools/GltfReadBack.h"

namespace {

// Assembles a little-endian 32-bit number: the hex bytes 22 56 00 00 give 0x5622, which is 22050.
// The top byte is cast before its shift because it would otherwise promote to signed int, where a
// value of 128 or more reaches the sign bit. The vector must hold at least at + 4 bytes.
uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t half(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<uint8_t>& b, size_t at) {
    return {b.begin() + at, b.begin() + at + 4};
}

// Relies on the plain 44-byte header that the first gallop test pins down: the data length in
// bytes at 40, the samples from 44. The file must hold the whole length it declares, since the
// copy goes by that number.
std::vector<int16_t> samplesOf(const std::vector<uint8_t>& wav) {
    std::vector<int16_t> samples(word(wav, 40) / 2);
    std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
    return samples;
}

TEST(GallopSound, IsOneStrideOfMono16BitPcmAt22050Hz) {
    const std::vector<uint8_t> wav = tools_testing::makeAsset("sounds/gallop.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(word(wav, 4), wav.size() - 8);
    EXPECT_EQ(tag(wav, 8), "WAVE");
    EXPECT_EQ(tag(wav, 12), "fmt ");
    EXPECT_EQ(word(wav, 16), 16u);
    EXPECT_EQ(half(wav, 20), 1) << "PCM";
    EXPECT_EQ(half(wav, 22), 1) << "mono";
    EXPECT_EQ(word(wav, 24), 22050u);
    // Bytes per second: 22050 samples of one channel at 2 bytes each.
    EXPECT_EQ(word(wav, 28), 44100u);
    EXPECT_EQ(half(wav, 32), 2);
    EXPECT_EQ(half(wav, 34), 16);
    EXPECT_EQ(tag(wav, 36), "data");
    EXPECT_EQ(word(wav, 40), wav.size() - 44);
    // At 22050 Hz, 0.6 seconds is 13230 samples; the tolerance allows about 22 more or fewer.
    EXPECT_NEAR(static_cast<double>(word(wav, 40) / 2) / 22050.0, 0.6, 0.001)
        << "one stride of the gallop";
}

TEST(GallopSound, LoopsWithoutAClickAndBeatsFourTimes) {
    const std::vector<int16_t> s = samplesOf(tools_testing::makeAsset("sounds/gallop.wav"));
    ASSERT_GT(s.size(), 1000u);
    constexpr int kFullScale = 32767;
    EXPECT_LT(std::abs(s.front()), kFullScale / 100);
    EXPECT_LT(std::abs(s.back()), kFullScale / 100);
    // Each end can pass its own limit of 327 and still be too far from the other: 300 and -300
    // make a step of 600, which fails here.
    EXPECT_LT(std::abs(s.back() - s.front()), kFullScale / 100)
        << "a step across the loop point clicks";
    // Beats: runs of loud samples with at least 20 ms (441 samples) of quieter sound between.
    int beats = 0;
    int peak = 0;
    size_t lastLoud = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        // Quiet samples leave lastLoud alone, so the wave passing through zero within a beat does
        // not split it.
        if (std::abs(s[i]) <= kFullScale / 4) continue;
        // The first loud sample needs its own case: lastLoud starts at 0, so a beat within the
        // first 441 samples would otherwise go uncounted. After a loud sample at 1000, one at 1441
        // still belongs to the same beat, while one at 1442 starts a new beat.
        if (beats == 0 || i - lastLoud > 441) ++beats;
        lastLoud = i;
    }
    EXPECT_GT(peak, kFullScale / 2);
    EXPECT_EQ(beats, 4);
}

TEST(ClickSound, IsAShortTickThatStartsAndEndsInSilence) {
    const std::vector<uint8_t> wav = tools_testing::makeAsset("sounds/click.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(tag(wav, 8), "WAVE");
    EXPECT_EQ(half(wav, 22), 1) << "mono";
    EXPECT_EQ(word(wav, 24), 22050u);
    const std::vector<int16_t> s = samplesOf(wav);
    const double seconds = static_cast<double>(s.size()) / 22050.0;
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 0.1) << "a click, not a sound of its own";
    constexpr int kFullScale = 32767;
    EXPECT_LT(std::abs(s.front()), kFullScale / 100) << "a hard start pops";
    EXPECT_LT(std::abs(s.back()), kFullScale / 100) << "a hard end pops";
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, kFullScale / 3);
    EXPECT_LE(peak, kFullScale * 8 / 10) << "headroom under the gallop";
}

TEST(TextureFiles, CoatsAndSilksAre256SquareAndAllDifferent) {
    std::set<std::vector<uint8_t>> seen;
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) paths.push_back("textures/coat" + std::to_string(i) + ".png");
    for (int i = 0; i < 6; ++i) paths.push_back("textures/silk" + std::to_string(i) + ".png");
    for (const std::string& path : paths) {
        const std::vector<uint8_t> png = tools_testing::makeAsset(path);
        std::string problem;
        const auto picture = engine::decodePicture(png.data(), png.size(), path, problem);
        ASSERT_NE(picture, nullptr) << path << ": " << problem;
        EXPECT_EQ(picture->width, 256) << path;
        EXPECT_EQ(picture->height, 256) << path;
        // The set compares decoded pixels, so two files that differ only in their PNG encoding
        // still collapse into one entry.
        seen.insert(picture->pixels);
    }
    EXPECT_EQ(seen.size(), paths.size()) << "two textures came out the same";
}

TEST(TextureFiles, TheWayArrowPointsUpAndStaysInsideItsBoxAtAnyTurn) {
    const std::vector<uint8_t> png = tools_testing::makeAsset("ui/way-arrow.png");
    std::string problem;
    const auto picture = engine::decodePicture(png.data(), png.size(), "ui/way-arrow.png", problem);
    ASSERT_NE(picture, nullptr) << problem;
    ASSERT_EQ(picture->channels, 4);
    const int side = picture->width;
    ASSERT_EQ(picture->height, side);
    auto alpha = [&](int x, int y) {
        return picture->pixels[static_cast<size_t>((y * side + x) * 4 + 3)];
    };
    // Widest near the top (the head), narrow below (the shaft): the picture's up is the way.
    auto widthOfRow = [&](int y) {
        int covered = 0;
        for (int x = 0; x < side; ++x) covered += alpha(x, y) > 127;
        return covered;
    };
    EXPECT_GT(widthOfRow(side * 9 / 20), 2 * widthOfRow(side * 3 / 4));
    // Without this an arrow with no shaft would pass the comparison above, since twice zero is
    // zero.
    EXPECT_GT(widthOfRow(side * 3 / 4), 0);
    EXPECT_EQ(widthOfRow(side / 40), 0) << "the tip stays inside the top edge";
    // Nothing outside the inscribed circle, which every turn keeps inside the box.
    int outside = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distances run from the picture's middle to pixel centres, hence the added half. With
            // a side of 100, the corner pixel is 49.5 off both ways; the squares sum to 4900.5,
            // over the limit of 2500, so even a faint alpha there counts as outside.
            const float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(side);
            const float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(side);
            if (dx * dx + dy * dy > 0.25f * static_cast<float>(side * side))
                outside += alpha(x, y) > 0;
        }
    }
    EXPECT_EQ(outside, 0);
}

}  // namespace
