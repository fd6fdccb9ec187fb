// The house ads' four pictures, made as the asset generator makes them in every build: a fresh
// catalogue each time, so the shared horse is built and its coats painted each round.

#include <benchmark/benchmark.h>

#include "tools/assetgen/AssetCatalogue.h"

namespace {

void AdPictures(benchmark::State& state) {
    for (auto _ : state) {
        for (const assetgen::AssetFile& file : assetgen::assetCatalogue()) {
            if (file.path.starts_with("ads/")) benchmark::DoNotOptimize(file.make());
        }
    }
}
BENCHMARK(AdPictures)->Unit(benchmark::kMillisecond);

}  // namespace
