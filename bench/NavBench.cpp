// Navigation on the race track: one agent update for packs of 8, 64 and 256 horses all on the
// move, and building the track's navigation mesh or loading it baked.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/MeshShape.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/nav/RaceTrack.h"

namespace {

using nav_testing::RaceTrack;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRouteSpacing = 30.0f;
constexpr float kLanes[] = {-7.5f, -2.5f, 2.5f, 7.5f};
constexpr float kRowGap = 5.0f;

struct TrackWorld {
    bench::BenchWorld setup;
    engine::Navigation navigation{setup.world};
    RaceTrack track{.rise = 3.0f};

    TrackWorld() {
        setup.world.log().setThreshold(engine::LogLevel::Warning);
        engine::SceneObject& ground = setup.world.createObject("Track");
        ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
        ground.add<engine::NavSurface>();
    }
};

// Each horse runs laps by route points like the computer horses do, heading for the point two
// ahead of the one it last passed.
struct Runner {
    engine::NavAgent* agent;
    int routePoint;
};

void aimAhead(const RaceTrack& track, Runner& runner) {
    const float lap = RaceTrack::lapLength();
    const float along = RaceTrack::along(runner.agent->transform().position());
    const int passed = static_cast<int>(along / kRouteSpacing);
    if (passed == runner.routePoint) return;
    runner.routePoint = passed;
    const float next = std::fmod(static_cast<float>(passed + 2) * kRouteSpacing, lap);
    runner.agent->setDestination(track.centre(next));
}

// Horses in packs of eight (two rows of four lanes), the packs spread evenly round the lap, so
// every size has about the same crowding around each horse.
void NavAgentsAdvance(benchmark::State& state) {
    TrackWorld w;
    const auto count = static_cast<int>(state.range(0));
    const int packs = count / 8;
    std::vector<Runner> runners;
    for (int i = 0; i < count; ++i) {
        const float packStart =
            RaceTrack::lapLength() * static_cast<float>(i / 8) / static_cast<float>(packs);
        const float along = packStart + (i % 8 < 4 ? 0.0f : kRowGap);
        engine::SceneObject& horse = w.setup.world.createObject("Horse");
        horse.transform().setPosition(w.track.at(along, kLanes[i % 4]));
        runners.push_back({&horse.add<engine::NavAgent>(), -1});
    }
    // Up to speed before measuring.
    for (int frame = 0; frame < 180; ++frame) {
        for (Runner& r : runners) aimAhead(w.track, r);
        w.navigation.advance(kFrame);
    }
    for (auto _ : state) {
        for (Runner& r : runners) aimAhead(w.track, r);
        w.navigation.advance(kFrame);
    }
    float slowest = 1e9f;
    for (const Runner& r : runners) slowest = std::min(slowest, glm::length(r.agent->velocity()));
    state.counters["slowest m/s"] = slowest;
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(NavAgentsAdvance)
    ->Arg(8)
    ->Arg(64)
    ->Arg(256)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void NavMeshBuildTrack(benchmark::State& state) {
    TrackWorld w;
    for (auto _ : state) {
        w.navigation.rebuild();
        benchmark::DoNotOptimize(w.navigation.polygonCount());
    }
}
BENCHMARK(NavMeshBuildTrack)->Unit(benchmark::kMillisecond);

// What the game does in place of the build above when the scene's mesh was baked: gathering the
// ground, its fingerprint, reading and checking the file, and Detour taking the tile.
void NavMeshLoadBakedTrack(benchmark::State& state) {
    TrackWorld w;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hr-bench-navmeshes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<unsigned char> baked = engine::bakeNavMesh(
        w.setup.world.findObject("Track")->findInDescendants<engine::NavSurface>(),
        w.navigation.settings(), w.setup.world.log());
    std::ofstream(engine::bakedNavMeshFile(folder, "untitled"), std::ios::binary)
        .write(reinterpret_cast<const char*>(baked.data()),
               static_cast<std::streamsize>(baked.size()));
    w.navigation.useBakedMeshes(folder);
    for (auto _ : state) {
        w.navigation.rebuild();
        benchmark::DoNotOptimize(w.navigation.polygonCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(NavMeshLoadBakedTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
