// One frame of the world with many trivial components.

#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

namespace {

class Counter : public engine::Component {
public:
    int frames = 0;

protected:
    void onFrame() override { ++frames; }
};

void FrameWithComponents(benchmark::State& state) {
    bench::BenchWorld setup;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) setup.world.createObject("o").add<Counter>();
    setup.world.runFrame(1.0f / 60.0f);  // before-first-frame steps out of the way
    for (auto _ : state) setup.world.runFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
