// One physics step plus the agents' update for a field of horses on the race track, through the
// whole platform: kinematic bodies with a solid capsule and a trigger box each, moved by their
// agents, past a row of checkpoint triggers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/app/Platform.h"
#include "engine/core/MeshShape.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/nav/RaceTrack.h"

namespace {

using nav_testing::RaceTrack;

constexpr float kLanes[] = {-7.5f, -2.5f, 2.5f, 7.5f};
constexpr int kCheckpoints = 20;

struct RaceField {
    bench::BenchWorld setup;
    engine::Platform platform{setup.world, engine::PlatformOptions{}};
    RaceTrack track;
    std::vector<engine::NavAgent*> agents;

    explicit RaceField(int horses) {
        engine::World& world = setup.world;
        world.log().setThreshold(engine::LogLevel::Warning);
        engine::SceneObject& ground = world.createObject("Track");
        ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
        ground.add<engine::NavSurface>();
        ground.add<engine::MeshCollider>();
        const float lap = RaceTrack::lapLength();
        for (int i = 0; i < kCheckpoints; ++i) {
            const float along = lap * static_cast<float>(i) / kCheckpoints;
            engine::SceneObject& gate = world.createObject("checkpoint");
            gate.transform().setPosition(track.centre(along));
            gate.transform().setRotation(glm::quatLookAt(-track.heading(along), engine::axes::up));
            auto& box = gate.add<engine::BoxCollider>();
            box.setTrigger(true);
            box.setSize({30.0f, 4.0f, 1.0f});
        }
        for (int h = 0; h < horses; ++h) addHorse(h, horses);
        for (int i = 0; i < 5; ++i) world.runFrame(0.02f);  // mesh built, agents placed
    }

    void addHorse(int index, int horses) {
        engine::World& world = setup.world;
        const float along = RaceTrack::lapLength() * static_cast<float>(index / 4) /
                            std::ceil(static_cast<float>(horses) / 4.0f);
        engine::SceneObject& horse = world.createObject("horse");
        horse.transform().setPosition(track.at(along, kLanes[index % 4]));
        auto& body = horse.add<engine::RigidBody>();
        body.setMass(200.0f);
        body.setKinematic(true);
        body.setUseGravity(false);
        auto& capsule = horse.add<engine::CapsuleCollider>();
        capsule.setRadius(0.6f);
        capsule.setHeight(2.4f);
        capsule.setCenter({0.0f, 1.3f, 0.0f});  // standing on the ground, not in it
        auto& trigger = horse.add<engine::BoxCollider>();
        trigger.setTrigger(true);
        trigger.setSize({1.4f, 1.8f, 2.6f});
        trigger.setCenter({0.0f, 1.1f, 0.0f});
        auto& agent = horse.add<engine::NavAgent>();
        agent.radius = 0.9f;
        agents.push_back(&agent);
    }

    // Everyone aims 40 m further along the lap, as the route points keep them doing.
    void aimAhead() {
        for (engine::NavAgent* agent : agents) {
            const float along = RaceTrack::along(agent->transform().position());
            agent->setDestination(track.centre(along + 40.0f));
        }
    }
};

void RaceFrame(benchmark::State& state) {
    RaceField field(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) field.aimAhead();
        field.setup.world.runFrame(0.02f);  // exactly one physics step
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RaceFrame)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
