#pragma once
// Every platform service of a world, made and hooked into its frame in the right order: the
// settings store, input, the interface, tweens and audio (physics, navigation, animation,
// assets and rendering join them in this one place). The program, the race runner and the game's
// tests all build their worlds through this, so a world in a test has the same platform as the
// game.

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class AudioDevice;
class FrameSystem;
class ComponentRegistry;
class InputState;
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
    AudioDevice& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }

private:
    std::vector<FrameSystem*> systems() const;

    World& world_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<RecordedRatePrompt> ratePrompt_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<AudioDevice> audio_;
};

}  // namespace engine
