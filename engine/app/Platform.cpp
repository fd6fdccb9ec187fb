#include "engine/app/Platform.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/RatePrompt.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Platform::registerComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
    registerPhysicsComponents(registry);
    registerNavigationComponents(registry);
    registerAnimationComponents(registry);
    registerAudioComponents(registry);
}

// The frame systems join in the order the frame runs them: input is read before the interface
// routes it; physics steps; agents move and then tweens apply what the handlers asked for (a
// horse's turn wins over its agent's); animation poses the models; sound follows last.
Platform::Platform(World& world, const PlatformOptions& options) : world_(world) {
    store_ = options.storeFile.empty() ? SettingsStore::inMemory(world.log())
                                       : SettingsStore::open(options.storeFile, world.log());
    world.provide<SettingsStore>(*store_);
    input_ = std::make_unique<InputState>();
    world.provide<InputState>(*input_);
    world.addSystem(*input_);
    ui_ = std::make_unique<UiSystem>(world, *input_);
    world.provide<UiSystem>(*ui_);
    world.addSystem(*ui_);
    ratePrompt_ = std::make_unique<RecordedRatePrompt>();
    world.provide<RatePrompt>(*ratePrompt_);

    physics_ = std::make_unique<PhysicsWorld>(world);
    navigation_ = std::make_unique<Navigation>(world);
    tweens_ = std::make_unique<Tweens>(world.log());
    world.provide<Tweens>(*tweens_);
    world.addSystem(*tweens_);
    assets_ = std::make_unique<AssetLibrary>(options.assetsFolder, world.log());
    assets_->provideTo(world);
    animation_ = std::make_unique<AnimationSystem>(world, options.assetsFolder);
    audio_ = std::make_unique<AudioDevice>(
        world.log(), options.assetsFolder,
        options.headless ? AudioOutput::Silent : AudioOutput::Default);
    world.provide<AudioDevice>(*audio_);
    world.addSystem(*audio_);
}

Platform::~Platform() {
    // In reverse; the modules that joined by themselves also leave by themselves.
    world_.removeSystem(*audio_);
    world_.withdraw(*audio_);
    animation_.reset();
    world_.withdraw<ModelExpander>(*assets_);
    world_.withdraw(*assets_);
    world_.removeSystem(*tweens_);
    world_.withdraw(*tweens_);
    navigation_.reset();
    physics_.reset();
    world_.withdraw<RatePrompt>(*ratePrompt_);
    world_.removeSystem(*ui_);
    world_.withdraw(*ui_);
    world_.removeSystem(*input_);
    world_.withdraw(*input_);
    world_.withdraw(*store_);
}

}  // namespace engine
