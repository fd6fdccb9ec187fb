#include "engine/app/Platform.h"

#include "engine/app/RatePrompt.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Platform::registerComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
}

Platform::Platform(World& world, const PlatformOptions& options) : world_(world) {
    store_ = options.storeFile.empty() ? SettingsStore::inMemory(world.log())
                                       : SettingsStore::open(options.storeFile, world.log());
    input_ = std::make_unique<InputState>();
    ui_ = std::make_unique<UiSystem>(world, *input_);

    world.provide<SettingsStore>(*store_);
    world.provide<InputState>(*input_);
    world.provide<UiSystem>(*ui_);
    ratePrompt_ = std::make_unique<RecordedRatePrompt>();
    world.provide<RatePrompt>(*ratePrompt_);
    // Frame order: input is read before the interface routes it.
    world.addSystem(*input_);
    world.addSystem(*ui_);
}

Platform::~Platform() {
    world_.removeSystem(*ui_);
    world_.removeSystem(*input_);
}

}  // namespace engine
