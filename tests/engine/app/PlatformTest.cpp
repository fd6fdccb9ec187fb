// The whole platform under one world: a long frame after a pause runs no more than the capped
// physics steps and leaves every horse on the track with a finite pose and velocity; the world
// always has an ad network, whose reports wait for the frame after the one that caused them; a
// headless world's pictures are read for their size alone, a drawing world's whole; the store's
// writes are announced, for a page to copy its file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/ads/AdNetwork.h"
#include "engine/app/Platform.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/net/Downloads.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/nav/RaceTrack.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScenes.h"

namespace {

using nav_testing::RaceTrack;

bool finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(Platform, ALongFrameRunsTheCappedStepsAndKeepsEveryHorseOnTheTrack) {
    engine::ComponentRegistry registry;
    engine::Platform::registerComponents(registry);
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    engine::Platform platform(world, engine::PlatformOptions{});
    const RaceTrack track;
    auto& ground = world.createObject("Track");
    ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
    ground.add<engine::NavSurface>();
    ground.add<engine::MeshCollider>();

    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        auto& horse = world.createObject("horse" + std::to_string(i));
        horse.transform().setPosition(track.at(10.0f, -8.0f + 2.2f * static_cast<float>(i)));
        auto& body = horse.add<engine::RigidBody>();
        body.setMass(200.0f);
        body.setKinematic(true);
        body.setUseGravity(false);
        auto& trigger = horse.add<engine::BoxCollider>();
        trigger.setTrigger(true);
        trigger.setCenter({0.0f, 1.0f, 0.0f});
        auto& agent = horse.add<engine::NavAgent>();
        agent.radius = 0.9f;
        agent.speed = 15.0f;
        agents.push_back(&agent);
    }
    for (int i = 0; i < 30; ++i) {
        for (auto* agent : agents) agent->setDestination(track.centre(120.0f));
        world.runFrame(1.0f / 60.0f);
    }

    world.runFrame(1.0f);  // the first frame after a long pause
    EXPECT_EQ(world.clock().physicsStepsThisFrame(), engine::GameClock::kMaxPhysicsStepsPerFrame);
    for (auto* agent : agents) {
        const engine::Vec3 position = agent->transform().position();
        EXPECT_TRUE(finite(position));
        EXPECT_TRUE(finite(agent->velocity()));
        EXPECT_TRUE(agent->isOnMesh());
        EXPECT_TRUE(platform.navigation().isOnMesh(position, 0.5f));
    }
    world.quit();
}

// A button that initialises the ad network when clicked, and writes down the frame in which
// the network's initialised report arrives.
class AdButton : public engine::Component {
public:
    std::vector<uint64_t> heardIn;
    void Click() {
        auto* network = world().service<engine::AdNetwork>();
        network->onInitialised(*this, [this] { heardIn.push_back(world().clock().frameCount()); });
        network->initialise();
    }
    static void describe(engine::Fields<AdButton>& f) { f.action("Click", &AdButton::Click); }
};

// The interface delivers a click in the first step of the frame, after the reports were
// delivered; a report it causes must wait for the next frame.
TEST(Platform, AnAdReportCausedByAClickArrivesInTheNextFrame) {
    engine::ComponentRegistry registry;
    engine::Platform::registerComponents(registry);
    registry.add<AdButton>("AdButton");
    testing_support::TestScenes scenes;
    scenes.write("menu", R"({"objects": [
        {"name": "Game", "components": [{"type": "AdButton"}, {"type": "EventSystem"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Earn", "components": [
                {"type": "ScreenRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                 "pivot": [0, 0], "size": [200, 200]}},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Game", "component": "AdButton", "action": "Click"}]}}]}]}]})");
    engine::World world(scenes.settings(), registry);
    engine::Platform platform(world, engine::PlatformOptions{});
    ASSERT_TRUE(world.loadSceneNow("menu"));
    ASSERT_EQ(world.service<engine::AdNetwork>(), &platform.ads());
    ASSERT_EQ(world.service<engine::Downloads>(), &platform.downloads());
    auto& button = *world.findObject("Game")->find<AdButton>();

    platform.input().pointerDown(0, {100, 100});
    platform.input().pointerUp(0, {100, 100});
    world.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(button.heardIn.empty());
    const uint64_t clickedIn = world.clock().frameCount();
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(button.heardIn, std::vector<uint64_t>{clickedIn + 1});
    world.quit();
}

// Where the store's file is only a copy (a browser's page), the copy is made once the store is
// open (it may have set a damaged file aside or brought the format up to date) and after each
// save that wrote the file.
TEST(Platform, AnnouncesTheOpenedStoreAndEachSaveThatWroteItsFile) {
    engine::ComponentRegistry registry;
    engine::Platform::registerComponents(registry);
    testing_support::TestScenes scenes;
    testing_support::TempFolder folder;
    engine::World world(scenes.settings(), registry);
    engine::PlatformOptions options;
    options.storeFile = folder.path() / engine::kSettingsFileName;
    int written = 0;
    options.storeWritten = [&] { ++written; };
    engine::Platform platform(world, options);
    EXPECT_EQ(written, 1);
    platform.store().set("GoldCurrent", 70);
    ASSERT_TRUE(platform.store().flush());
    ASSERT_TRUE(platform.store().flush());
    EXPECT_EQ(written, 2);
    world.quit();
}

// A shipped model with its pictures inside, and a shipped picture as a look.
constexpr const char* kPictureScene = R"({"objects": [
    {"name": "Tree", "model": "models/tree0.glb"},
    {"name": "Coat", "components": [{"type": "MeshShape",
        "fields": {"mesh": "models/horse.glb#Body", "look": "textures/coat3.png"}}]}]})";

std::vector<std::shared_ptr<const engine::Image>> scenePictures(const engine::World& world) {
    std::vector<std::shared_ptr<const engine::Image>> pictures;
    world.forEachRoot([&pictures](engine::SceneObject& root) {
        for (auto* shape : root.findInDescendants<engine::MeshShape>()) {
            if (shape->look.picture) pictures.push_back(shape->look.picture);
        }
    });
    return pictures;
}

class ScenePictures : public testing::Test {
protected:
    ScenePictures() {
        engine::Platform::registerComponents(registry);
        world.log().setSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Error) errors.emplace_back(line);
        });
    }

    // Loads the scene; false (after a failure) when it has no pictures.
    bool loadPictures() {
        EXPECT_TRUE(world.loadSceneNow("pictures"));
        pictures = scenePictures(world);
        EXPECT_GE(pictures.size(), 2u);
        return pictures.size() >= 2;
    }

    engine::PlatformOptions options(bool headless) const {
        engine::PlatformOptions chosen;
        chosen.headless = headless;
        chosen.assetsFolder = HR_ASSETS_DIR;
        chosen.window.width = 64;
        chosen.window.height = 48;
        return chosen;
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    // The world takes a copy of the build settings, which list the scene once it is written.
    engine::World world{[this] {
                            scenes.write("pictures", kPictureScene);
                            return scenes.settings();
                        }(),
                        registry};
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<const engine::Image>> pictures;
};

// The size and channels of a decode of the whole file.
engine::Image wholeDecode(const std::string& path) {
    std::ifstream in(std::string(HR_ASSETS_DIR) + "/" + path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string problem;
    const auto image = engine::decodePicture(bytes.data(), bytes.size(), path, problem);
    EXPECT_NE(image, nullptr) << path << ": " << problem;
    return image ? *image : engine::Image{};
}

TEST_F(ScenePictures, AHeadlessWorldsPicturesHaveTheirSizeButNoPixels) {
    engine::Platform platform(world, options(true));
    ASSERT_TRUE(loadPictures());
    for (const auto& picture : pictures) {
        EXPECT_GT(picture->width, 0) << picture->name;
        EXPECT_GT(picture->height, 0) << picture->name;
        EXPECT_TRUE(picture->channels == 3 || picture->channels == 4) << picture->name;
        EXPECT_TRUE(picture->pixels.empty()) << picture->name;
    }
    const engine::Image coat = wholeDecode("textures/coat3.png");
    const auto look = world.findObject("Coat")->find<engine::MeshShape>()->look.picture;
    EXPECT_EQ(look->width, coat.width);
    EXPECT_EQ(look->height, coat.height);
    EXPECT_EQ(look->channels, coat.channels);
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.quit();
}

// The renderer takes each picture's pixels as it loads: a picture without them would be drawn
// plain, with an error.
TEST_F(ScenePictures, ADrawingWorldHandsItsPicturesWholeToTheRenderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an explicit choice stays
    engine::Platform platform(world, options(false));
    if (!platform.renderer()) GTEST_SKIP() << "no window here";
    ASSERT_TRUE(loadPictures());
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto& picture : pictures) {
        EXPECT_GT(picture->width, 0) << picture->name;
        EXPECT_TRUE(picture->pixels.empty()) << picture->name << " is kept by the renderer";
    }
    world.quit();
}

}  // namespace
