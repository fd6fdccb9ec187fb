// A whole headless race as the race command rides it: start-up (build settings, platform,
// first scene, race scene with its models and navigation mesh), three laps with eight horses
// ridden by the autopilot, and the quit. Run with --benchmark_repetitions to see the spread.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/autopilot/RaceRun.h"

namespace {

void WholeRace(benchmark::State& state) {
    game::RaceRequest request;
    request.horse = 0;
    request.type = game::RaceType::Race;
    request.seed = 1;
    request.logLevel = engine::LogLevel::Error;
    request.programFolder = HR_PROGRAM_FOLDER;
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (game::runRace(request, nowhere) != 0) state.SkipWithError("the race did not finish");
    }
    std::fclose(nowhere);
}
BENCHMARK(WholeRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
