// The race scene drawn at 1280x720 through the real window and renderer (SDL's offscreen driver
// unless another is chosen): eight horses after the start, the camera behind the player; and the
// idle main menu beside it. Reports
// draw calls, shapes drawn and culled, the CPU time of working out a frame (gathering, culling,
// batching) and the peak memory of the process. Skipped where no GL context can be had.

#include <benchmark/benchmark.h>

#include "bench/RaceSession.h"
#include "engine/app/Platform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/FramePlan.h"

namespace {

using bench::kFrameSeconds;
using bench::openRace;
using bench::peakMegabytes;

// The CPU column is the main thread's time per frame, the figure a menu frame must not exceed a
// race frame's by.
void SceneFrame(benchmark::State& state, bool menu) {
    std::string error;
    double firstFrame = 0.0;
    const auto session = openRace({.menu = menu}, firstFrame, error);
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
BENCHMARK_CAPTURE(SceneFrame, Race, false)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(SceneFrame, Menu, true)->Unit(benchmark::kMillisecond)->Iterations(120);

// The renderer's own CPU work for a race or menu frame, without the GPU (or llvmpipe) drawing it.
void ScenePlan(benchmark::State& state, bool menu) {
    std::string error;
    double firstFrame = 0.0;
    const auto session = openRace(
        {.windowed = false, .ads = engine::AdNetworkChoice::None, .menu = menu}, firstFrame, error);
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
BENCHMARK_CAPTURE(ScenePlan, Race, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScenePlan, Menu, true)->Unit(benchmark::kMicrosecond);

}  // namespace
