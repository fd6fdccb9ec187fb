#pragma once
// Every platform service of a world, made and hooked into its frame in the right order: the
// ad network (one without ads) and its report delivery (first of all), the settings store, input,
// the interface, the link opener and the rate prompt, the downloads, physics, navigation, tweens,
// models and pictures, animation, particles, audio, and when not headless the window (a service
// too, for its fullscreen switch), the renderer and the interface's drawing. Links open in the
// desktop's browser only when not headless; a headless world records them instead. The program, the
// race runner and the game's tests all build their worlds through this, so a world in a test has
// the same platform as the game. Make it right after the world and end it after World::quit().

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetworkChoice.h"
#include "engine/input/InputScript.h"
#include "engine/input/Replay.h"

#include "engine/render/WindowOptions.h"

namespace engine {

class AdNetwork;
class AdReportDelivery;
class AnimationSystem;
class AssetLibrary;
class AudioDevice;
class ComponentRegistry;
class Downloads;
class FrameSystem;
class Gamepads;
class InputState;
class LinkOpener;
class Navigation;
class PhysicsWorld;
class RateDialog;
class RecordedLinkOpener;
class Renderer;
class SettingsStore;
class Tweens;
class InputScriptPlayer;
class ReplayFeeder;
class ReplayRecorder;
class JumpKeySwipe;
class ParticleSystem;
class UiDrawing;
class UiSystem;
class Window;
class World;

struct PlatformOptions {
    // No window and no sound card: sounds play into nothing, at the pace of game time, and
    // pictures are read for their size only, without pixels. Otherwise a window opens (when it
    // cannot, windowProblem() says why and the world has no window) and sound goes to the
    // default output (silent, after one warning, when there is none).
    bool headless = true;
    WindowOptions window;
    // Where the settings store keeps its file; empty keeps the settings in memory only.
    std::filesystem::path storeFile;
    // Called once the store is open and after each flush that wrote its file: where the file
    // is only a copy (a browser's page), the time to copy it where it is kept.
    std::function<void()> storeWritten;
    // The folder of the generated assets (models, pictures, sounds, controllers).
    std::filesystem::path assetsFolder;
    // Timed input to play from the first frame.
    std::optional<InputScript> inputScript;
    // A race to ride again: its input is the only input (no script, no jump key, no recording).
    std::optional<Replay> replay;
    // The ad network: forced by a tester, or (empty) the game's own ads in a window as the
    // build settings tune them, and none when headless, where nobody could close an ad.
    std::optional<AdNetworkChoice> ads;
    // Game controllers are read in a window, and headless only when this asks for them (a test
    // with a virtual pad); never while riding a replay.
    bool gamepads = false;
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
    // Null when riding a replay.
    ReplayRecorder* replayRecorder() { return recorder_.get(); }
    // Null unless riding a replay.
    ReplayFeeder* replayFeeder() { return feeder_.get(); }
    // The links asked for, when headless (they are recorded, not opened); null otherwise.
    RecordedLinkOpener* recordedLinks() { return recordedLinks_; }
    RateDialog& ratePrompt() { return *ratePrompt_; }
    Downloads& downloads() { return *downloads_; }
    // The world's ad network (see PlatformOptions::ads); a test may provide its own over it.
    AdNetwork& ads() { return *ads_; }
    PhysicsWorld& physics() { return *physics_; }
    Navigation& navigation() { return *navigation_; }
    Tweens& tweens() { return *tweens_; }
    AssetLibrary& assets() { return *assets_; }
    AudioDevice& audio() { return *audio_; }
    // Null when headless, or when the window did not open.
    Window* window() { return window_.get(); }
    Renderer* renderer() { return renderer_.get(); }
    // Why the window asked for did not open; empty when it did or none was asked for.
    const std::string& windowProblem() const { return windowProblem_; }

private:
    void openAds(const PlatformOptions& options);
    void closeAds();
    void openLinks(const PlatformOptions& options);
    void closeLinks();
    void openWindow(const PlatformOptions& options);
    void closeWindow();

    World& world_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<AdReportDelivery> adReports_;
    FrameSystem* adsSystem_ = nullptr;  // the local network completes its loads each frame
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<InputScriptPlayer> scriptPlayer_;
    std::unique_ptr<JumpKeySwipe> jumpKey_;
    std::unique_ptr<Gamepads> gamepads_;
    std::unique_ptr<ReplayFeeder> feeder_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<FrameSystem> pageQuestions_;  // the browser build's, for its tests
    std::unique_ptr<LinkOpener> links_;
    RecordedLinkOpener* recordedLinks_ = nullptr;
    FrameSystem* linksSystem_ = nullptr;  // the desktop opener reaps its programs each frame
    std::unique_ptr<RateDialog> ratePrompt_;
    std::unique_ptr<Downloads> downloads_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<ParticleSystem> particles_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<UiDrawing> uiDrawing_;
    std::unique_ptr<Renderer> renderer_;
    std::string windowProblem_;
};

}  // namespace engine
