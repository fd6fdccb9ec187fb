// The house ads' pictures: the sizes the ad view expects, real pictures rather than an empty or
// misplaced scene, a quiet dark band at the bottom of each poster for the headline, and the same
// bytes however often and in whatever order they are made (the four share painted horses).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PictureDecoder.h"
#include "tools/assetgen/AssetCatalogue.h"

namespace {

struct AdPicture {
    const char* path;
    int width, height;
};

constexpr AdPicture kPictures[] = {{"ads/horses.png", 960, 540},
                                   {"ads/shop.png", 960, 540},
                                   {"ads/stables.png", 960, 540},
                                   {"ads/banner.png", 640, 100}};

// Brightness and detail (mean difference from the right-hand neighbour) of rows [y0, y1).
struct Band {
    double brightness = 0.0;
    double detail = 0.0;
};

Band measure(const engine::Image& picture, int y0, int y1) {
    Band band;
    double count = 0.0;
    auto grey = [&](int x, int y) {
        const uint8_t* p = &picture.pixels[static_cast<size_t>((y * picture.width + x) * 3)];
        return (p[0] + p[1] + p[2]) / 3.0;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x + 1 < picture.width; ++x) {
            band.brightness += grey(x, y);
            band.detail += std::abs(grey(x + 1, y) - grey(x, y));
            count += 1.0;
        }
    }
    band.brightness /= count;
    band.detail /= count;
    return band;
}

std::vector<assetgen::AssetFile> adsOf(const std::vector<assetgen::AssetFile>& catalogue) {
    std::vector<assetgen::AssetFile> ads;
    for (const assetgen::AssetFile& file : catalogue) {
        if (file.path.starts_with("ads/")) ads.push_back(file);
    }
    return ads;
}

TEST(AdPictures, HaveTheirSizesRichColourAndAQuietBandForTheHeadline) {
    const std::vector<assetgen::AssetFile> ads = adsOf(assetgen::assetCatalogue());
    ASSERT_EQ(ads.size(), std::size(kPictures));
    for (const AdPicture& expected : kPictures) {
        SCOPED_TRACE(expected.path);
        const auto file = std::find_if(ads.begin(), ads.end(),
                                       [&](const auto& f) { return f.path == expected.path; });
        ASSERT_NE(file, ads.end());
        const std::vector<uint8_t> png = file->make();
        std::string problem;
        const auto picture = engine::decodePicture(png.data(), png.size(), expected.path, problem);
        ASSERT_NE(picture, nullptr) << problem;
        EXPECT_EQ(picture->width, expected.width);
        EXPECT_EQ(picture->height, expected.height);
        ASSERT_EQ(picture->channels, 3);

        // A blank picture or a bare sky and ground has well under a hundred colours.
        std::set<int> colours;
        for (size_t i = 0; i + 2 < picture->pixels.size(); i += 3) {
            colours.insert((picture->pixels[i] >> 3) << 10 | (picture->pixels[i + 1] >> 3) << 5 |
                           picture->pixels[i + 2] >> 3);
        }
        EXPECT_GT(colours.size(), expected.height > 100 ? 600u : 300u);
        if (expected.height == 100) continue;

        // White text goes in the lowest fifth: darker and calmer than the middle of the picture,
        // where the scene is.
        const int h = picture->height;
        const Band middle = measure(*picture, h * 2 / 5, h * 3 / 5);
        const Band bottom = measure(*picture, h * 4 / 5, h);
        EXPECT_LT(bottom.brightness, 80.0);
        EXPECT_LT(bottom.brightness, middle.brightness * 0.7);
        EXPECT_LT(bottom.detail, middle.detail * 0.5);
        EXPECT_GT(middle.detail, 1.0) << "no scene in the middle";
    }
}

TEST(AdPictures, AreTheSameBytesInAnyOrderAndWhenMadeAgain) {
    // The pictures share horses painted on first use: a later picture must not depend on which
    // were made before it.
    const std::vector<assetgen::AssetFile> forwards = adsOf(assetgen::assetCatalogue());
    std::vector<std::vector<uint8_t>> first;
    for (const assetgen::AssetFile& file : forwards) first.push_back(file.make());
    const std::vector<assetgen::AssetFile> backwards = adsOf(assetgen::assetCatalogue());
    for (size_t i = backwards.size(); i-- > 0;) {
        EXPECT_TRUE(backwards[i].make() == first[i]) << backwards[i].path << " changed";
    }
    EXPECT_TRUE(forwards.front().make() == first.front()) << "made twice by one catalogue";
}

}  // namespace
