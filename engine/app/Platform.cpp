#include "engine/app/Platform.h"

#include "engine/app/RatePrompt.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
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
    tweens_ = std::make_unique<Tweens>(world.log());
    world.provide<Tweens>(*tweens_);
    audio_ = std::make_unique<AudioDevice>(
        world.log(), options.assetsFolder,
        options.headless ? AudioOutput::Silent : AudioOutput::Default);
    world.provide<AudioDevice>(*audio_);
    // Frame order: input is read before the interface routes it; tweens set what the frame's
    // handlers asked for; sound follows last.
    for (FrameSystem* system : systems()) world.addSystem(*system);
}

std::vector<FrameSystem*> Platform::systems() const {
    return {input_.get(), ui_.get(), tweens_.get(), audio_.get()};
}

Platform::~Platform() {
    for (FrameSystem* system : systems()) world_.removeSystem(*system);
}

}  // namespace engine
