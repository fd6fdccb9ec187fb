#pragma once
// Every platform service of a world, made and hooked into its frame in the right order: the
// settings store, input, the interface, physics, navigation, tweens, models and pictures,
// animation, audio and the rate prompt (rendering joins them here). The program, the race runner
// and the game's tests all build their worlds through this, so a world in a test has the same
// platform as the game. Make it right after the world and end it after World::quit().

#include <filesystem>
#include <memory>

namespace engine {

class AnimationSystem;
class AssetLibrary;
class AudioDevice;
class ComponentRegistry;
class InputState;
class Navigation;
class PhysicsWorld;
class RecordedRatePrompt;
class SettingsStore;
class Tweens;
class UiSystem;
class World;

struct PlatformOptions {
    // No window and no sound card: sounds play into nothing, at the pace of game time.
    bool headless = true;
    // Where the settings store keeps its file; empty keeps the settings in memory only.
    std::filesystem::path storeFile;
    // The folder of the generated assets (models, pictures, sounds, controllers).
    std::filesystem::path assetsFolder;
};

class Platform {
public:
    // Registers every engine component type that scene files may name.
    static void registerComponents(ComponentRegistry& registry);

    Platform(World& world, const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    SettingsStore& store() { return *store_; }
    InputState& input() { return *input_; }
    RecordedRatePrompt& ratePrompt() { return *ratePrompt_; }
    PhysicsWorld& physics() { return *physics_; }
    Navigation& navigation() { return *navigation_; }
    Tweens& tweens() { return *tweens_; }
    AssetLibrary& assets() { return *assets_; }
    AudioDevice& audio() { return *audio_; }

private:
    World& world_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<RecordedRatePrompt> ratePrompt_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioDevice> audio_;
};

}  // namespace engine
