// Advancing the horse and jockey controllers of a field of horses for one frame: the state
// machines, sampling every animated node and writing the poses. The horses are part way into
// the gallop (two clips blended) and leaning, which is the most work a frame asks of them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ModelClips.h"

namespace {

using engine::AnimationChannel;
using engine::AnimationClip;
using engine::Quat;
using engine::Vec3;

// A node swinging about X through `keys` keys over `length` seconds.
AnimationChannel swing(std::string target, float length, int keys, float degrees) {
    // Builds the rotation curve for one node. `target` is the node's path below the model's root,
    // and it has to match the objects buildHorse makes.
    AnimationChannel channel;
    channel.target = std::move(target);
    for (int k = 0; k < keys; ++k) {
        // Dividing by keys - 1 puts the first key at 0 and the last at `length`: 7 keys over 3 s
        // lie 0.5 s apart. `keys` must be at least 2, since a single key would divide zero by
        // zero.
        const float t = length * static_cast<float>(k) / static_cast<float>(keys - 1);
        // One whole sine period over the clip, so the swing starts and ends at rest and a repeat
        // shows no jump. With 9 keys the third lies a quarter of the way in and gets the full
        // `degrees`.
        const float angle = degrees * std::sin(6.2831853f * t / length);
        channel.rotation.times.push_back(t);
        channel.rotation.values.push_back(glm::angleAxis(glm::radians(angle), engine::axes::right));
    }
    return channel;
}

// `nodes` must not be empty, because the first channel is used without a check. The finished clip
// is const and shared, so any number of horses can hold the same keys.
std::shared_ptr<const AnimationClip> clip(std::string name, const std::vector<std::string>& nodes,
                                          float length, int keys) {
    std::vector<AnimationChannel> channels;
    for (const std::string& node : nodes) channels.push_back(swing(node, length, keys, 30.0f));
    // Only the first node listed also moves: up 0.1 m by the middle of the clip and back again.
    // The order of the names therefore matters, and "Body" leads both horse lists so that the
    // whole body bobs.
    channels.front().position.times = {0.0f, length / 2, length};
    channels.front().position.values = {Vec3(0, 1.6f, 0), Vec3(0, 1.7f, 0), Vec3(0, 1.6f, 0)};
    return std::make_shared<const AnimationClip>(std::move(name), std::move(channels));
}

// The horse model's animated nodes, as the asset conventions lay them out.
const std::vector<std::string> kLegs = {"Body/LegFL",       "Body/LegFL/Lower", "Body/LegFR",
                                        "Body/LegFR/Lower", "Body/LegBL",       "Body/LegBL/Lower",
                                        "Body/LegBR",       "Body/LegBR/Lower"};

// Makes the horse's and the rider's clips in one list. Rider paths start at "Saddle/Jockey"
// because they too are given from the horse's root.
std::vector<std::shared_ptr<const AnimationClip>> horseClips() {
    std::vector<std::string> whole = {"Body", "Body/Neck", "Body/Neck/Head", "Body/Tail"};
    whole.insert(whole.end(), kLegs.begin(), kLegs.end());
    const std::vector<std::string> idle = {"Body", "Body/Neck", "Body/Neck/Head", "Body/Tail"};
    const std::vector<std::string> rider = {"Saddle/Jockey/Torso", "Saddle/Jockey/Head",
                                            "Saddle/Jockey/ArmL",  "Saddle/Jockey/ArmR",
                                            "Saddle/Jockey/LegL",  "Saddle/Jockey/LegR"};
    return {clip("Idle0", idle, 3.0f, 7),       clip("Idle1", idle, 4.0f, 9),
            clip("Idle2", idle, 2.5f, 7),       clip("Gallop", whole, 0.6f, 9),
            clip("Jump", whole, 1.1f, 12),      clip("JockeyIdle", rider, 3.0f, 5),
            clip("JockeyRide", rider, 0.6f, 9), clip("JockeyJump", rider, 1.1f, 9)};
}

// Builds the bare object tree that the clips' paths name, without any meshes. A renamed or moved
// object here no longer matches its path in horseClips.
void buildHorse(engine::World& world,
                const std::vector<std::shared_ptr<const AnimationClip>>& clips, int index) {
    engine::SceneObject& root = world.createObject("horse" + std::to_string(index));
    engine::SceneObject& body = world.createObject("Body", &root);
    engine::SceneObject& neck = world.createObject("Neck", &body);
    world.createObject("Head", &neck);
    world.createObject("Tail", &body);
    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
        // The inner call makes the leg under the body and the outer one hangs "Lower" from it,
        // which gives paths such as "Body/LegFL/Lower".
        world.createObject("Lower", &world.createObject(leg, &body));
    }
    engine::SceneObject& jockey =
        world.createObject("Jockey", &world.createObject("Saddle", &root));
    for (const char* part : {"RiderView", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
        world.createObject(part, &jockey);
    }
    // Every horse is given the same clip objects, so the key data exists once however large the
    // field is.
    root.add<engine::ModelClips>(clips);
    auto& horse = root.add<engine::AnimationController>("anim/horse.controller.json");
    auto& rider = jockey.add<engine::AnimationController>("anim/jockey.controller.json");
    // Both controllers get the same inputs before the first advance. Nothing changes them
    // afterwards, so the measured frames run under constant parameters.
    for (engine::AnimationController* c : {&horse, &rider}) {
        c->setFloat("Speed", 2.5f);
        c->setFloat("Turn", 0.5f);
    }
}

void AdvanceHorseControllers(benchmark::State& state) {
    bench::BenchWorld setup;
    engine::AnimationSystem system(setup.world, HR_SCENE_DIR "/../assets");
    const auto clips = horseClips();
    const auto horses = static_cast<int>(state.range(0));
    for (int i = 0; i < horses; ++i) buildHorse(setup.world, clips, i);
    // Into the gallop and past the cross-fade, so every frame blends the two clips.
    for (int frame = 0; frame < 30; ++frame) system.advance(1.0f / 60.0f);
    for (auto _ : state) system.advance(1.0f / 60.0f);
    // The benchmark library wants the total over all iterations, hence the product. An item is a
    // controller, not a horse, and buildHorse adds two to each horse.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(system.controllerCount()));
    state.counters["controllers"] = static_cast<double>(system.controllerCount());
}
BENCHMARK(AdvanceHorseControllers)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
