// Trigger reports: which pairings report, once per entry, to whom, and that report handlers may
// change anything.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::Vec3;
using physics_test::Kind;
using physics_test::PhysicsTestWorld;
using Lines = std::vector<std::string>;
using Handler = physics_test::ReportAction;

// Brings colliders into overlap and compares the recorded trigger reports with the exact list
// expected. A line such as "mover <- still" names the receiver on the left and the object it met
// on the right. Lists are compared whole and in order, so a missing, repeated or swapped line
// fails. A typical test places objects in its own PhysicsTestWorld, calls steps() so that the
// physics sees the change, then calls take(), which also empties the record for the next phase.
// Four of the tests run over tables of cases.
struct Side {
    Kind kind;
    bool trigger;
};

struct PairCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits and underscores alone.
    const char* name;
    Side mover;  // starts 3 m to the left and comes to rest on `still`
    Side still;
    bool reported;
};

// GoogleTest finds this overload through the argument's namespace; without it a failure would show
// the struct's raw bytes.
void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerPairs : public testing::TestWithParam<PairCase> {};

// Moves `mover` 0.25 m a step to the still box's place: by its transform, or for a dynamic body
// by its velocity; then lingers there.
Lines runEntry(PhysicsTestWorld& w, const PairCase& c) {
    engine::SceneObject& mover = w.box("mover", Vec3(-3, 0, 0), c.mover.kind, c.mover.trigger);
    w.box("still", Vec3(0, 0, 0), c.still.kind, c.still.trigger);
    auto* body = mover.find<engine::RigidBody>();
    // Velocity is per second, so 0.25 m a step is 0.25 divided by the step's length. Twelve steps
    // cover 3 m, from x = -3 to 0, just as the translations below do.
    if (c.mover.kind == Kind::Dynamic) body->setVelocity(Vec3(0.25f / physics_test::kStep, 0, 0));
    for (int i = 0; i < 12; ++i) {
        if (c.mover.kind != Kind::Dynamic) mover.transform().translate(Vec3(0.25f, 0, 0));
        w.steps(1);
    }
    // The check is for a mover without a RigidBody. A dynamic body left with its speed could run
    // on out of the still box.
    if (body) body->setVelocity(Vec3(0.0f));
    // Ten more steps in contact: a report repeated on every step would add lines here.
    w.steps(10);
    return w.reports.take();
}

TEST_P(TriggerPairs, ReportOnceToBothSidesWhenATriggerIsInvolved) {
    PhysicsTestWorld w;
    const Lines expected =
        GetParam().reported ? Lines{"mover <- still", "still <- mover"} : Lines{};
    EXPECT_EQ(runEntry(w, GetParam()), expected);
}

// A pair is reported when at least one side is a trigger and at least one side is not Static. The
// last two cases each break one half of that rule: two kinematic solids have no trigger, and a
// static trigger on a static solid has no body. Two triggers still give one line a side.
INSTANTIATE_TEST_SUITE_P(
    Pairings, TriggerPairs,
    testing::Values(
        PairCase{
            "KinematicBodyIntoStaticTrigger", {Kind::Kinematic, false}, {Kind::Static, true}, true},
        PairCase{"KinematicTriggerAgainstStaticSolid",
                 {Kind::Kinematic, true},
                 {Kind::Static, false},
                 true},
        PairCase{"KinematicBodyIntoKinematicTrigger",
                 {Kind::Kinematic, false},
                 {Kind::Kinematic, true},
                 true},
        PairCase{"KinematicTriggers", {Kind::Kinematic, true}, {Kind::Kinematic, true}, true},
        PairCase{"StaticTriggerMovedOntoKinematicBody",
                 {Kind::Static, true},
                 {Kind::Kinematic, false},
                 true},
        PairCase{
            "DynamicBodyIntoStaticTrigger", {Kind::Dynamic, false}, {Kind::Static, true}, true},
        PairCase{
            "DynamicTriggerAgainstStaticSolid", {Kind::Dynamic, true}, {Kind::Static, false}, true},
        PairCase{"DynamicBodyIntoKinematicTrigger",
                 {Kind::Dynamic, false},
                 {Kind::Kinematic, true},
                 true},
        PairCase{"DynamicTriggerAgainstDynamicBody",
                 {Kind::Dynamic, true},
                 {Kind::Dynamic, false},
                 true},
        PairCase{"KinematicSolidsNeverReport",
                 {Kind::Kinematic, false},
                 {Kind::Kinematic, false},
                 false},
        PairCase{"StaticTriggerMovedOntoStaticSolidNeverReports",
                 {Kind::Static, true},
                 {Kind::Static, false},
                 false}),
    [](const auto& test) { return std::string(test.param.name); });

// An invisible wall: a solid that does not report to triggers lets a trigger pass without a
// report either way, and still stops a body.
TEST(TriggerEntries, ASolidThatDoesNotReportToTriggersIsPassedSilentlyAndStillStopsBodies) {
    PhysicsTestWorld w;
    engine::SceneObject& wall = w.box("wall", Vec3(0, 0, 0), Kind::Static, false, Vec3(1, 1, 4));
    wall.find<engine::BoxCollider>()->setReportsToTriggers(false);
    engine::SceneObject& horse = w.box("horse", Vec3(-3, 0, -1), Kind::Kinematic, true);
    // 24 moves of 0.25 m take the horse from x = -3 to 3, in at one face of the wall and out at
    // the other.
    for (int i = 0; i < 24; ++i) {
        horse.transform().translate(Vec3(0.25f, 0, 0));
        w.steps(1);
    }
    EXPECT_EQ(w.reports.take(), Lines{}) << "passed through without a report";
    engine::SceneObject& crate = w.box("crate", Vec3(-3, 0, 1), Kind::Dynamic, false);
    crate.find<engine::RigidBody>()->setVelocity(Vec3(2.0f, 0, 0));
    w.steps(120);
    // The wall's near face is at x = -0.5 and the crate's half width is 0.5, so it stops near x =
    // -1; the limit leaves 0.1 m for slight penetration.
    EXPECT_LT(crate.transform().position().x, -0.9f) << "stopped by the wall";
}

TEST(TriggerEntries, ReportAgainAfterSeparatingAndMeetingAgain) {
    PhysicsTestWorld w;
    engine::SceneObject& horse = w.box("horse", Vec3(0, 0, 0), Kind::Kinematic, false);
    w.box("gate", Vec3(0, 0, 0), Kind::Static, true);
    w.steps(3);
    EXPECT_EQ(w.reports.take(), (Lines{"horse <- gate", "gate <- horse"}));
    horse.transform().setPosition(Vec3(5, 0, 0));
    // The steps between the two moves matter: the pair has to be seen apart before an overlap
    // counts as a new entry. Jumping straight from 0 to 0.2 would be one unbroken contact.
    w.steps(2);
    horse.transform().setPosition(Vec3(0.2f, 0, 0));
    w.steps(2);
    EXPECT_EQ(w.reports.take(), (Lines{"horse <- gate", "gate <- horse"}));
}

TEST(TriggerEntries, DisabledColliderTakesNoPartUntilEnabledAgain) {
    PhysicsTestWorld w;
    w.box("horse", Vec3(0, 0, 0), Kind::Kinematic, false);
    engine::SceneObject& gate = w.box("gate", Vec3(0, 0, 0), Kind::Static, true);
    gate.find<engine::BoxCollider>()->setEnabled(false);
    w.steps(3);
    EXPECT_EQ(w.reports.take(), Lines{});
    gate.find<engine::BoxCollider>()->setEnabled(true);
    // Nothing has moved since: enabling alone makes the standing overlap count as an entry, and
    // one step is enough.
    w.steps(1);
    EXPECT_EQ(w.reports.take(), (Lines{"horse <- gate", "gate <- horse"}));
}

// A kinematic horse whose only touching collider is on a child object "Hoof": a solid sphere or
// box sits on the horse itself, so the hoof is not the body's first shape.
struct ChildCase {
    const char* name;
    // Also gives the border the opposite setting, so exactly one of the two is a trigger.
    bool hoofIsTrigger;
    bool boxes;  // else spheres
};

void PrintTo(const ChildCase& c, std::ostream* out) {
    *out << c.name;
}

class ChildColliders : public testing::TestWithParam<ChildCase> {};

TEST_P(ChildColliders, ReportToTheChildAndTheBodyObjectNamingTheChild) {
    PhysicsTestWorld w;
    engine::SceneObject& horse = w.object("Horse", Vec3(0, 0, 0));
    horse.add<engine::RigidBody>().setKinematic(true);
    // The return type is spelled out because the branches return references to different classes;
    // a deduced type would not compile.
    auto addShape = [&](engine::SceneObject& to) -> engine::Collider& {
        if (GetParam().boxes) return to.add<engine::BoxCollider>();
        return to.add<engine::SphereCollider>();
    };
    addShape(horse);
    horse.add<physics_test::ReportRecorder>();
    engine::SceneObject& hoof = w.object("Hoof", Vec3(0, 0, 0), &horse);
    // The border's near face is at 3.5 - 0.5 = 3, right at the hoof's middle, so box and sphere
    // both reach into it.
    hoof.transform().setLocalPosition(Vec3(3, 0, 0));
    addShape(hoof).setTrigger(GetParam().hoofIsTrigger);
    hoof.add<physics_test::ReportRecorder>();
    // A second recorder on the same object, labelled to tell its lines apart: a report must reach
    // both, not just the first.
    hoof.add<physics_test::ReportRecorder>().label = "Hoof again";
    // A trigger meets the hoof when it is solid, a solid border when it is a trigger.
    w.box("Border", Vec3(3.5f, 0, 0), Kind::Static, !GetParam().hoofIsTrigger);
    w.steps(3);
    // The border is told of the hoof, the collider that touched, not of the horse that owns the
    // body. It gets one line although three recorders answer on the other side.
    EXPECT_EQ(w.reports.take(), (Lines{"Hoof <- Border", "Hoof again <- Border", "Horse <- Border",
                                       "Border <- Hoof"}));
    EXPECT_EQ(hoof.find<engine::Collider>()->attachedBody(), horse.find<engine::RigidBody>());
}

INSTANTIATE_TEST_SUITE_P(Children, ChildColliders,
                         testing::Values(ChildCase{"TriggerHoof", true, false},
                                         ChildCase{"SolidHoof", false, false},
                                         ChildCase{"TriggerHoofBox", true, true},
                                         ChildCase{"SolidHoofBox", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TriggerEntries, CollidersOfOneBodyNeverReportEachOther) {
    PhysicsTestWorld w;
    engine::SceneObject& horse = w.box("horse", Vec3(0, 0, 0), Kind::Kinematic, false);
    engine::SceneObject& reach = w.object("reach", Vec3(0, 0, 0), &horse);
    // A trigger against a solid on a kinematic body would be reported if the two belonged to
    // different bodies; the shared body is what keeps this pair silent.
    reach.add<engine::SphereCollider>().setTrigger(true);
    reach.add<physics_test::ReportRecorder>();
    w.steps(3);
    EXPECT_EQ(w.reports.take(), Lines{});
}

// --- boxes that only nearly touch --------------------------------------------------------------

// Unit boxes whose bounding boxes overlap, each turned by 45 degrees about its axis (none when
// zero).
struct NearMissCase {
    const char* name;
    Vec3 triggerTurnAxis;
    Vec3 solidTurnAxis;
    Vec3 solidAt;
    // The bounding boxes overlap in the false cases too, so a check that stopped at them would
    // report wrongly.
    bool reported;
};

void PrintTo(const NearMissCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxNearMisses : public testing::TestWithParam<NearMissCase> {};

void turnEighth(engine::SceneObject& object, Vec3 axis) {
    // A zero axis is skipped because angleAxis would make a quaternion of it that is not of unit
    // length.
    if (axis != Vec3(0.0f))
        object.transform().setRotation(glm::angleAxis(glm::radians(45.0f), axis));
}

TEST_P(BoxNearMisses, ReportOnlyWhenTheBoxesThemselvesOverlap) {
    PhysicsTestWorld w;
    engine::SceneObject& trigger = w.box("trigger", Vec3(0, 0, 0), Kind::Kinematic, true);
    turnEighth(trigger, GetParam().triggerTurnAxis);
    engine::SceneObject& solid = w.box("solid", GetParam().solidAt, Kind::Static, false);
    turnEighth(solid, GetParam().solidTurnAxis);
    w.steps(2);
    // For the edge cases the deciding axis is (1, 1, 1) / 1.732, along which each box reaches
    // 0.697, together 1.394. The centre (0.7, 0.9, 0.9) lies 2.5 / 1.732 = 1.443 along it, so the
    // boxes are apart; (0.6, 0.8, 0.8) lies 1.270 along it, so they overlap.
    const Lines expected =
        GetParam().reported ? Lines{"trigger <- solid", "solid <- trigger"} : Lines{};
    EXPECT_EQ(w.reports.take(), expected);
}

// The solid's corner comes at the trigger's face along the diagonal, 1.21 m out; in the edge
// cases only the axis across an edge of each box parts them (by 5 cm), every face axis finding
// them overlapping.
INSTANTIATE_TEST_SUITE_P(Shapes, BoxNearMisses,
                         testing::Values(NearMissCase{"CornerShortOfAFace", Vec3(0), Vec3(0, 1, 0),
                                                      Vec3(0.95f, 0, 0.95f), false},
                                         NearMissCase{"CornerIntoAFace", Vec3(0), Vec3(0, 1, 0),
                                                      Vec3(0.8f, 0, 0.8f), true},
                                         NearMissCase{"EdgeShortOfAnEdge", Vec3(0, 1, 0),
                                                      Vec3(1, 0, 0), Vec3(0.7f, 0.9f, 0.9f), false},
                                         NearMissCase{"EdgeAcrossAnEdge", Vec3(0, 1, 0),
                                                      Vec3(1, 0, 0), Vec3(0.6f, 0.8f, 0.8f), true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- pairs nobody listens to -------------------------------------------------------------------

class Silent : public engine::Component {};
class RecorderKind : public physics_test::ReportRecorder {};
// The override is private and empty: having one is what counts, not whether outsiders can call it
// or what it does.
class HiddenHandler : public engine::Component {
    void onTriggerEntered(engine::Collider&) override {}
};

TEST(TriggerListeners, AComponentHandlesReportsWhenItsTypeHasAHandlerOfItsOwn) {
    using engine::ComponentMaker;
    // Silent still has the onTriggerEntered it inherits from engine::Component, which must not
    // count as a handler of its own.
    EXPECT_FALSE(ComponentMaker::make<Silent>()->handlesTriggerReports());
    EXPECT_FALSE(ComponentMaker::make<engine::BoxCollider>()->handlesTriggerReports());
    EXPECT_TRUE(ComponentMaker::make<physics_test::ReportRecorder>()->handlesTriggerReports());
    EXPECT_TRUE(ComponentMaker::make<RecorderKind>()->handlesTriggerReports()) << "inherited";
    EXPECT_TRUE(ComponentMaker::make<HiddenHandler>()->handlesTriggerReports()) << "private";
}

// The overlap of a pair nobody hears is not worked out; a listener that joins later is told of
// an overlap that began before it came, and one made outside the engine's ways of adding
// components is told from the start.
TEST(TriggerListeners, AListenerThatJoinsAnOverlapNobodyHeardIsToldOfIt) {
    PhysicsTestWorld w;
    // Built with object() and not box(), so that no recorder is present at first.
    engine::SceneObject& horse = w.object("horse", Vec3(0, 0, 0));
    horse.add<engine::RigidBody>().setKinematic(true);
    horse.add<engine::BoxCollider>();
    engine::SceneObject& ground = w.object("ground", Vec3(0, -0.4f, 0));
    ground.add<engine::BoxCollider>().setTrigger(true);
    horse.add<Silent>();
    w.steps(3);
    EXPECT_EQ(w.reports.take(), Lines{});
    // Just the ground listens now, so one line is expected, although the horse has been inside
    // since the first step.
    ground.add<physics_test::ReportRecorder>();
    w.steps(2);
    EXPECT_EQ(w.reports.take(), Lines{"ground <- horse"});
    horse.attach(std::make_unique<physics_test::ReportRecorder>());
    // Raised by 0.2 m, the horse still overlaps the ground by 0.4 m. The pair has been followed
    // since the ground began to listen, so the horse's new recorder is told nothing until a fresh
    // entry.
    horse.transform().setPosition(Vec3(0, 0.2f, 0));
    w.steps(2);
    EXPECT_EQ(w.reports.take(), Lines{}) << "still overlapping: no new entry";
    horse.transform().setPosition(Vec3(5, 0, 0));
    w.steps(2);
    horse.transform().setPosition(Vec3(0, 0, 0));
    w.steps(2);
    EXPECT_EQ(w.reports.take(), (Lines{"horse <- ground", "ground <- horse"}));
}

// --- handlers that change the world mid-report ------------------------------------------------

struct HandlerCase {
    const char* name;
    // Runs in the horse's report handler, once.
    std::function<void(Handler& horse, engine::Collider& other)> act;
    std::function<void(PhysicsTestWorld&)> check;
};

void PrintTo(const HandlerCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportHandlers : public testing::TestWithParam<HandlerCase> {};

// A kinematic horse with a trigger runs through a floating obstacle piece and on through a
// checkpoint; its handler acts on the first report.
TEST_P(ReportHandlers, MayChangeAnythingSafely) {
    PhysicsTestWorld w;
    // Forty moves of 0.1 m carry the horse from x = -2 to 2. It reaches the piece once x passes -1
    // and the checkpoint once x passes 1. Its underside is at 1.6 - 0.5 = 1.1, clear of the
    // ground's top at 0, so the piece gives the first report.
    engine::SceneObject& horse = w.box("horse", Vec3(-2, 1.6f, 0), Kind::Kinematic, true);
    bool acted = false;
    horse.add<Handler>().action = [&](Handler& self, engine::Collider& other) {
        // exchange() sets the flag before act runs and returns the old value, so the action
        // happens once even if act itself leads to further reports.
        if (!std::exchange(acted, true)) GetParam().act(self, other);
    };
    w.box("piece", Vec3(0, 1.5f, 0), Kind::Static, false);
    w.box("checkpoint", Vec3(2, 1.5f, 0), Kind::Static, true);
    w.box("ground", Vec3(0, -0.5f, 0), Kind::Static, false, Vec3(20, 1, 20));
    // Some actions destroy the horse, after which the reference above must not be used. The weak
    // pointer then tests false, and the loop goes on stepping the world without it.
    const engine::Weak<engine::SceneObject> mover(&horse);
    for (int i = 0; i < 40; ++i) {
        if (mover) mover->transform().translate(Vec3(0.1f, 0, 0));
        w.steps(1);
    }
    // Without this, a check that looks for the absence of something could pass because no report
    // ever came.
    EXPECT_TRUE(acted);
    GetParam().check(w);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReportHandlers,
    testing::Values(
        HandlerCase{"DestroysTheOtherObject",
                    [](Handler&, engine::Collider& other) { other.object().destroy(); },
                    [](PhysicsTestWorld& w) {
                        EXPECT_EQ(w.world->findObject("piece"), nullptr);
                        // The ray starts above the place where the piece floated; hitting the
                        // ground shows that the collider left the simulation along with the
                        // object.
                        const auto hit = w.rayDown(Vec3(0, 5, 0));
                        ASSERT_TRUE(hit);
                        EXPECT_EQ(hit->collider->object().name(), "ground");
                    }},
        HandlerCase{
            "AddsARigidBodyToTheOther",
            [](Handler&, engine::Collider& other) { other.object().add<engine::RigidBody>(); },
            [](PhysicsTestWorld& w) {
                // Knocked, it fell from 1.5 m and lies on the ground.
                EXPECT_NEAR(w.world->findObject("piece")->transform().position().y, 0.5f, 0.05f);
            }},
        HandlerCase{"DestroysItsOwnObject",
                    [](Handler& self, engine::Collider&) { self.object().destroy(); },
                    [](PhysicsTestWorld& w) {
                        EXPECT_EQ(w.world->findObject("horse"), nullptr);
                        // The checkpoint never saw the horse.
                        for (const auto& line : w.reports.lines) {
                            EXPECT_NE(line, "checkpoint <- horse");
                        }
                    }},
        HandlerCase{"DisablesBothColliders",
                    [](Handler& self, engine::Collider& other) {
                        other.setEnabled(false);
                        self.object().find<engine::BoxCollider>()->setEnabled(false);
                    },
                    [](PhysicsTestWorld& w) {
                        for (const auto& line : w.reports.lines) {
                            // The horse lives on and is moved right into the checkpoint; its
                            // disabled collider is why no line appears.
                            EXPECT_NE(line, "checkpoint <- horse");
                        }
                    }},
        HandlerCase{"EndsTheRace",
                    [](Handler& self, engine::Collider&) { self.world().loadScene("empty"); },
                    [](PhysicsTestWorld& w) {
                        // The handler asks for the scene change in the middle of a step; by the
                        // end the old objects must be gone from the world and the physics alike.
                        EXPECT_EQ(w.world->objectCount(), 0u);
                        EXPECT_EQ(w.physics->simulatedObjectCount(), 0u);
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
