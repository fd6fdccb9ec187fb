#pragma once
// A world with the whole platform over the generated assets (the real horse model, its
// controllers, coats and silks) and scene files written into a temp folder, for the looks tests.

#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "tests/support/TestScenes.h"

namespace testing_support {

inline constexpr uint64_t kLooksSeed = 11;

class LooksWorld {
public:
    explicit LooksWorld(uint64_t seed = kLooksSeed) {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        world = std::make_unique<engine::World>(scenes.settings(), registry, seed);
        engine::PlatformOptions options;
        options.assetsFolder = HR_ASSET_DIR;
        platform = std::make_unique<engine::Platform>(*world, options);
    }
    ~LooksWorld() {
        world->quit();
        platform.reset();
    }

    // Writes `objects` (the text of a JSON list) as a scene and loads it.
    bool load(std::string_view objects) {
        scenes.write("looks", std::string("{\"objects\": ") + std::string(objects) + "}");
        return world->loadSceneNow("looks");
    }
    void runSeconds(float seconds, float frame = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world->runFrame(frame);
    }
    engine::SceneObject& object(std::string_view path) {
        engine::SceneObject* found = world->findObject(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    TestScenes scenes{{std::string("looks")}};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Platform> platform;
};

}  // namespace testing_support
