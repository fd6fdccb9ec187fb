// A race frame while a full-screen ad of the game's own network covers it, the game frozen under
// it as the ads facade leaves it. The ads are the facade's own: it loads an interstitial and a
// rewarded ad at start and loads the next interstitial after each one shown, as in the game; the
// bench shows the interstitial until every creative has been on screen once. Compare with
// SceneFrame/Race, each in a process of its own (--benchmark_filter), for the frame time and the
// peak memory the ads add.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/RaceSession.h"
#include "engine/ads/AdNetwork.h"
#include "engine/app/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace {

using bench::kFrameSeconds;

// Runs frames until the unit has an ad ready; false after a few seconds without one.
bool awaitAd(engine::World& world, engine::AdNetwork& ads, const std::string& unit) {
    for (int frame = 0; frame < 600; ++frame) {
        world.runFrame(kFrameSeconds);
        if (ads.isReady(engine::AdKind::Interstitial, unit)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void RaceSceneFrameUnderAnAd(benchmark::State& state) {
    std::string error;
    double firstFrame = 0.0;
    bench::RaceSessionOptions options;
    options.ads = engine::AdNetworkChoice::House;
    options.adjust = [](engine::BuildSettings& build) {
        build.houseAds.initialiseSeconds = 0.0;
        build.houseAds.loadSeconds = 0.0;
        build.houseAds.closeAfterSeconds = 0.0;
    };
    const auto session = bench::openRace(options, firstFrame, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = session->world();
    engine::AdNetwork& ads = session->platform().ads();
    const std::string unit = world.build().interstitialAdUnitId;
    const size_t creatives = world.build().houseAds.creatives.size();
    for (size_t shown = 0; shown < creatives; ++shown) {
        if (!awaitAd(world, ads, unit)) {
            state.SkipWithError("no house ad was loaded");
            return;
        }
        ads.show(engine::AdKind::Interstitial, unit);
        // As long as a player looks at it before the close button comes (3 s).
        for (int frame = 0; frame < 180; ++frame) world.runFrame(kFrameSeconds);
        if (shown + 1 < creatives) {
            world.findObject("HouseAd/CloseButton")->find<engine::Button>()->click();
            world.runFrame(kFrameSeconds);
        }
    }
    world.clock().setTimeScale(0.0f);
    for (auto _ : state) world.runFrame(kFrameSeconds);
    state.counters["creatives"] = static_cast<double>(creatives);
    state.counters["peakMB"] = bench::peakMegabytes();
}
BENCHMARK(RaceSceneFrameUnderAnAd)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
