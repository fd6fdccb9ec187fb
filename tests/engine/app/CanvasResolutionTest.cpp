// A page's canvas draws one pixel per device pixel up to the bound, and a larger screen keeps
// its shape at the bound rather than costing more.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/CanvasResolution.h"

namespace {

using engine::CanvasPixels;
using engine::canvasResolution;
using engine::kMaxCanvasPixels;

TEST(CanvasResolution, DrawsEveryDevicePixelWithinTheBound) {
    struct Case {
        const char* what;
        double cssWidth, cssHeight, ratio;
        CanvasPixels drawn;
    };
    // Sizes in device pixels are cut down to whole ones, not rounded: 412 x 2.625 is 1081.5 and
    // gives 1081, 915 x 2.625 is 2401.875 and gives 2401. A ratio of zero or below, NaN or
    // infinity counts as 1, and a side of zero or below becomes one pixel while the other keeps
    // its own size.
    const Case cases[] = {
        {"desktop window", 1280, 720, 1.0, {1280, 720}},
        {"phone portrait", 412, 915, 2.625, {1081, 2401}},
        {"phone landscape", 915, 412, 2.625, {2401, 1081}},
        {"fractional ratio", 800, 600, 1.25, {1000, 750}},
        {"no ratio given", 640, 480, 0.0, {640, 480}},
        {"negative ratio", 640, 480, -2.0, {640, 480}},
        {"ratio not a number", 640, 480, std::numeric_limits<double>::quiet_NaN(), {640, 480}},
        {"infinite ratio", 640, 480, std::numeric_limits<double>::infinity(), {640, 480}},
        {"canvas not laid out", 0, 0, 2.0, {1, 1}},
        {"negative size", -10, 300, 1.0, {1, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(canvasResolution(c.cssWidth, c.cssHeight, c.ratio), c.drawn);
    }
}

TEST(CanvasResolution, LargeScreensKeepTheirShapeAtTheBound) {
    struct Case {
        const char* what;
        double cssWidth, cssHeight, ratio;
    };
    const Case cases[] = {
        {"high-density laptop", 1920, 1080, 2.0},
        {"large phone portrait", 480, 1067, 3.0},
        {"large phone landscape", 1067, 480, 3.0},
        {"4K monitor", 3840, 2160, 1.0},
        {"tablet", 1024, 1366, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CanvasPixels drawn = canvasResolution(c.cssWidth, c.cssHeight, c.ratio);
        const double pixels = static_cast<double>(drawn.width) * drawn.height;
        EXPECT_LE(pixels, kMaxCanvasPixels);
        // The lower limit catches a canvas shrunk further than it had to be; the 0.2 percent of
        // slack leaves room for cutting both sides to whole pixels.
        EXPECT_GT(pixels, 0.998 * kMaxCanvasPixels);
        EXPECT_NEAR(static_cast<double>(drawn.width) / drawn.height, c.cssWidth / c.cssHeight,
                    0.002);
        // Shows that the bound really took effect: the laptop's full width would be 1920 x 2 =
        // 3840, and the drawn width has to be below that.
        EXPECT_LT(drawn.width, c.cssWidth * c.ratio);
    }
}

}  // namespace
