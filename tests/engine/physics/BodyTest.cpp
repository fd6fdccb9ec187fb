// Rigid bodies: the jump (kinematic to dynamic and back), forces, gravity, drag, frozen
// rotation, landing on boxes and meshes, and time scale 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/MeshShape.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::RigidBody;
using engine::Vec3;
using physics_test::Kind;
using physics_test::kStep;
using physics_test::PhysicsTestWorld;

// Shorter than the 0.02 s physics step, so frames and steps do not line up as they do with
// `steps()`.
constexpr float kFrame = 1.0f / 60.0f;

// The box is 1 m high and centred at y -0.5, so its top lies at y 0 and a piece at rest has its
// centre at half its own height.
engine::SceneObject& groundBox(PhysicsTestWorld& w) {
    return w.box("ground", Vec3(0, -0.5f, 0), Kind::Static, false, Vec3(40, 1, 40));
}

// The force acts for one 0.02 s step: 55000 * 0.02 / 200 gives 5.5 m/s upwards. Under 9.81 m/s²
// that is a rise of about 1.54 m and about 1.12 s in the air, which the bounds below enclose with
// room for stepping error.
TEST(Jump, AHorseHandedToPhysicsRisesAndLandsBackOnTheGround) {
    constexpr float kHorseMass = 200.0f;
    constexpr float kRestHeight = 1.0f;  // a 2 m capsule standing on the ground
    PhysicsTestWorld w;
    groundBox(w);
    engine::SceneObject& horse = w.object("horse", Vec3(0, kRestHeight, 0));
    horse.add<engine::CapsuleCollider>();
    auto& body = horse.add<RigidBody>();
    body.setMass(kHorseMass);
    body.setKinematic(true);
    body.setUseGravity(false);
    body.setFreezeRotation(true);
    for (int i = 0; i < 10; ++i) w.world->runFrame(kFrame);

    body.setKinematic(false);
    body.setUseGravity(true);
    body.addForce(Vec3(0, 55000, 0));
    const double start = w.world->clock().time();
    float peak = kRestHeight;
    double landedAt = -1.0;
    for (int i = 0; i < 120 && landedAt < 0.0; ++i) {
        w.world->runFrame(kFrame);
        const float y = horse.transform().position().y;
        peak = std::max(peak, y);
        // The horse starts at rest height, so it must first have risen 0.1 m, or the first frame
        // would count as the landing. If it does not land within the 120 frames (2 s), `landedAt`
        // stays -1 and the air time comes out negative, failing the lower bound.
        if (peak > kRestHeight + 0.1f && y < kRestHeight + 0.01f)
            landedAt = w.world->clock().time();
    }
    const float rise = peak - kRestHeight;
    const double airTime = landedAt - start;
    std::printf("jump: mass %.0f kg, peak %.3f m, air time %.3f s\n", kHorseMass, rise, airTime);
    EXPECT_GT(rise, 1.0f);
    EXPECT_LT(rise, 2.0f);
    EXPECT_GT(airTime, 0.8);
    EXPECT_LT(airTime, 1.3);

    // It stays on the ground, upright, and can be handed back to its agent where it is.
    for (int i = 0; i < 30; ++i) w.world->runFrame(kFrame);
    EXPECT_NEAR(horse.transform().position().y, kRestHeight, 0.02f);
    EXPECT_NEAR(glm::degrees(glm::angle(horse.transform().rotation())), 0.0f, 0.5f);
    const Vec3 landed = horse.transform().position();
    body.setKinematic(true);
    w.steps(5);
    // Compared exactly: once kinematic, the body must not be moved even slightly by gravity or by
    // contact with the ground.
    EXPECT_EQ(horse.transform().position(), landed);
}

// The velocity set while kinematic is kept but moves nothing until the switch. Then 25 steps of
// 0.02 s at 3 m/s give 1.5 m. Switching back clears the velocity, so a later switch to dynamic
// would not resume the old motion.
TEST(Jump, BecomingDynamicStartsFromTheSetVelocityAndKinematicAgainKeepsThePose) {
    PhysicsTestWorld w;
    engine::SceneObject& horse = w.box("horse", Vec3(0), Kind::Kinematic, false);
    auto& body = *horse.find<RigidBody>();
    body.setVelocity(Vec3(3, 0, 0));
    w.steps(5);
    EXPECT_EQ(horse.transform().position(), Vec3(0));  // a kinematic body moves only as told
    EXPECT_EQ(body.velocity(), Vec3(3, 0, 0));

    body.setKinematic(false);
    w.steps(25);
    EXPECT_NEAR(horse.transform().position().x, 1.5f, 1e-3f);

    body.setKinematic(true);
    const Vec3 switchedAt = horse.transform().position();
    w.steps(5);
    EXPECT_EQ(horse.transform().position(), switchedAt);
    EXPECT_EQ(body.velocity(), Vec3(0));
}

// One body's settings, the single push it gets before the first step, and the velocity due after
// `steps` steps. Only x and y are compared, so a case must not rely on z.
struct MotionCase {
    const char* name;
    float mass;
    float drag;
    bool gravity;
    Vec3 startVelocity;
    Vec3 forceOnce;
    int steps;
    Vec3 expectedVelocity;
    const char* loggedError;  // null: none
};

TEST(BodyMotion, FollowsForceGravityAndDrag) {
    // With steps of 0.02 s, 10 N on 2 kg adds 0.1 m/s in the first step and nothing in the nine
    // after it. Fifty steps make one second: gravity gives -9.81 m/s whatever the mass, and drag 1
    // leaves 10 * e^-1, about 3.68 m/s. Mass 0 counts as 1, so one step of 10 N gives 0.2 m/s.
    const MotionCase cases[] = {
        {"ForceActsForOneStep", 2, 0, false, Vec3(0), Vec3(10, 0, 0), 10, Vec3(0.1f, 0, 0),
         nullptr},
        {"GravityPullsDown", 5, 0, true, Vec3(0), Vec3(0), 50, Vec3(0, -9.81f, 0), nullptr},
        {"DragSlowsExponentially", 1, 1, false, Vec3(10, 0, 0), Vec3(0), 50,
         Vec3(10 * std::exp(-1.0f), 0, 0), nullptr},
        {"MassNotAboveZeroIsTakenAsOne", 0, 0, false, Vec3(0), Vec3(10, 0, 0), 1, Vec3(0.2f, 0, 0),
         "mass"},
        {"NegativeDragIsTakenAsNone", 1, -2, false, Vec3(1, 0, 0), Vec3(0), 10, Vec3(1, 0, 0),
         "drag"},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestWorld w;
        // Created before the setters run, so that errors about a refused mass or drag are captured
        // too.
        engine::LogCapture log(w.world->log());
        auto& body = *w.box("piece", Vec3(0, 10, 0), Kind::Dynamic, false).find<RigidBody>();
        body.setMass(c.mass);
        body.setDrag(c.drag);
        body.setUseGravity(c.gravity);
        body.setVelocity(c.startVelocity);
        body.addForce(c.forceOnce);
        w.steps(c.steps);
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(body.velocity().y, c.expectedVelocity.y, 1e-3f);
        if (c.loggedError) {
            EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.loggedError));
        } else {
            // Valid settings must log nothing at all, not merely no error.
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// The box is tilted by 30 degrees, so it lands on an edge about 0.68 m below its centre. A free
// box then tips towards a face, while a frozen one must keep its tilt through the impact. The free
// run shows that the landing really does turn a box.
TEST(BodyMotion, FrozenRotationKeepsATiltedBoxFromTipping) {
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        PhysicsTestWorld w;
        groundBox(w);
        engine::SceneObject& piece = w.box("piece", Vec3(0, 2, 0), Kind::Dynamic, false);
        piece.transform().setEulerAngles(Vec3(0, 0, 30));
        const engine::Quat start = piece.transform().rotation();
        auto& body = *piece.find<RigidBody>();
        body.setUseGravity(true);
        body.setFreezeRotation(frozen);
        w.steps(150);
        // The rotation since the start, not the absolute one: a box that keeps its 30 degree tilt
        // gives 0 here.
        const float turned =
            glm::degrees(glm::angle(piece.transform().rotation() * glm::inverse(start)));
        if (frozen) {
            EXPECT_NEAR(turned, 0.0f, 0.5f);
        } else {
            EXPECT_GT(turned, 10.0f);
        }
    }
}

TEST(BodyMotion, AKnockedPieceFallsOntoTheGroundMeshAndComesToRest) {
    PhysicsTestWorld w;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ground";
    mesh->positions = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles are wound so that their normals point up, towards the falling piece.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    engine::SceneObject& ground = w.object("ground", Vec3(0));
    ground.add<engine::MeshShape>().mesh = mesh;
    ground.add<engine::MeshCollider>();
    engine::SceneObject& piece = w.box("piece", Vec3(1, 3, 1), Kind::Static, false);
    w.steps(5);
    EXPECT_EQ(piece.transform().position().y, 3.0f);  // static until knocked

    // No setter is called, so this also checks that a new body is dynamic and has gravity by
    // default. The 1 m box must come to rest with its centre at y 0.5.
    auto& body = piece.add<RigidBody>();
    w.steps(150);
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.01f);
}

// Setting the position replaces the simulated one but keeps the velocity. The first ten steps
// bring x to 0.2, the move puts it back to 0, and ten more steps at 1 m/s bring it to 0.2 again,
// now at y 5.
TEST(BodyMotion, ADynamicBodyMovedByTheGameGoesOnFromThere) {
    PhysicsTestWorld w;
    engine::SceneObject& piece = w.box("piece", Vec3(0), Kind::Dynamic, false);
    piece.find<RigidBody>()->setVelocity(Vec3(1, 0, 0));
    w.steps(10);
    piece.transform().setPosition(Vec3(0, 5, 0));
    w.steps(10);
    EXPECT_NEAR(piece.transform().position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(piece.transform().position().y, 5.0f, 1e-3f);
}

// A body thrown faster than its own size per step (a jump of a much upgraded horse) must not
// pass through a thin wall between two steps.
TEST(BodyMotion, AFastBodyStopsAtAThinWall) {
    // In one 0.02 s step these speeds cover 0.4 m, 2 m and 5 m. The last two exceed the box's 0.9
    // m length along X, so checking for overlap only at the end of each step could miss the wall.
    for (const float speed : {20.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(speed);
        PhysicsTestWorld w;
        // A wall 0.2 m thick across +X at x = 5, as the rails' walls are made: a closed tube.
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "wall";
        mesh->positions = {{4.9f, -5, -5}, {4.9f, 5, -5}, {4.9f, 5, 5}, {4.9f, -5, 5},
                           {5.1f, -5, -5}, {5.1f, 5, -5}, {5.1f, 5, 5}, {5.1f, -5, 5}};
        // Two quads, at x 4.9 and x 5.1, whose normals point at each other. The box comes from the
        // -X side and so meets the back of the first one.
        mesh->indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
        engine::SceneObject& wall = w.object("wall", Vec3(0));
        wall.add<engine::MeshShape>().mesh = mesh;
        wall.add<engine::MeshCollider>();
        engine::SceneObject& thrown =
            w.box("thrown", Vec3(0), Kind::Dynamic, false, Vec3(0.9f, 1.5f, 2.3f));
        thrown.find<RigidBody>()->setVelocity(Vec3(speed, 0, 0));
        w.steps(30);
        // Unhindered, even the slowest box would travel 12 m in these 30 steps, so staying below 5
        // shows that the wall held it.
        EXPECT_LT(thrown.transform().position().x, 5.0f);
    }
}

// The game moves a kinematic body (a horse on its agent) once a frame; a frame of several
// physics steps must not push what it meets at the whole frame's move per step.
TEST(BodyMotion, AKinematicBodyPushesAtItsOwnSpeedWhateverTheFrameLength) {
    constexpr float kSpeed = 10.0f;
    // These frames hold one, five and eight physics steps. At 0.16 s the rammer moves 1.6 m per
    // frame; taken within a single step, that would be a push at 80 m/s instead of 10.
    for (const float frame : {kStep, 0.1f, 0.16f}) {
        SCOPED_TRACE(frame);
        PhysicsTestWorld w;
        engine::SceneObject& rammer = w.box("rammer", Vec3(0), Kind::Kinematic, false);
        engine::SceneObject& struck = w.box("struck", Vec3(3, 0, 0), Kind::Dynamic, false);
        float fastest = 0.0f;
        // The division drops any part frame: at 0.16 s three frames run and the rammer travels 4.8
        // m, well beyond the 2 m gap between the two boxes.
        for (int i = 0; i < static_cast<int>(0.6f / frame); ++i) {
            rammer.transform().setPosition(rammer.transform().position() +
                                           Vec3(kSpeed * frame, 0, 0));
            w.world->runFrame(frame);
            fastest = std::max(fastest, glm::length(struck.find<RigidBody>()->velocity()));
        }
        EXPECT_GT(struck.transform().position().x, 4.0f) << "pushed";
        // Leaves room for the struck box to bounce off somewhat faster than the rammer, but far
        // below the speed of a whole frame's move made in one step.
        EXPECT_LT(fastest, 1.5f * kSpeed);
    }
}

TEST(TimeScale, AtZeroNothingMovesAndAtOneItGoesOn) {
    PhysicsTestWorld w;
    engine::SceneObject& piece = w.box("piece", Vec3(0, 10, 0), Kind::Dynamic, false);
    piece.find<RigidBody>()->setUseGravity(true);
    for (int i = 0; i < 10; ++i) w.world->runFrame(kFrame);
    const Vec3 frozenAt = piece.transform().position();
    EXPECT_LT(frozenAt.y, 10.0f);

    w.world->clock().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) w.world->runFrame(kFrame);
    EXPECT_EQ(piece.transform().position(), frozenAt);

    w.world->clock().setTimeScale(1.0f);
    // Three frames add up to 0.05 s, enough for two physics steps, whereas a single frame is
    // shorter than one step and might move nothing.
    for (int i = 0; i < 3; ++i) w.world->runFrame(kFrame);
    EXPECT_LT(piece.transform().position().y, frozenAt.y);
}

}  // namespace
