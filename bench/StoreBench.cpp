// One flush of 29 changed keys to a store file on disk: what saving the settings costs a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr int kChangedKeys = 29;

std::optional<std::filesystem::path> makeFreshFolder() {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("store-bench-" + std::to_string(entropy()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) return folder;
    }
    return std::nullopt;
}

// The 29 set() calls are timed too: they cost well under a microsecond next to the flush.
void runFlushes(benchmark::State& state, const std::filesystem::path& file) {
    engine::Log log;
    auto store = engine::SettingsStore::open(file, log);
    std::vector<std::string> keys;
    for (int i = 0; i < kChangedKeys; ++i) keys.push_back("setting." + std::to_string(i));
    int32_t generation = 0;
    for (auto _ : state) {
        ++generation;
        for (const std::string& key : keys) store->set(key, generation);
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}

void BM_FlushOf29ChangedKeys(benchmark::State& state) {
    const std::optional<std::filesystem::path> folder = makeFreshFolder();
    if (!folder) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    runFlushes(state, *folder / engine::kSettingsFileName);
    std::error_code error;
    std::filesystem::remove_all(*folder, error);
}
BENCHMARK(BM_FlushOf29ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
