// One physics step of a race: kinematic horses, each a capsule and a trigger box, moving along
// a ring track of eight lanes, over a ground box, with 20 checkpoint triggers across the track
// and 40 border boxes along its edges. The cost should grow no worse than linearly with the
// field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vec3;

// Lane centres run from 55 m to 55 + 7 * 2 = 69 m, which keeps them between the border rings at 52
// m and 72 m.
constexpr float kFirstLane = 55.0f;  // metres from the centre
constexpr float kLaneWidth = 2.0f;
constexpr int kLanes = 8;
constexpr float kSpeed = 15.0f;  // metres per second
constexpr float kStep = engine::GameClock::kPhysicsStep;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// Angle 0 lies on +Z and grows towards +X, in radians. A box yawed by the same angle has its Z
// side pointing out from the centre and its X side along the ring.
Vec3 onRing(float radius, float angle, float height) {
    return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

class ReportCounter : public engine::Component {
public:
    int reports = 0;

protected:
    void onTriggerEntered(engine::Collider&) override { ++reports; }
};

// Where a horse is on its lane. The angle is the real state, in radians, and the object's
// transform is worked out from it by place().
struct Horse {
    engine::SceneObject* object;
    float radius;
    float angle;
};

class RaceTrack {
public:
    explicit RaceTrack(int horseCount) {
        // One metre thick and centred at -0.5, so the top of the ground is at height 0.
        box("ground", Vec3(0, -0.5f, 0), 0, Vec3(200, 1, 200), false);
        for (int i = 0; i < 20; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 20;
            // 20 m long across the track and centred at 62 m, so it reaches from border to border
            // (52 to 72 m) and every lane passes through it.
            box("checkpoint", onRing(62, angle, 2), angle, Vec3(1, 4, 20), true);
            // Twenty straight pieces close each ring with a little overlap: the inner one needs
            // about 16.5 m a piece and gets 17, the outer about 22.8 m and gets 23. Changing a
            // radius or the number of pieces means new lengths.
            box("border", onRing(52, angle, 0.75f), angle, Vec3(17, 1.5f, 0.5f), false);
            box("border", onRing(72, angle, 0.75f), angle, Vec3(23, 1.5f, 0.5f), false);
        }
        // Rounded up, so a field that doesn't fill its last row still has a slot for each horse:
        // 64 horses give 8 a lane, 10 would give 2.
        const int perLane = (horseCount + kLanes - 1) / kLanes;
        for (int i = 0; i < horseCount; ++i) addHorse(i % kLanes, i / kLanes, perLane);
        setup.world.runFrame(kStep);  // every component started, every part placed
    }

    void step() {
        for (Horse& horse : horses) {
            // Dividing by the radius gives each lane the same speed over the ground: about 0.27
            // radians a second at 55 m but 0.22 at 69 m. Inner horses thus slowly gain on outer
            // ones and the neighbours change during a run.
            horse.angle += kSpeed * kStep / horse.radius;
            place(horse);
        }
        // Calls the physics directly rather than running a world frame, so the other work of a
        // frame stays out of the timing.
        physics.physicsStep(kStep);
    }

private:
    void box(const char* name, Vec3 position, float angle, Vec3 size, bool trigger) {
        engine::SceneObject& object = setup.world.createObject(name);
        object.transform().setPosition(position);
        object.transform().setEulerAngles(Vec3(0, degrees(angle), 0));
        auto& collider = object.add<engine::BoxCollider>();
        collider.setSize(size);
        collider.setTrigger(trigger);
    }

    void addHorse(int lane, int slot, int perLane) {
        engine::SceneObject& object = setup.world.createObject("horse");
        object.setTag("Horse");
        object.add<engine::CapsuleCollider>().setHeight(1.8f);
        auto& reach = object.add<engine::BoxCollider>();
        reach.setSize(Vec3(1.6f, 1.8f, 2.8f));
        reach.setTrigger(true);
        auto& body = object.add<engine::RigidBody>();
        body.setMass(200);
        // Kinematic and without gravity, so the horse stays on the path place() sets and is not
        // pushed off it by contacts.
        body.setKinematic(true);
        body.setUseGravity(false);
        object.add<ReportCounter>();
        // Shifts each lane 0.1 radians on from the one inside it, so a row doesn't start abreast.
        const float stagger = 0.1f * static_cast<float>(lane);
        Horse horse{
            &object, kFirstLane + kLaneWidth * static_cast<float>(lane),
            2 * std::numbers::pi_v<float> * static_cast<float>(slot) / static_cast<float>(perLane) +
                stagger};
        place(horse);
        horses.push_back(horse);
    }

    static void place(const Horse& horse) {
        // Facing along the ring: a yaw of the angle plus a quarter turn.
        horse.object->transform().setPositionAndRotation(
            onRing(horse.radius, horse.angle, 1.1f),
            engine::rotationFromEuler(Vec3(0, degrees(horse.angle) + 90, 0)));
    }

    // The world must be declared before the physics built on it: members are made in this order
    // and destroyed in reverse.
    bench::BenchWorld setup;
    engine::PhysicsWorld physics{setup.world};
    std::vector<Horse> horses;
};

void PhysicsStepOfARace(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RaceTrack track(count);
    for (auto _ : state) track.step();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(PhysicsStepOfARace)
    ->Arg(8)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Complexity(benchmark::oN);

}  // namespace
