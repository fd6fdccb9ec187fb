// What a line of sight passes through: triangles, not the box round them; the object's place,
// turn and scale; its children; and nothing that is switched off or out of reach.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/render/SightLine.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec3;

// The triangle (0,0), (2,0), (0,2) in the plane z = 0: its box holds (1.5, 1.5), it does not.
std::shared_ptr<engine::Mesh> corner() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    mesh->indices = {0, 1, 2};
    return mesh;
}

class SightLineTest : public testing::Test {
protected:
    SightLineTest() : world_(scenes_.settings(), registry_) {
        root_ = &world_.createObject("Tree");
        leaves_ = &world_.createObject("Leaves", root_);
        shape_ = &leaves_->add<engine::MeshShape>();
        shape_->mesh = corner();
    }
    // A segment along +Z through (x, y), from z = -5 to z = `toZ`.
    bool crossesAt(float x, float y, float toZ = 5.0f) {
        return sight_.crosses(*root_, {x, y, -5.0f}, {x, y, toZ});
    }

    engine::ComponentRegistry registry_;
    testing_support::TestScenes scenes_;
    engine::World world_;
    engine::SightLine sight_;
    engine::SceneObject* root_ = nullptr;
    engine::SceneObject* leaves_ = nullptr;
    engine::MeshShape* shape_ = nullptr;
};

TEST_F(SightLineTest, MeetsTheTrianglesOfTheObjectAndItsChildrenFromEitherSide) {
    EXPECT_TRUE(crossesAt(0.5f, 0.5f)) << "through the triangle, a child of the root";
    EXPECT_TRUE(sight_.crosses(*root_, {0.5f, 0.5f, 5.0f}, {0.5f, 0.5f, -5.0f})) << "backwards";
    EXPECT_FALSE(crossesAt(1.5f, 1.5f)) << "inside its box, beside the triangle";
    EXPECT_FALSE(crossesAt(-0.5f, 0.5f)) << "beside its box";
    EXPECT_FALSE(crossesAt(0.5f, 0.5f, -1.0f)) << "the line ends short of it";
    EXPECT_FALSE(sight_.crosses(*leaves_, {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 5.0f}))
        << "the line starts beyond it";
}

TEST_F(SightLineTest, FollowsTheObjectsPlaceTurnAndScale) {
    root_->transform().setPosition({10, 0, 0});
    EXPECT_FALSE(crossesAt(0.5f, 0.5f));
    EXPECT_TRUE(crossesAt(10.5f, 0.5f));
    leaves_->transform().setLocalScale({3, 3, 3});
    EXPECT_TRUE(crossesAt(14.0f, 1.0f)) << "scaled up to 6 m";
    // Turned a quarter about Y, the triangle stands in the plane x = 10, reaching along -Z.
    root_->transform().setEulerAngles({0, 90, 0});
    EXPECT_FALSE(crossesAt(14.0f, 1.0f));
    EXPECT_TRUE(sight_.crosses(*root_, {5, 1, -1}, {15, 1, -1}));
}

TEST_F(SightLineTest, PassesOverWhatIsSwitchedOffOrCannotBeDrawn) {
    shape_->setEnabled(false);
    EXPECT_FALSE(crossesAt(0.5f, 0.5f)) << "a disabled shape";
    shape_->setEnabled(true);
    leaves_->setActive(false);
    EXPECT_FALSE(crossesAt(0.5f, 0.5f)) << "an inactive object";
    leaves_->setActive(true);
    auto broken = corner();
    broken->indices = {0, 1, 7};
    shape_->mesh = broken;
    EXPECT_FALSE(crossesAt(0.5f, 0.5f)) << "an index past the vertices";
}

}  // namespace
