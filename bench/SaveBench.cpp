// PlayerData.SaveData with its durable flush, on the real boot scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"

namespace {

void SaveData(benchmark::State& state) {
    // A random name keeps runs from sharing a folder, so a run doesn't start from settings another
    // has saved.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("hr-bench-" + std::to_string(std::random_device{}()));
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    auto settings = engine::loadBuildSettings(std::filesystem::path(HR_SCENE_DIR) / "build.json");
    {
        // The inner block destroys the store and then the world before the folder is removed. The
        // store comes second because it is given the world's log.
        engine::World world(*settings.settings, registry);
        auto store = engine::SettingsStore::open(folder / engine::kSettingsFileName, world.log());
        // Provided before the scene loads, so the store is already there when the scene's
        // components start.
        world.provide(*store);
        world.loadSceneNow(0);
        game::PlayerData& data = *game::PlayerData::instance;
        for (auto _ : state) {
            ++data.gold;  // every save writes a change
            data.SaveData();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveData)->Unit(benchmark::kMicrosecond);

}  // namespace
