// Which pointer each mouse button and finger becomes, the interface's quads as the renderer
// lays them out (turned ones too), particles facing the camera, and the focus-lost moment.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/PointerSlots.h"
#include "engine/render/detail/Billboards.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// All the checks run on one PointerSlots, so each result depends on the presses and releases
// before it. The finger ids 77 to 79 are only labels: the pointer handed out depends on what is
// free, not on the id.
TEST(PointerSlots, MouseIsPrimaryAndFingersTakeTheNextFreePointers) {
    engine::PointerSlots slots;
    EXPECT_EQ(slots.pressMouse(), 0);
    EXPECT_EQ(slots.pressFinger(77), 1);
    EXPECT_EQ(slots.pressFinger(78), 2);
    EXPECT_EQ(slots.pressFinger(77), 1);  // a repeated press keeps its pointer
    EXPECT_EQ(slots.heldFinger(78), 2);
    EXPECT_EQ(slots.releaseFinger(77), 1);
    // Once released, the id has no pointer at all, which differs from holding pointer 0: the mouse
    // still holds that one here.
    EXPECT_FALSE(slots.heldFinger(77));
    EXPECT_EQ(slots.pressFinger(79), 1);  // the freed pointer is taken again
    EXPECT_EQ(slots.releaseMouse(), 0);
    EXPECT_FALSE(slots.releaseMouse());
    // Finger 79 holds pointer 1 and finger 78 holds pointer 2. The mouse's pointer 0 was given
    // back just above, so it is not in the list.
    EXPECT_EQ(slots.releaseAll(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(slots.heldFinger(78));
}

// Pointer 0 goes to whichever presses first, not to the mouse by right.
TEST(PointerSlots, WithoutAMouseTheFirstFingerIsPrimary) {
    engine::PointerSlots slots;
    EXPECT_EQ(slots.pressFinger(5), 0);
    // The finger keeps the primary pointer; a click meanwhile is one more pointer.
    EXPECT_EQ(slots.pressMouse(), 1);
    EXPECT_EQ(slots.releaseMouse(), 1);
    EXPECT_EQ(slots.pressFinger(6), 1);
    // Fingers 5 and 6 already hold pointers 0 and 1, so kMaxPointers - 2 more presses fill the
    // rest. The last id used is kMaxPointers + 4, which must stay below 100, or the next check
    // would press a finger that already has a pointer.
    for (int64_t f = 7; f < 7 + engine::InputState::kMaxPointers - 2; ++f) {
        EXPECT_TRUE(slots.pressFinger(f));
    }
    EXPECT_FALSE(slots.pressFinger(100));  // more fingers than pointers
    EXPECT_FALSE(slots.pressMouse());
    // With every pointer taken, letting go of the first finger frees pointer 0, and the mouse can
    // then press as the primary.
    EXPECT_EQ(slots.releaseFinger(5), 0);
    EXPECT_EQ(slots.pressMouse(), 0);
}

TEST(Overlay, KeepsDrawingOrderAndBreaksRunsOnlyWherePicturesChange) {
    const auto font = std::make_shared<engine::Image>();
    const auto button = std::make_shared<engine::Image>();
    engine::UiDrawList list;
    engine::UiQuad quad;
    quad.min = {10, 20};
    quad.max = {30, 60};
    quad.uvMin = {0.25f, 0.0f};
    quad.uvMax = {0.5f, 0.5f};
    // Button, font, font, button gives runs of one, two and one quads. The two button quads stay
    // apart because joining them would change what is drawn over what.
    for (const auto& picture : {button, font, font, button}) {
        quad.picture = picture;
        list.quads.push_back(quad);
    }
    std::vector<engine::render_detail::OverlayVertex> vertices;
    std::vector<engine::render_detail::OverlayRun> runs;
    engine::render_detail::buildOverlay(list, vertices, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].picture, font);
    EXPECT_EQ(runs[1].firstQuad, 1u);
    EXPECT_EQ(runs[1].quadCount, 2u);
    // Four corners for each of the four quads, neighbours in one run included.
    ASSERT_EQ(vertices.size(), 16u);
    // The bottom-left corner shows the picture's lower edge (v grows downward in pictures).
    EXPECT_EQ(vertices[0].position, Vec2(10, 20));
    // The lower left corner pairs uvMin.x with uvMax.y. Corner 2 is the opposite one, so it pairs
    // uvMax.x with uvMin.y.
    EXPECT_EQ(vertices[0].uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(vertices[2].position, Vec2(30, 60));
    EXPECT_EQ(vertices[2].uv, Vec2(0.5f, 0.0f));
}

TEST(Overlay, PlainQuadsJoinTheTextAroundThemThroughThePlainSpot) {
    const auto font = std::make_shared<engine::Image>();
    engine::UiDrawList list;
    engine::UiQuad glyph;
    glyph.picture = font;
    // No picture is set, and that is what makes the quad plain.
    engine::UiQuad panel;  // plain
    for (const auto& quad : {panel, glyph, panel, glyph}) list.quads.push_back(quad);
    std::vector<engine::render_detail::OverlayVertex> vertices;
    std::vector<engine::render_detail::OverlayRun> runs;
    engine::render_detail::buildOverlay(list, vertices, runs);
    EXPECT_EQ(runs.size(), 4u) << "without a plain spot every change of picture breaks a run";

    list.plainPicture = font;
    list.plainSpot = {0.125f, 0.75f};
    // The same vectors are passed again without being cleared. The single run expected below holds
    // only if buildOverlay replaces their contents rather than appending to them.
    engine::render_detail::buildOverlay(list, vertices, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].picture, font);
    EXPECT_EQ(runs[0].quadCount, 4u);
    for (size_t corner = 0; corner < 4; ++corner) {
        // Vertices 8 to 11 belong to the third quad, a panel. All four corners sample the same
        // point of the font picture, so the panel gets one even colour from it.
        EXPECT_EQ(vertices[8 + corner].uv, Vec2(0.125f, 0.75f)) << corner;
    }
}

TEST(Overlay, ATurnedQuadTurnsItsCornersClockwiseAboutItsCentreAndKeepsItsPicture) {
    engine::UiQuad quad;
    quad.min = {10, 20};  // 20 wide, 40 high, centred on (20, 40)
    quad.max = {30, 60};
    // A clockwise quarter turn takes an offset (x, y) from the centre to (y, -x). The bottom-left
    // corner at (-10, -20) from (20, 40) goes to (-20, 10), which is (0, 50). A turn of 450 must
    // land where 90 does, and -90 swaps the two corners of the 90 case.
    const struct {
        float turn;
        Vec2 bottomLeft;  // where the picture's bottom-left corner lands
        Vec2 topRight;
    } cases[] = {{0.0f, {10, 20}, {30, 60}},
                 {90.0f, {0, 50}, {40, 30}},  // the top edge now faces right
                 {180.0f, {30, 60}, {10, 20}},
                 {-90.0f, {40, 30}, {0, 50}},
                 {450.0f, {0, 50}, {40, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        quad.turn = c.turn;
        engine::UiDrawList list;
        list.quads.push_back(quad);
        std::vector<engine::render_detail::OverlayVertex> vertices;
        std::vector<engine::render_detail::OverlayRun> runs;
        engine::render_detail::buildOverlay(list, vertices, runs);
        ASSERT_EQ(vertices.size(), 4u);
        // Compared by distance with a small tolerance, since the sine and cosine of a turn are not
        // exact in floats.
        EXPECT_NEAR(glm::distance(vertices[0].position, c.bottomLeft), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(vertices[2].position, c.topRight), 0.0f, 1e-4f);
        // The texture coordinates stay with their corner whatever the turn, so the picture turns
        // together with the quad.
        EXPECT_EQ(vertices[0].uv, Vec2(0, 1));
        EXPECT_EQ(vertices[2].uv, Vec2(1, 0));
    }
}

TEST(Particles, FaceTheCameraAndStopAtTheLimit) {
    std::vector<engine::Particle> particles(3);
    particles[0].position = {1, 2, 3};
    particles[0].size = 2.0f;
    std::vector<engine::render_detail::ParticleVertex> out;
    // The two vectors are the camera's right and up, and 2 is the most particles to draw. A size
    // of 2 reaches 1 to each side of the centre, so the particle at (1, 2, 3) spans (0, 1, 3) to
    // (2, 3, 3).
    engine::render_detail::appendParticleQuads(particles, {1, 0, 0}, {0, 1, 0}, 2, out);
    ASSERT_EQ(out.size(), 8u);  // two of three: the limit holds
    EXPECT_EQ(out[0].position, Vec3(0, 1, 3));
    EXPECT_EQ(out[2].position, Vec3(2, 3, 3));
    // Counter-clockwise on screen: bottom-left, bottom-right, top-right.
    const Vec3 a = out[0].position, b = out[1].position, c = out[2].position;
    // With corners (0, 1, 3), (2, 1, 3) and (2, 3, 3) the cross product's z is 2 * 2 = 4. A
    // clockwise order would make it negative.
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
}

// Counts the focus-lost moments it receives.
class FocusWatcher : public engine::Component {
public:
    int lost = 0;

protected:
    void onFocusLost() override { ++lost; }
};

// One component is switched off itself and another sits on an inactive object, because either
// state alone must keep the moment away.
TEST(FocusLost, ReachesLiveComponentsOnly) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    auto& live = world.createObject("live").add<FocusWatcher>();
    auto& disabled = world.createObject("disabled").add<FocusWatcher>();
    disabled.setEnabled(false);
    auto& inactive = world.createObject("inactive").add<FocusWatcher>();
    inactive.object().setActive(false);
    // Delivered twice, so that the live component's count shows each call arriving, not just the
    // first.
    world.deliverFocusLost();
    world.deliverFocusLost();
    EXPECT_EQ(live.lost, 2);
    EXPECT_EQ(disabled.lost, 0);
    EXPECT_EQ(inactive.lost, 0);
}

}  // namespace
