// Placing interface elements on screens from 16:9 to 20:9.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec2;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class Layout : public testing::Test {
protected:
    Layout() {
        canvas.add<engine::Canvas>().match = 1.0f;  // follow the height, as a landscape game does
        auto& rect = corner.add<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {1, 0};  // bottom right
        rect.position = {-20, 20};
        rect.size = {200, 100};
        auto& bar = strip.add<engine::ScreenRect>();
        bar.anchorMin = {0, 1};
        bar.anchorMax = {1, 1};
        bar.pivot = {0.5f, 1};
        bar.size = {-40, 60};  // the screen's width less 20 on each side, 60 high
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::SceneObject& canvas = world.createObject("Canvas");
    engine::SceneObject& corner = world.createObject("Corner", &canvas);
    engine::SceneObject& strip = world.createObject("Strip", &canvas);
};

TEST_F(Layout, CornerElementsStayInTheirCornerOnEveryAspect) {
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
    EXPECT_FLOAT_EQ(scaler.scaleFor({2400, 1080}), 1.25f);
    scaler.match = 0.5f;
    EXPECT_FLOAT_EQ(scaler.scaleFor({3840, 2160}), 2.0f);
    EXPECT_NEAR(scaler.scaleFor({2400, 1080}), std::sqrt(1.25f), 1e-5f);
}

TEST_F(Layout, ASliderKeepsItsValueInRangeAndStretchesItsFill) {
    auto& fill = world.createObject("Fill", &strip).add<engine::ScreenRect>();
    auto& slider = strip.add<engine::Slider>();
    slider.fill = &fill;
    slider.setValue(0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    slider.setValue(3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.setValue(-1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    slider.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

}  // namespace
