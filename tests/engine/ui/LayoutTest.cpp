// Placing interface elements on screens from 16:9 to 20:9, and on narrower and portrait ones.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec2;

// Compares each axis within a thousandth of a pixel, as scaled positions are float products that
// may miss the exact value by rounding.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class Layout : public testing::Test {
protected:
    Layout() {
        canvas.add<engine::Canvas>().match = 1.0f;  // follow the height, as a landscape game does
        auto& rect = corner.add<engine::ScreenRect>();
        // With both anchors and the pivot in one corner, position is the offset of the element's
        // own corner from the screen's, so negative x and positive y point inward.
        rect.anchorMin = rect.anchorMax = rect.pivot = {1, 0};  // bottom right
        rect.position = {-20, 20};
        rect.size = {200, 100};
        auto& bar = strip.add<engine::ScreenRect>();
        bar.anchorMin = {0, 1};
        bar.anchorMax = {1, 1};
        // The anchors span the full width, so size.x is added to it: 1920 - 40 = 1880. The middle
        // pivot shares the missing 40 equally between the two sides.
        bar.pivot = {0.5f, 1};
        bar.size = {-40, 60};  // the screen's width less 20 on each side, 60 high
    }

    // Order matters here: the world is built from the registry and settings, and the objects from
    // the world, with the canvas before its children. The world owns the objects; these are
    // references.
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::SceneObject& canvas = world.createObject("Canvas");
    engine::SceneObject& corner = world.createObject("Corner", &canvas);
    engine::SceneObject& strip = world.createObject("Strip", &canvas);
};

TEST_F(Layout, CornerElementsStayInTheirCornerOnEveryAspect) {
    // The second screen is wider at the same height, so the scale stays 1 and only x moves. The
    // third has a scale of 2, giving a box 400×200 whose right edge is at 3840 - 40 = 3800. The y
    // axis points up.
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2400, 1080), Vec2(3840, 2160)}) {
        SCOPED_TRACE(screen.x);
        const float scale = screen.y / 1080.0f;
        const engine::ScreenBox box = engine::screenBoxOf(corner, screen);
        expectNear(box.max, {screen.x - 20 * scale, 20 * scale + 100 * scale});
        expectNear(box.size(), {200 * scale, 100 * scale});
        const engine::ScreenBox bar = engine::screenBoxOf(strip, screen);
        expectNear(bar.min, {20 * scale, screen.y - 60 * scale});
        expectNear(bar.max, {screen.x - 20 * scale, screen.y});
    }
}

TEST_F(Layout, TheCanvasScaleBlendsWidthAndHeight) {
    engine::Canvas& scaler = *canvas.find<engine::Canvas>();
    scaler.match = 0.0f;
    // By width alone: 2400 / 1920 = 1.25, although the height ratio is 1.
    EXPECT_FLOAT_EQ(scaler.scaleFor({2400, 1080}), 1.25f);
    scaler.match = 0.5f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({3840, 2160}), 2.0f);
    // Halfway is the geometric mean of the ratios 1.25 and 1, about 1.118, not their average of
    // 1.125.
    EXPECT_NEAR(scaler.scaleFor({2400, 1080}), std::sqrt(1.25f), 1e-5f);
}

TEST_F(Layout, FollowingTheShorterSideScalesAPortraitScreenByItsWidth) {
    engine::Canvas& scaler = *canvas.find<engine::Canvas>();
    scaler.followShorterSide = true;
    // The scale is the screen's shorter side over the reference's shorter side, 1080. For 800×600
    // that is 600 / 1080, about 0.556, and for 640×900 it is 640 / 1080, about 0.593.
    const struct {
        Vec2 screen;
        float scale;
    } cases[] = {{{1920, 1080}, 1.0f},  // landscape: as by the height
                 {{2400, 1080}, 1.0f},
                 {{800, 600}, 600.0f / 1080.0f},
                 {{1080, 1920}, 1.0f},  // portrait: by the width
                 {{720, 1280}, 720.0f / 1080.0f},
                 {{640, 900}, 640.0f / 1080.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        EXPECT_FLOAT_EQ(scaler.scaleFor(c.screen), c.scale);
    }
    scaler.referenceResolution = {1080, 1920};  // a portrait reference reads the same way
    EXPECT_FLOAT_EQ(scaler.scaleFor({2400, 1080}), 1.0f);
}

TEST_F(Layout, TheNarrowestLayoutAScreenFitsPlacesTheElementAndSwitchesWithTheScreen) {
    canvas.find<engine::Canvas>()->followShorterSide = true;
    // Below 1.7 the corner element moves to the top left; below 1.2 to the top middle.
    auto addNarrow = [&](float below, Vec2 anchor, Vec2 position) -> engine::NarrowLayout& {
        auto& narrow = corner.add<engine::NarrowLayout>();
        narrow.belowAspect = below;
        narrow.anchorMin = narrow.anchorMax = narrow.pivot = anchor;
        narrow.position = position;
        narrow.size = {200, 100};
        return narrow;
    };
    // Added before the wider layout so that taking the first or last match would fail: at
    // 1440×1080, about 1.33, only the 1.7 one applies, while at 1080×1080 both do and the lower
    // limit wins.
    addNarrow(1.2f, {0.5f, 1}, {0, -10});  // listed first, still chosen only below 1.2
    engine::NarrowLayout& topLeft = addNarrow(1.7f, {0, 1}, {10, -10});
    // Expected corners are traced by hand: the ScreenRect gives 1920 - 20 - 200 in x, the top left
    // one 1080 - 10 - 100 in y, and the top middle one 540 - 100 in x. The limits are strict, so
    // 1836 / 1080 = 1.7 keeps the ScreenRect.
    const struct {
        Vec2 screen;
        Vec2 min;                                   // at a scale of 1 (the screens are 1080 high)
    } cases[] = {{{1920, 1080}, {1920 - 220, 20}},  // wide: the ScreenRect
                 {{1836, 1080}, {1836 - 220, 20}},  // 1.7 exactly is wide
                 {{1440, 1080}, {10, 1080 - 110}},  // 4:3
                 {{1296, 1080}, {10, 1080 - 110}},  // 1.2 exactly
                 {{1080, 1080}, {540 - 100, 1080 - 110}}, {{1080, 1900}, {540 - 100, 1900 - 110}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        expectNear(engine::screenBoxOf(corner, c.screen).min, c.min);
    }
    topLeft.setEnabled(false);  // switched off, it counts no more
    // An aspect of 1.33 is not below 1.2, so with the 1.7 layout off the element falls back to its
    // ScreenRect.
    expectNear(engine::screenBoxOf(corner, {1440, 1080}).min, {1440 - 220, 20});
    // A screen without size has no aspect to compare, so no layout is chosen and the answer is
    // null.
    EXPECT_EQ(engine::narrowLayoutFor(corner, {0, 0}), nullptr);
}

TEST_F(Layout, ASliderKeepsItsValueInRangeAndStretchesItsFill) {
    auto& fill = world.createObject("Fill", &strip).add<engine::ScreenRect>();
    auto& slider = strip.add<engine::Slider>();
    slider.fill = &fill;
    slider.setValue(0.25f);
    // The fill's right anchor follows the value's share of the range, here a quarter of 0 to 1.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    slider.setValue(3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.setValue(-1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    // NaN compares false with both ends, so a plain clamp would let it through; the slider has to
    // handle it separately.
    slider.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

}  // namespace
