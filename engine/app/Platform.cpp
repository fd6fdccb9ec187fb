#include "engine/app/Platform.h"

#include "engine/ads/AdReportDelivery.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/ads/NoAdNetwork.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/BrowserLinkOpener.h"
#include "engine/app/PageQuestions.h"
#else
#include "engine/app/DesktopLinkOpener.h"
#endif
#include "engine/app/ButtonClickSound.h"
#include "engine/app/LinkOpener.h"
#include "engine/app/RateDialog.h"
#include "engine/assets/AssetComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/World.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputState.h"
#include "engine/input/JumpKeySwipe.h"
#include "engine/input/ReplayFeeder.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/Navigation.h"
#include "engine/net/Downloads.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gamepads.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The window's icon, one of the sizes the asset tool makes for the desktop's menus.
constexpr const char* kWindowIconAsset = "icons/64.png";
}  // namespace

void Platform::registerComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
    registerPhysicsComponents(registry);
    registerNavigationComponents(registry);
    registerAnimationComponents(registry);
    registerAudioComponents(registry);
    registerRenderComponents(registry);
    registerParticleComponents(registry);
    registerAssetComponents(registry);
    registry.add<ButtonClickSound>("ButtonClickSound");
}

// The frame systems join in the order the frame runs them: the ad network's reports of the last
// frame are delivered before anything of this frame can cause new ones; input is read before the
// interface routes it; physics steps; agents move and then tweens apply what the handlers asked for
// (a horse's turn wins over its agent's); animation poses the models; sound follows last.
Platform::Platform(World& world, const PlatformOptions& options) : world_(world) {
    openAds(options);
    store_ = options.storeFile.empty() ? SettingsStore::inMemory(world.log())
                                       : SettingsStore::open(options.storeFile, world.log());
    world.provide<SettingsStore>(*store_);
    if (options.storeWritten) {
        store_->whenWritten(options.storeWritten);
        options.storeWritten();  // what the open set aside, brought up to date or wrote back
    }
    input_ = std::make_unique<InputState>();
    world.provide<InputState>(*input_);
    world.provide<PointerFeed>(*input_);  // a window replaces it with its touches
    if (options.replay) {
        // Before the input, like a script; the recorded input already holds the jump key's
        // swipes, so the jump key stays out.
        feeder_ = std::make_unique<ReplayFeeder>(*options.replay, world, *input_);
        world.addSystem(*feeder_);
        world.addSystem(*input_);
    } else {
        if (options.inputScript) {
            // Before the input, so that an event shows in the frame its time comes due.
            scriptPlayer_ =
                std::make_unique<InputScriptPlayer>(*options.inputScript, *input_, world.clock());
            world.addSystem(*scriptPlayer_);
        }
        // Before the input too, in a window or when asked for.
        if (options.gamepads || !options.headless) {
            gamepads_ = std::make_unique<Gamepads>(*input_);
            world.addSystem(*gamepads_);
        }
        world.addSystem(*input_);
        // Right after the input: it records what the input made of the frame.
        recorder_ = std::make_unique<ReplayRecorder>(world, *input_);
        world.provide<ReplayRecorder>(*recorder_);
        world.addSystem(*recorder_);
        // After the input: it reads the frame's Space press.
        jumpKey_ = std::make_unique<JumpKeySwipe>(*input_, world.clock());
        world.addSystem(*jumpKey_);
    }
    ui_ = std::make_unique<UiSystem>(world, *input_);
    world.provide<UiSystem>(*ui_);
    world.addSystem(*ui_);
    openLinks(options);
    ratePrompt_ = std::make_unique<RateDialog>(world);
    world.provide<RatePrompt>(*ratePrompt_);
    DownloadSettings downloadSettings;
    downloadSettings.assetsFolder = options.assetsFolder;
    downloads_ = std::make_unique<Downloads>(std::move(downloadSettings));
    world.provide<Downloads>(*downloads_);
    world.addSystem(*downloads_);

    physics_ = std::make_unique<PhysicsWorld>(world);
    navigation_ = std::make_unique<Navigation>(world);
    // The build bakes the meshes of the scenes with a NavSurface there.
    if (!options.assetsFolder.empty()) {
        navigation_->useBakedMeshes(bakedNavMeshFolder(options.assetsFolder));
    }
    tweens_ = std::make_unique<Tweens>(world.log());
    world.provide<Tweens>(*tweens_);
    world.addSystem(*tweens_);
    particles_ = std::make_unique<ParticleSystem>(world);
    assets_ = std::make_unique<AssetLibrary>(options.assetsFolder, world.log());
    assets_->provideTo(world);
    animation_ = std::make_unique<AnimationSystem>(world, options.assetsFolder);
    audio_ = std::make_unique<AudioDevice>(
        world.log(), options.assetsFolder,
        options.headless ? AudioOutput::Silent : AudioOutput::Default);
    if (!options.headless && audio_->output() != AudioOutput::Default) {
        world.log().warning("there is no sound output; the game plays silently");
    }
    world.provide<AudioDevice>(*audio_);
    world.addSystem(*audio_);
    world.setDrawsFrames(false);  // until a window opens
    if (!options.headless) openWindow(options);
    // Nothing will ever draw this world's pictures: their sizes are all it reads of them.
    if (!renderer_) assets_->setPictureRead(PictureRead::HeaderOnly);
}

// The reports are delivered first of all; the local network then completes what is due, so its
// reports wait for the next frame as well.
void Platform::openAds(const PlatformOptions& options) {
    adReports_ = std::make_unique<AdReportDelivery>(world_);
    world_.addSystem(*adReports_);
    const bool local = options.ads ? *options.ads != AdNetworkChoice::None : !options.headless;
    if (local) {
        HouseAdSettings settings = world_.build().houseAds;
        if (options.ads) settings = LocalAdNetwork::forced(std::move(settings), *options.ads);
        auto network = std::make_unique<LocalAdNetwork>(world_, std::move(settings));
        adsSystem_ = network.get();
        world_.addSystem(*network);
        ads_ = std::move(network);
    } else {
        ads_ = std::make_unique<NoAdNetwork>();
    }
    world_.provide<AdNetwork>(*ads_);
}

void Platform::closeAds() {
    world_.withdraw<AdNetwork>(*ads_);
    if (adsSystem_) world_.removeSystem(*adsSystem_);
    world_.removeSystem(*adReports_);
}

// A headless run never starts a browser: tests, the race command and --headless record links.
void Platform::openLinks(const PlatformOptions& options) {
    if (options.headless) {
        auto recorder = std::make_unique<RecordedLinkOpener>(world_.log());
        recordedLinks_ = recorder.get();
        links_ = std::move(recorder);
    } else {
#ifdef __EMSCRIPTEN__
        links_ = std::make_unique<BrowserLinkOpener>(world_.log(), world_.build().storeWebHost);
#else
        auto desktop =
            std::make_unique<DesktopLinkOpener>(world_.log(), world_.build().storeWebHost);
        linksSystem_ = desktop.get();
        world_.addSystem(*desktop);
        links_ = std::move(desktop);
#endif
    }
    world_.provide<LinkOpener>(*links_);
}

void Platform::closeLinks() {
    world_.withdraw<LinkOpener>(*links_);
    if (linksSystem_) world_.removeSystem(*linksSystem_);
    links_.reset();
}

// The renderer joins last, so it draws what every other system left for this frame.
void Platform::openWindow(const PlatformOptions& options) {
    std::string error;
    WindowOptions window = options.window;
    if (!window.icon) window.icon = assets_->image(kWindowIconAsset);
    window_ = Window::open(window, error);
    if (window_) renderer_ = Renderer::create(world_, *window_, error);
    if (!renderer_) {
        windowProblem_ = error;
        window_.reset();
        return;
    }
    uiDrawing_ = std::make_unique<UiDrawing>(
        world_, [assets = assets_.get()](const std::string& path) { return assets->image(path); },
        options.assetsFolder / "fonts" / "DejaVuSans.ttf");
    world_.provide<UiDrawing>(*uiDrawing_);
    world_.provide<PointerFeed>(window_->touches());
    world_.provide<Window>(*window_);
    world_.addSystem(*renderer_);
#ifdef __EMSCRIPTEN__
    // After the renderer: the questions are answered against the frame just drawn.
    pageQuestions_ = std::make_unique<PageQuestions>(world_, *ui_, *input_);
    world_.addSystem(*pageQuestions_);
#endif
    world_.setDrawsFrames(true);
    assets_->setPictureUploader(renderer_.get());
}

void Platform::closeWindow() {
    if (!renderer_) return;
    assets_->setPictureUploader(nullptr);
    if (pageQuestions_) world_.removeSystem(*pageQuestions_);
    pageQuestions_.reset();
    world_.removeSystem(*renderer_);
    world_.withdraw(*uiDrawing_);
    world_.withdraw<PointerFeed>(window_->touches());
    world_.withdraw<Window>(*window_);
    world_.provide<PointerFeed>(*input_);
    world_.setDrawsFrames(false);
    renderer_.reset();
    uiDrawing_.reset();
    window_.reset();
}

Platform::~Platform() {
    // The race under way, if any, is kept before anything goes.
    if (recorder_) recorder_->finish();
    // Before the window, whose end is the end of all of SDL.
    if (gamepads_) {
        world_.removeSystem(*gamepads_);
        gamepads_.reset();
    }
    // In reverse; the modules that joined by themselves also leave by themselves.
    closeWindow();
    world_.removeSystem(*audio_);
    world_.withdraw(*audio_);
    animation_.reset();
    world_.withdraw<ModelExpander>(*assets_);
    world_.withdraw(*assets_);
    particles_.reset();
    world_.removeSystem(*tweens_);
    world_.withdraw(*tweens_);
    navigation_.reset();
    physics_.reset();
    world_.removeSystem(*downloads_);
    world_.withdraw(*downloads_);
    downloads_.reset();
    world_.withdraw<RatePrompt>(*ratePrompt_);
    closeLinks();
    world_.removeSystem(*ui_);
    world_.withdraw(*ui_);
    if (jumpKey_) world_.removeSystem(*jumpKey_);
    if (recorder_) {
        world_.removeSystem(*recorder_);
        world_.withdraw(*recorder_);
    }
    if (feeder_) world_.removeSystem(*feeder_);
    world_.removeSystem(*input_);
    if (scriptPlayer_) world_.removeSystem(*scriptPlayer_);
    world_.withdraw<PointerFeed>(*input_);
    world_.withdraw(*input_);
    world_.withdraw(*store_);
    closeAds();
}

}  // namespace engine
