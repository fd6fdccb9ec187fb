// The interface as a draw list: where elements land on wide and wider screens, sliders, canvas
// groups' alpha, what is hidden, canvases' order, buttons' looks (held ones too), labels' glyphs
// and pictures (turned ones too).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HeldLook.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ScreenBox;
using engine::UiQuad;
using engine::Vec2;

// Builds small interfaces object by object in a World, has UiDrawing::build turn them into quads
// for a given screen size, and checks the quads' boxes, colours, order and pictures. The Drawing
// fixture owns the world, a root canvas and the drawing, and its helpers place elements and paint
// them. Tests change components between builds, so each build must show the state of that moment.
// Some tests also ask a UiSystem over the same world, to compare what is drawn with what pointers
// can reach. Screen coordinates run upward from the bottom left corner.
const std::filesystem::path kFontFile =
    std::filesystem::path(HR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf";

// Within a thousandth of a pixel, enough for float rounding in the layout but not for a misplaced
// edge. Both axes are expectations, so a failure in x does not hide one in y.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Each test paints its pictures with a red channel of its own, to tell their quads apart.
std::vector<float> redsInOrder(const engine::UiDrawList& list) {
    // One entry per quad, in draw order, so comparing the whole vector checks at once which
    // elements were drawn, how many times and in what order. Exact float comparison works because
    // fading changes alpha and leaves red as painted.
    std::vector<float> reds;
    for (const UiQuad& q : list.quads) reds.push_back(q.color.r);
    return reds;
}

// A 1920×1080 reference canvas that follows the screen's height, as the race screen does.
class Drawing : public testing::Test {
protected:
    // With a match of 1 the canvas scale is the screen's height over 1080: a 2400×1080 screen
    // keeps a scale of 1 and simply has more width to lay out in, while 3840×2160 doubles
    // everything.
    Drawing() { canvas.add<engine::Canvas>().match = 1.0f; }

    // Uses one point as both anchors and the pivot, so the position is the offset from that point
    // of the parent to the same point of the element. Anchor (1, 0), position (-20, 20) and size
    // (200, 100) on a 1920×1080 canvas give x 1700 to 1900 and y 20 to 120. Tests that need
    // stretching change the rect afterwards.
    SceneObject& element(const char* name, SceneObject& parent, Vec2 anchor, Vec2 position,
                         Vec2 size) {
        SceneObject& o = world.createObject(name, &parent);
        auto& rect = o.add<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.position = position;
        rect.size = size;
        return o;
    }
    // Returns the picture, so that a test can go on to name its file, turn it or switch it off.
    engine::Picture& paint(SceneObject& o, Color color) {
        auto& picture = o.add<engine::Picture>();
        picture.color = color;
        return picture;
    }

    // The order of these members matters: the world is built from the registry and the scenes'
    // settings, the canvas is made in the world, and the drawing reads the world. They are also
    // destroyed in reverse, users first.
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    SceneObject& canvas = world.createObject("Canvas");
    // How often the drawing asked for each path, counted by the lookup below even when it finds
    // nothing.
    std::map<std::string, int> lookups;
    // The lookup stands in for real image loading: it knows one path, answers null for the rest,
    // and gives an image with nothing but its name set, which is all the tests compare.
    engine::UiDrawing drawing{
        world,
        [this](const std::string& path) -> std::shared_ptr<const engine::Image> {
            ++lookups[path];
            if (path != "ui/coin.png") return nullptr;
            auto image = std::make_shared<engine::Image>();
            image->name = path;
            return image;
        },
        kFontFile};
};

TEST_F(Drawing, ElementsLandOnTheirPixelsOnEveryAspect) {
    // The corner keeps its distance from the right edge: its left side is at 1700 on a 1920 wide
    // screen, at 2180 on a 2400 wide one, and at 3400 on 3840×2160, where the offsets double.
    SceneObject& corner = element("Corner", canvas, {1, 0}, {-20, 20}, {200, 100});
    paint(corner, {0.1f, 0, 0, 1});
    SceneObject& strip = element("Strip", canvas, {0, 1}, {0, 0}, {0, 60});
    auto& stretch = *strip.find<engine::ScreenRect>();
    // Anchors at both ends of the top edge make the size's x an addition to the parent's width:
    // 1920 - 40 = 1880, centred by the pivot, so x 20 to 1900. The height stays a plain 60,
    // hanging down from the top.
    stretch.anchorMax = {1, 1};
    stretch.pivot = {0.5f, 1};
    stretch.size = {-40, 60};  // the width less 20 on each side
    paint(strip, {0.2f, 0, 0, 1});
    // Without a rect of its own an element covers its parent.
    paint(world.createObject("Shade", &strip), {0.3f, 0, 0, 1});

    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2400, 1080), Vec2(3840, 2160)}) {
        SCOPED_TRACE(screen.x);
        const float scale = screen.y / 1080.0f;
        const engine::UiDrawList& list = drawing.build(screen);
        // An assertion, not an expectation: the lines below index three quads and must not run on
        // a shorter list.
        ASSERT_EQ(redsInOrder(list), (std::vector<float>{0.1f, 0.2f, 0.3f}));
        expectNear(list.quads[0].min, {screen.x - 220 * scale, 20 * scale});
        expectNear(list.quads[0].max, {screen.x - 20 * scale, 120 * scale});
        expectNear(list.quads[1].min, {20 * scale, screen.y - 60 * scale});
        expectNear(list.quads[1].max, {screen.x - 20 * scale, screen.y});
        expectNear(list.quads[2].min, list.quads[1].min);
        expectNear(list.quads[2].max, list.quads[1].max);
        EXPECT_EQ(list.quads[0].picture, nullptr);
    }
    // A screen without any area gives an empty list rather than quads of no size.
    EXPECT_TRUE(drawing.build({0, 0}).quads.empty());
}

TEST_F(Drawing, AnElementIsDrawnWhereItsNarrowLayoutPlacesIt) {
    SceneObject& panel = element("Panel", canvas, {1, 0}, {-20, 20}, {200, 100});
    paint(panel, {0.1f, 0, 0, 1});
    SceneObject& inside = element("Inside", panel, {0, 0}, {0, 0}, {50, 50});
    paint(inside, {0.2f, 0, 0, 1});
    auto& narrow = panel.add<engine::NarrowLayout>();
    // Of the screens below, 1920×1080 has an aspect of about 1.78 and keeps the usual rect;
    // 1440×1080 (1.33) and 720×1280 (0.56) fall below 1.5 and take the narrow one.
    narrow.belowAspect = 1.5f;
    narrow.anchorMin = narrow.anchorMax = narrow.pivot = {0, 1};
    narrow.size = {300, 100};
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(1440, 1080), Vec2(720, 1280)}) {
        SCOPED_TRACE(screen.x);
        const engine::UiDrawList& list = drawing.build(screen);
        ASSERT_EQ(list.quads.size(), 2u);
        expectNear(list.quads[0].min, engine::screenBoxOf(panel, screen).min);
        expectNear(list.quads[0].max, engine::screenBoxOf(panel, screen).max);
        // The child has no narrow layout of its own, but its box hangs on the panel's and has to
        // move with it.
        expectNear(list.quads[1].min, engine::screenBoxOf(inside, screen).min);
    }
    // Agreeing with screenBoxOf would not be enough if both ignored the narrow layout, so one
    // corner is checked as a number: 100 high against the top of a 1080 screen starts at y 980, at
    // the left edge instead of the right.
    expectNear(drawing.build({1440, 1080}).quads[0].min, {0, 1080 - 100});
}

TEST_F(Drawing, AHeldButtonWithAHeldLookShowsItWholeAndLetsGoOfItWhenReleased) {
    SceneObject& element = this->element("Faster", canvas, {0, 0}, {100, 100}, {200, 200});
    const Color face{0.05f, 0.07f, 0.11f, 0.55f};
    paint(element, face);
    auto& button = element.add<engine::Button>();
    SceneObject& caption = world.createObject("Caption", &element);
    auto& label = caption.add<engine::Label>();
    // A single letter is a single glyph quad, which keeps the counts below exact. The label sits
    // on a child object, so the look's text colour has to reach below the button itself.
    label.text = "A";
    label.fontSize = 100;
    auto& look = element.add<engine::HeldLook>();
    look.color = {1, 0.8f, 0.2f, 1};
    look.textColor = {0, 0, 0.1f, 1};
    look.outlineColor = {1, 1, 1, 1};
    look.outline = 5;
    look.scale = 1.1f;
    const engine::UiDrawList& list = drawing.build({960, 540});  // a scale of 1/2
    ASSERT_EQ(list.quads.size(), 2u);                            // the face and the caption's glyph
    // Kept as a number, so the later comparison does not depend on what the next build does with
    // the list.
    const float restingGlyph = list.quads[1].max.y - list.quads[1].min.y;

    for (const int holder : {0, engine::KeyShortcut::kPointer}) {  // a finger, the keys
        SCOPED_TRACE(holder);
        // The look must not depend on who holds the button, so the same checks run for a finger's
        // id and for the id that key shortcuts press with.
        button.press(holder);
        const engine::UiDrawList& held = drawing.build({960, 540});
        ASSERT_EQ(held.quads.size(), 6u);  // the face, four bands of frame, the glyph
        // The look's colour replaces the face's outright, alpha included: the translucent 0.55
        // becomes 1.
        EXPECT_EQ(held.quads[0].color, look.color);
        // Grown about its centre (100, 100): 200 reference pixels are 110 screen pixels.
        expectNear(held.quads[0].min, {45, 45});
        expectNear(held.quads[0].max, {155, 155});
        // Starts inside out, so the first band sets both corners; after four bands it is the box
        // around the whole frame.
        ScreenBox frame{Vec2(1e9f), Vec2(-1e9f)};
        for (size_t i = 1; i <= 4; ++i) {
            EXPECT_EQ(held.quads[i].color, look.outlineColor);
            frame.min = glm::min(frame.min, held.quads[i].min);
            frame.max = glm::max(frame.max, held.quads[i].max);
        }
        // The outline grows with the button: 5 × 1.1 × 1/2 = 2.75 screen pixels, and 45 - 2.75 =
        // 42.25.
        expectNear(frame.min, {42.25f, 42.25f});  // 5 grown reference pixels outside the face
        expectNear(frame.max, {157.75f, 157.75f});
        EXPECT_EQ(held.quads[5].color, look.textColor);
        EXPECT_NEAR(held.quads[5].max.y - held.quads[5].min.y, restingGlyph * 1.1f, 1.5f);
        // Pointers still find it where it rests.
        engine::InputState input;
        // Must match the size passed to build, or the points below would be measured against
        // another layout.
        input.setScreenSize({960, 540});
        const engine::UiSystem pointers(world, input);
        // At rest the button spans 50 to 150 on the screen. Point 47 is inside the grown face,
        // which starts at 45, but outside the resting box, so it finds nothing; 52 is inside both.
        EXPECT_EQ(pointers.buttonAt({47, 47}), nullptr);
        EXPECT_EQ(pointers.buttonAt({52, 52}), &button);
        button.release(holder, false);
        const engine::UiDrawList& resting = drawing.build({960, 540});
        // Back to two quads with the original colours: the look is applied while building and
        // leaves the picture's and label's own colours untouched.
        ASSERT_EQ(resting.quads.size(), 2u);
        EXPECT_EQ(resting.quads[0].color, face);
        EXPECT_EQ(resting.quads[1].color, label.color);
    }
    // Switched off, the look leaves the held button to the usual tint.
    look.setEnabled(false);
    button.press(0);
    // Two quads again means no frame. The face is dark, so the usual tint shows as a lighter red.
    ASSERT_EQ(drawing.build({960, 540}).quads.size(), 2u);
    EXPECT_GT(drawing.build({960, 540}).quads[0].color.r, face.r);
}

// A tap pressed and let go within one frame is never drawn held: it still shows pressed for a
// moment, by frame time, so that a paused game's buttons show it as well.
TEST_F(Drawing, AButtonTappedWithinOneFrameLooksPressedForAMoment) {
    SceneObject& element = this->element("Play", canvas, {0, 0}, {100, 100}, {200, 200});
    const Color face{0.05f, 0.07f, 0.11f, 0.55f};
    paint(element, face);
    auto& button = element.add<engine::Button>();
    // Builds anew at every call and copies the colour out, so each check sees the button as it is
    // then. Building also counts as drawing the button, which matters at the end of this test.
    const auto drawnFace = [&] { return drawing.build({960, 540}).quads.at(0).color; };
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        // With a time scale of 0 the game's time stands still, yet the pressed look must end after
        // the same frames.
        world.clock().setTimeScale(timeScale);
        // No build between these two calls: that is what makes it a tap never drawn held.
        button.press(0);
        button.release(0, true);
        EXPECT_NE(drawnFace(), face);
        world.runFrame(0.1f);
        EXPECT_NE(drawnFace(), face) << "still within the moment";
        // 0.2 seconds in all since the tap. The look outlasts 0.1 seconds and is over by now, so
        // the next round of the loop starts from a resting button.
        world.runFrame(0.1f);
        EXPECT_EQ(drawnFace(), face);
    }
    // Drawn held before its release, it rests at once.
    button.press(0);
    // This build is the one that shows the press. No frame runs before the last check, so the
    // button rests because it was already seen held, not because time has passed.
    EXPECT_NE(drawnFace(), face);
    button.release(0, true);
    EXPECT_EQ(drawnFace(), face);
}

TEST_F(Drawing, ASliderShowsItsBackgroundThenItsFillByValue) {
    SceneObject& gauge = element("Stamina", canvas, {0.5f, 0}, {0, 150}, {500, 30});
    paint(gauge, {0.4f, 0, 0, 0.6f});
    // The fill starts with no size and is stretched over the gauge's height, so any width it is
    // drawn with comes from the slider.
    SceneObject& fill = element("Fill", gauge, {0, 0}, {0, 0}, {0, 0});
    auto& fillRect = *fill.find<engine::ScreenRect>();
    fillRect.anchorMax = {0, 1};
    fillRect.pivot = {0, 0.5f};
    paint(fill, {0.5f, 0, 0, 1});
    auto& slider = gauge.add<engine::Slider>();
    slider.fill = &fillRect;

    slider.setValue(0.25f);
    const engine::UiDrawList& list = drawing.build({1920, 1080});
    ASSERT_EQ(redsInOrder(list), (std::vector<float>{0.4f, 0.5f}));
    expectNear(list.quads[0].min, {710, 150});
    expectNear(list.quads[1].min, {710, 150});
    // The gauge is 500 wide and centred, so it begins at 960 - 250 = 710; a quarter of it is 125,
    // which ends the fill at 835. Its top is 150 + 30 = 180.
    expectNear(list.quads[1].max, {710 + 125, 180});
    // An empty gauge shows its background alone.
    slider.setValue(0.0f);
    // At 0 the fill has no width and is left out of the list, not added as an empty quad.
    EXPECT_EQ(redsInOrder(drawing.build({1920, 1080})), (std::vector<float>{0.4f}));
}

TEST_F(Drawing, GroupsMultiplyTheirAlphaAndHiddenElementsDrawNothing) {
    canvas.add<engine::CanvasGroup>().alpha = 0.5f;
    SceneObject& outer = element("Outer", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    outer.add<engine::CanvasGroup>().alpha = 0.5f;
    SceneObject& inner = element("Inner", outer, {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Three groups lie on the way to this picture: the canvas's, the outer element's, which has no
    // picture of its own, and the one on the picture's own object.
    inner.add<engine::CanvasGroup>().alpha = 0.5f;
    paint(inner, {0.6f, 0, 0, 0.8f});
    // A switched-off group fades nothing.
    SceneObject& off = element("Off", canvas, {0, 0}, {0, 0}, {10, 10});
    auto& offGroup = off.add<engine::CanvasGroup>();
    offGroup.alpha = 0.1f;
    offGroup.setEnabled(false);
    paint(off, {0.65f, 0, 0, 1});
    // Hidden: an inactive object and what is below it, a disabled picture, a faded-out group.
    SceneObject& asleep = element("Asleep", canvas, {0, 0}, {0, 0}, {10, 10});
    paint(asleep, {0.7f, 0, 0, 1});
    paint(world.createObject("UnderAsleep", &asleep), {0.75f, 0, 0, 1});
    // Only the parent is switched off; the child stays active itself and must be hidden through
    // its parent.
    asleep.setActive(false);
    paint(element("Disabled", canvas, {0, 0}, {0, 0}, {10, 10}), {0.8f, 0, 0, 1}).setEnabled(false);
    SceneObject& gone = element("Gone", canvas, {0, 0}, {0, 0}, {10, 10});
    // A group faded to 0 adds no quads at all for what is below it, so the lists below hold no
    // invisible entries.
    gone.add<engine::CanvasGroup>().alpha = 0.0f;
    paint(world.createObject("UnderGone", &gone), {0.85f, 0, 0, 1});

    const engine::UiDrawList& list = drawing.build({1920, 1080});
    ASSERT_EQ(redsInOrder(list), (std::vector<float>{0.6f, 0.65f}));
    // 0.5 × 0.5 × 0.5 × 0.8 = 0.1. The second picture gets 0.5 from the canvas alone, as its own
    // group's 0.1 is switched off.
    EXPECT_NEAR(list.quads[0].color.a, 0.5f * 0.5f * 0.5f * 0.8f, 1e-6f);
    EXPECT_NEAR(list.quads[1].color.a, 0.5f, 1e-6f);
}

TEST_F(Drawing, CanvasesDrawInTheirOrderAndADisabledOneDrawsNothing) {
    paint(element("Back", canvas, {0, 0}, {0, 0}, {10, 10}), {0.1f, 0, 0, 1});
    SceneObject& overlay = world.createObject("Overlay");
    overlay.add<engine::Canvas>().order = 2;
    paint(element("Top", overlay, {0, 0}, {0, 0}, {10, 10}), {0.2f, 0, 0, 1});
    SceneObject& under = world.createObject("Under");
    // Made last but drawn first: the orders are -1, the first canvas's default, then 2, so neither
    // the order of creation nor its reverse would give the expected list.
    under.add<engine::Canvas>().order = -1;
    paint(element("Bottom", under, {0, 0}, {0, 0}, {10, 10}), {0.3f, 0, 0, 1});
    EXPECT_EQ(redsInOrder(drawing.build({1920, 1080})), (std::vector<float>{0.3f, 0.1f, 0.2f}));

    overlay.find<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(redsInOrder(drawing.build({1920, 1080})), (std::vector<float>{0.3f, 0.1f}));
}

TEST_F(Drawing, AButtonLooksPressableExactlyWhenPointersCanPressIt) {
    SceneObject& element = this->element("Faster", canvas, {0, 0}, {0, 0}, {200, 200});
    const Color white{1, 1, 1, 0.55f};
    engine::Picture& picture = paint(element, white);
    auto& button = element.add<engine::Button>();
    engine::InputState input;
    engine::UiSystem pointers(world, input);
    // An expectation with a fallback colour, because gtest's fatal assertions cannot be used in a
    // function that returns a value; the fallback avoids indexing an empty list. Each look is also
    // a build, so a press is drawn before its release and does not linger into the next check.
    auto look = [&] {
        const engine::UiDrawList& list = drawing.build({1920, 1080});
        EXPECT_EQ(list.quads.size(), 1u);  // the button's picture, once
        return list.quads.empty() ? Color(0) : list.quads[0].color;
    };

    EXPECT_EQ(look(), white);
    EXPECT_EQ(pointers.buttonAt({100, 100}), &button);
    button.press(0);
    // Kept for later: the disabled look has to be darker than this pressed one, so the two can be
    // told apart.
    const Color pressed = look();
    EXPECT_LT(pressed.r, white.r);
    EXPECT_EQ(pressed.a, white.a);
    button.release(0, false);
    // A dark translucent button lightens instead, or a press would hardly show.
    const Color dark{0.05f, 0.07f, 0.11f, 0.55f};
    picture.color = dark;
    button.press(0);
    const Color lit = look();
    // The margin asks for a visible change: the red of 0.05 must pass 0.25. Here alpha rises too,
    // while on the white button it stayed the same.
    EXPECT_GT(lit.r, dark.r + 0.2f);
    EXPECT_GT(lit.a, dark.a);
    button.release(0, false);
    // The disabled checks compare with the white picture's pressed colour and alpha, so the dark
    // face has to go first.
    picture.color = white;

    // Switched off, or locked by its group: grey, fainter, and out of the pointers' reach.
    auto expectDisabled = [&] {
        const Color disabled = look();
        EXPECT_EQ(disabled.r, disabled.g);
        EXPECT_EQ(disabled.g, disabled.b);
        EXPECT_LT(disabled.r, pressed.r);
        EXPECT_LT(disabled.a, white.a);
        EXPECT_EQ(pointers.buttonAt({100, 100}), nullptr);
    };
    button.interactable = false;
    expectDisabled();
    // Made pressable again, so that only the canvas's group can account for the second disabled
    // look.
    button.interactable = true;
    canvas.add<engine::CanvasGroup>().interactable = false;
    expectDisabled();
}

TEST_F(Drawing, ALabelSetsItsGlyphsInsideItsBoxCentredOnIt) {
    // Without a font the label would give no glyphs, and the atlas comparison below would go
    // through a null pointer.
    ASSERT_NE(drawing.font(), nullptr);
    SceneObject& title = element("Title", canvas, {0.5f, 0.5f}, {0, 200}, {600, 150});
    title.add<engine::CanvasGroup>().alpha = 0.5f;
    paint(title, {0.1f, 0.1f, 0.1f, 1});
    auto& label = title.add<engine::Label>();
    label.text = "PAUSE";
    label.fontSize = 96;
    label.color = {1, 0.5f, 0, 1};

    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2400, 1080), Vec2(3840, 2160)}) {
        SCOPED_TRACE(screen.x);
        const float scale = screen.y / 1080.0f;
        const ScreenBox box = engine::screenBoxOf(title, screen);
        const engine::UiDrawList& list = drawing.build(screen);
        // One background and five glyphs for the five letters.
        ASSERT_EQ(list.quads.size(), 6u);
        EXPECT_EQ(list.quads[0].picture, nullptr);  // the background, under the text
        ScreenBox ink{Vec2(1e9f), Vec2(-1e9f)};
        for (size_t i = 1; i < list.quads.size(); ++i) {
            const UiQuad& glyph = list.quads[i];
            EXPECT_EQ(glyph.picture, drawing.font()->atlas());
            EXPECT_TRUE(box.contains(glyph.min) && box.contains(glyph.max));
            // The group on the label's own object fades its text as well: alpha 1 × 0.5.
            EXPECT_EQ(glyph.color, Color(1, 0.5f, 0, 0.5f));
            ink.min = glm::min(ink.min, glyph.min);
            ink.max = glm::max(ink.max, glyph.max);
        }
        // Tolerances are shares of the font size in screen pixels, so they grow with the screen:
        // at a scale of 1 the ink's centre may be 4.8 pixels off sideways and 5.76 up or down.
        EXPECT_NEAR(ink.center().x, box.center().x, 0.05f * 96 * scale);
        EXPECT_NEAR(ink.center().y, box.center().y, 0.06f * 96 * scale);
        // Capitals' height, with the overshoot of round letters and a texel of edge.
        EXPECT_NEAR(ink.size().y, 0.75f * 96 * scale, 0.03f * 96 * scale);
    }
    label.setEnabled(false);
    EXPECT_EQ(drawing.build({1920, 1080}).quads.size(), 1u);
}

TEST_F(Drawing, WithoutAUsableFontLabelsAreLeftOutAfterOneError) {
    SceneObject& title = element("Title", canvas, {0.5f, 0.5f}, {0, 0}, {600, 150});
    paint(title, {0.1f, 0, 0, 1});
    title.add<engine::Label>().text = "1/8";
    // Capturing starts before the drawing is made, so the error is counted whether it comes on
    // construction or at the first use of the font.
    engine::LogCapture capture(world.log());
    // An empty lookup will do here, as the picture names no file.
    engine::UiDrawing fontless(world, {}, scenes.folder() / "fonts" / "Missing.ttf");
    EXPECT_EQ(fontless.font(), nullptr);
    // Two builds on top of the font() call give the error several chances to repeat; the picture
    // must still be drawn in each build.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(redsInOrder(fontless.build({1920, 1080})), (std::vector<float>{0.1f}));
    }
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find("Missing.ttf"), std::string::npos);
}

TEST_F(Drawing, PicturesAreLookedUpOnceAndAMissingOneIsAPlainBoxReportedOnce) {
    paint(element("Coin", canvas, {0, 0}, {0, 0}, {10, 10}), {0.1f, 0, 0, 1}).picture =
        "ui/coin.png";
    paint(element("Gold", canvas, {0, 0}, {0, 0}, {10, 10}), {0.2f, 0, 0, 1}).picture =
        "ui/gold.png";
    engine::LogCapture capture(world.log());
    for (int frame = 0; frame < 3; ++frame) {
        const engine::UiDrawList& list = drawing.build({1920, 1080});
        ASSERT_EQ(list.quads.size(), 2u);
        ASSERT_NE(list.quads[0].picture, nullptr);
        EXPECT_EQ(list.quads[0].picture->name, "ui/coin.png");
        EXPECT_EQ(list.quads[1].picture, nullptr);
    }
    // Three builds, one lookup per path: the failed answer is remembered just like the found one,
    // so a missing file is not asked for again every frame. Comparing the whole map also rules out
    // lookups of other paths.
    EXPECT_EQ(lookups, (std::map<std::string, int>{{"ui/coin.png", 1}, {"ui/gold.png", 1}}));
    ASSERT_EQ(capture.lines().size(), 1u);
    // A missing picture is only a warning, as its box is still drawn in its colour; a missing font
    // is an error, as labels vanish.
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("ui/gold.png"), std::string::npos);
}

TEST_F(Drawing, ATurnedPictureTurnsOnlyItsOwnLookAndKeepsItsBox) {
    SceneObject& pointer = element("Pointer", canvas, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // The angle travels beside the quad's corners, which stay those of the unturned box. Layout
    // and children therefore go by the upright box.
    paint(pointer, {0.1f, 0, 0, 1}).turn = -45.0f;
    paint(element("Inside", pointer, {0, 0}, {0, 0}, {20, 20}), {0.2f, 0, 0, 1});
    const Vec2 screen{1920, 1080};
    const engine::UiDrawList& list = drawing.build(screen);
    ASSERT_EQ(redsInOrder(list), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(list.quads[0].turn, -45.0f);
    expectNear(list.quads[0].min, engine::screenBoxOf(pointer, screen).min);
    expectNear(list.quads[0].max, engine::screenBoxOf(pointer, screen).max);
    EXPECT_EQ(list.quads[1].turn, 0.0f) << "a child keeps its own look";
}

}  // namespace
