#pragma once
// A world with the whole platform over the generated assets, for tests that build their horses
// in code: the game's platform with nothing of its scenes.

#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace testing_support {

struct PlatformWorld {
    PlatformWorld() { engine::Platform::registerComponents(registry); }

    engine::ComponentRegistry registry;
    TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::Platform platform{world, [] {
                                  engine::PlatformOptions options;
                                  options.assetsFolder = HR_ASSET_DIR;
                                  return options;
                              }()};
};

}  // namespace testing_support
