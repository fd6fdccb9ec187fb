// The race scene drawn at 1280x720 through the real window and renderer (SDL's offscreen driver
// unless another is chosen): eight horses after the start, the camera behind the player. Reports
// draw calls, shapes drawn and culled, the CPU time of working out a frame (gathering, culling,
// batching) and the peak memory of the process. Skipped where no GL context can be had.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/FramePlan.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "game/race/RaceController.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The race scene, windowed, a few seconds after the start. Null when it cannot be set up.
std::unique_ptr<engine::Session> openRace(bool windowed, double& firstFrameSeconds,
                                          std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto start = std::chrono::steady_clock::now();
    engine::SessionOptions options;
    options.programFolder = HR_PROGRAM_FOLDER;
    options.registerComponents = game::registerGameComponents;
    options.logLevel = engine::LogLevel::Error;
    options.headless = !windowed;
    options.window.width = 1280;
    options.window.height = 720;
    auto session = engine::Session::open(options, error);
    if (!session) return nullptr;
    engine::World& world = session->world();
    if (windowed && !session->platform().renderer()) {
        error = "no window here";
        return nullptr;
    }
    if (!world.loadSceneNow(0) || !game::PlayerData::instance) {
        error = "the first scene did not bring the player's progress";
        return nullptr;
    }
    game::PlayerData::instance->selectedHorseId = 0;
    game::PlayerData::instance->raceType = game::RaceType::Race;
    if (!world.loadSceneNow("game")) {
        error = "the race scene did not load";
        return nullptr;
    }
    world.runFrame(kFrameSeconds);
    firstFrameSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Past the countdown, with the field under way.
    for (int frame = 0; frame < 6 * 60; ++frame) world.runFrame(kFrameSeconds);
    return session;
}

void RaceSceneFrame(benchmark::State& state) {
    std::string error;
    double firstFrame = 0.0;
    const auto session = openRace(true, firstFrame, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = session->world();
    for (auto _ : state) world.runFrame(kFrameSeconds);
    const engine::RenderStats& stats = session->platform().renderer()->stats();
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.counters["shadowDrawCalls"] = static_cast<double>(stats.shadowDrawCalls);
    state.counters["shapesDrawn"] = static_cast<double>(stats.shapesDrawn);
    state.counters["shapesCulled"] = static_cast<double>(stats.shapesCulled);
    state.counters["mergedVertices"] = static_cast<double>(stats.mergedVertices);
    state.counters["firstFrameSeconds"] = firstFrame;
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(RaceSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

// The renderer's own CPU work for a race frame, without the GPU (or llvmpipe) drawing it.
void RaceScenePlan(benchmark::State& state) {
    std::string error;
    double firstFrame = 0.0;
    const auto session = openRace(false, firstFrame, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = session->world();
    engine::render_detail::FramePlanner planner(world.log());
    for (auto _ : state) {
        const auto& plan = planner.plan(world, 1280.0f / 720.0f, engine::ShadowFitSettings{});
        benchmark::DoNotOptimize(plan.batch.vertices().data());
    }
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(RaceScenePlan)->Unit(benchmark::kMicrosecond);

}  // namespace
