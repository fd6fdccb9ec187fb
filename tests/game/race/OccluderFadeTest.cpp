// The race camera's occluders: what stands between the camera and the horse it follows fades
// to see-through over a fraction of a second and back once it is out of the way; what is beside
// the line, under it or beyond the horse stays solid; the camera stays where it follows.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "game/race/CameraFollow.h"
#include "game/race/OccluderFade.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// An upright panel facing along Z, from `lowest` to `highest` (x and y), at depth z.
std::shared_ptr<engine::Mesh> panel(engine::Vec2 lowest, engine::Vec2 highest, float z) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{lowest.x, lowest.y, z},
                       {highest.x, lowest.y, z},
                       {highest.x, highest.y, z},
                       {lowest.x, highest.y, z}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

class OccluderFadeTest : public testing::Test {
protected:
    OccluderFadeTest() : world_(scenes_.settings(), registry_) {
        horse_ = &world_.createObject("Horse");
        auto& camera = world_.createObject("Main Camera");
        follow_ = &camera.add<game::CameraFollow>();
        follow_->target = &horse_->transform();
        // The camera hangs 8 m behind and 3 m above the horse: the lines of sight run from
        // (0, 3, -8) to (0, 1, 0) and (0, 2.2, 0).
        occluder("Wall", panel({-2, 0}, {2, 4}, -4));            // across the lines
        occluder("Tree", panel({6, 0}, {10, 6}, -4));            // beside them
        occluder("Rail", panel({-2, 0}, {2, 0.9f}, -4));         // under them
        occluder("Stand", panel({-5, 0}, {5, 8}, 4));            // beyond the horse
        occluder("Trunk", panel({-0.3f, 0}, {0.3f, 2.0f}, -2));  // hides the body, not the rider
        fade_ = &camera.add<game::OccluderFade>();
        fade_->occluders = objects_;
    }
    void occluder(const char* name, std::shared_ptr<engine::Mesh> mesh) {
        auto& object = world_.createObject(name);
        object.add<engine::MeshShape>().mesh = std::move(mesh);
        objects_.push_back(&object);
    }
    float drawnOpacity(size_t i) { return objects_[i]->find<engine::MeshShape>()->opacity; }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world_.runFrame(kFrame);
    }

    engine::ComponentRegistry registry_;
    testing_support::TestScenes scenes_;
    engine::World world_;
    engine::SceneObject* horse_ = nullptr;
    game::CameraFollow* follow_ = nullptr;
    game::OccluderFade* fade_ = nullptr;
    std::vector<engine::SceneObject*> objects_;
};

TEST_F(OccluderFadeTest, FadesWhatStandsBetweenTheCameraAndTheHorseAndNothingElse) {
    run(0.1f);
    const float midway = drawnOpacity(0);
    EXPECT_LT(midway, 1.0f) << "the wall starts to fade";
    EXPECT_GT(midway, 0.3f) << "but does not pop";
    run(0.3f);
    struct Case {
        size_t occluder;
        float opacity;
        const char* what;
    };
    for (const Case& c :
         {Case{0, 0.3f, "the wall across the lines"}, Case{1, 1.0f, "the tree beside them"},
          Case{2, 1.0f, "the rail under them"}, Case{3, 1.0f, "the stand beyond the horse"},
          Case{4, 0.3f, "the trunk hiding the horse's body"}}) {
        EXPECT_FLOAT_EQ(drawnOpacity(c.occluder), c.opacity) << c.what;
        EXPECT_FLOAT_EQ(fade_->opacity(c.occluder), c.opacity) << c.what;
    }
}

TEST_F(OccluderFadeTest, TurnsSolidAgainOnceOutOfTheWayAndNeverMovesTheCamera) {
    run(0.5f);
    ASSERT_FLOAT_EQ(drawnOpacity(0), 0.3f);
    // The horse moves 20 m to the side: the wall and the trunk are out of the way.
    horse_->transform().setPosition({20, 0, 0});
    run(0.1f);
    EXPECT_GT(drawnOpacity(0), 0.3f);
    EXPECT_LT(drawnOpacity(0), 1.0f) << "on its way back";
    run(0.3f);
    EXPECT_FLOAT_EQ(drawnOpacity(0), 1.0f);
    EXPECT_FLOAT_EQ(drawnOpacity(4), 1.0f);
    const engine::Transform& horse = horse_->transform();
    const Vec3 followed =
        horse.position() - horse.forward() * follow_->distance + engine::axes::up * follow_->height;
    const Vec3 camera = follow_->transform().position();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(camera[axis], followed[axis], 1e-4f);
}

// Where nothing is drawn (a run without a window) there is nothing to see through.
TEST_F(OccluderFadeTest, RestsWhereNothingIsDrawn) {
    world_.setDrawsFrames(false);
    run(0.5f);
    EXPECT_FLOAT_EQ(drawnOpacity(0), 1.0f);
    world_.setDrawsFrames(true);
    run(0.5f);
    EXPECT_FLOAT_EQ(drawnOpacity(0), 0.3f);
}

}  // namespace
