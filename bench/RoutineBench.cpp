// Resuming many timed routines that wait one frame at a time.

#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

namespace {

class Waiter : public engine::Component {
public:
    engine::Routine loop() {
        // Never returns: each resumption goes once round the loop and suspends again, so a waiter
        // costs one resumption a frame.
        for (;;) co_await engine::nextFrame();
    }

protected:
    void onCreated() override { startRoutine(loop()); }
};

void RoutineResumption(benchmark::State& state) {
    bench::BenchWorld setup;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) setup.world.createObject("o").add<Waiter>();
    for (auto _ : state) setup.world.runFrame(1.0f / 60.0f);
    // An item is one routine resumed in one frame, which makes the rates for 1000 and 10000
    // waiters comparable.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RoutineResumption)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
