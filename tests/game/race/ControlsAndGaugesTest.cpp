// The race buttons' steering and throttle, and the gauges with their alarm pulse.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "game/race/PlayerControlFromUI.h"
#include "game/race/PlayerMover.h"
#include "game/race/PlayerParametersVisualizer.h"
#include "tests/support/TestScenes.h"

namespace {

using game::PlayerControlFromUI;
using game::PlayerMover;

// Members are built in declaration order, so the order here matters: the world takes the scene
// settings and the registry, and the horse and the controls are then created in that world. The
// constructor body runs last and links the buttons to the mover.
class Controls : public testing::Test {
protected:
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::SceneObject& horse = world.createObject("horse");
    PlayerMover& mover = horse.add<PlayerMover>();
    PlayerControlFromUI& controls = world.createObject("controls").add<PlayerControlFromUI>();
    Controls() { controls.player = &mover; }
};

// One button call and the mover's inputs expected right after it: speed buttons show in x, turn
// buttons in y.
struct Step {
    const char* op;  // "turn", "turnUp", "speed", "speedUp"
    float argument;
    float x;
    float y;
};

// An op that matches none of the four names calls nothing, so a misspelt one would only show if
// the expected inputs differ.
void apply(PlayerControlFromUI& c, const Step& s) {
    const std::string op = s.op;
    if (op == "turn") c.OnTurnButton(s.argument);
    if (op == "turnUp") c.OnTurnButtonUp(s.argument);
    if (op == "speed") c.OnSpeedButton(s.argument);
    if (op == "speedUp") c.OnSpeedButtonUp(s.argument);
}

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

class ButtonSequences : public Controls, public testing::WithParamInterface<Sequence> {};

TEST_P(ButtonSequences, GiveTheExpectedInputs) {
    // The steps share one mover, so each expectation includes what earlier steps left held. Both
    // axes are checked every time, which also catches a turn that disturbs the speed.
    for (const Step& step : GetParam().steps) {
        apply(controls, step);
        EXPECT_FLOAT_EQ(mover.x, step.x) << step.op << " " << step.argument;
        EXPECT_FLOAT_EQ(mover.y, step.y) << step.op << " " << step.argument;
    }
}

// Opposite buttons add up: with left and right held, y is -0.8 + 0.8 = 0, and letting go of left
// leaves 0.8. A release that subtracted without a press before it would give x = -1 here instead
// of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSequences,
    testing::Values(Sequence{"FullTurnIsPointEight", {{"turn", 1, 0, 0.8f}, {"turnUp", 1, 0, 0}}},
                    Sequence{"LeftAndRightCancel",
                             {{"turn", -1, 0, -0.8f}, {"turn", 1, 0, 0}, {"turnUp", -1, 0, 0.8f}}},
                    Sequence{"FasterAndSlowerCancel",
                             {{"speed", 1, 1, 0}, {"speed", -1, 0, 0}, {"speedUp", 1, -1, 0}}},
                    Sequence{"ARepeatedPressCountsOnce", {{"speed", 1, 1, 0}, {"speed", 1, 1, 0}}},
                    Sequence{"AReleaseWithoutAPressDoesNothing",
                             {{"speedUp", 1, 0, 0}, {"turnUp", -1, 0, 0}}},
                    Sequence{"ZeroChangesNothing", {{"turn", 0, 0, 0}, {"speed", 0, 0, 0}}}),
    [](const auto& test) { return std::string(test.param.name); });

class Gauges : public Controls {
protected:
    // The maxima and both links are in place before SetParams is called.
    Gauges() {
        mover.maxSpeed = 15.0f;
        mover.maxStamina = 45.0f;
        auto& gauges = world.createObject("gauges");
        visualizer = &gauges.add<game::PlayerParametersVisualizer>();
        fill = &gauges.add<engine::Picture>();
        visualizer->SpeedFillImage = fill;
        visualizer->playerMover = &mover;
        visualizer->SetParams();
    }
    game::PlayerParametersVisualizer* visualizer = nullptr;
    engine::Picture* fill = nullptr;
};

TEST_F(Gauges, ThePulseEasesToRedForAHundredFramesThenBack) {
    for (int i = 0; i < 100; ++i) visualizer->ColorAlarm();
    // 100 steps of 1 % towards red from white: green = 0.99^100.
    EXPECT_NEAR(fill->color.g, std::pow(0.99f, 100.0f), 1e-4f);
    // White and red both have full red, so only the other channels can show the pulse.
    EXPECT_FLOAT_EQ(fill->color.r, 1.0f);
    const float reddest = fill->color.g;
    visualizer->ColorAlarm();  // now easing back to white
    EXPECT_GT(fill->color.g, reddest);
}

TEST_F(Gauges, LeavingTheAlarmRunsTheCounterBackBeforeRedAgain) {
    for (int i = 0; i < 30; ++i) visualizer->ColorAlarm();
    // After thirty steps of 1 % green is about 0.74, leaving room to rise towards white.
    const float afterThirty = fill->color.g;
    mover.isAlarmSpeed = false;
    // Out of the alarm range: 30 frames back towards white, the counter runs down to 0 and
    // the direction turns to red again on the last one.
    for (int i = 0; i < 30; ++i) world.runFrame(1.0f / 60.0f);
    EXPECT_GT(fill->color.g, afterThirty);
    mover.isAlarmSpeed = true;
    // A single alarm frame must lower green again; if the direction had not turned, it would still
    // be rising.
    const float before = fill->color.g;
    world.runFrame(1.0f / 60.0f);
    EXPECT_LT(fill->color.g, before);
}

}  // namespace
