// The cross-promotion banner in a scene, its list and pictures downloaded as shipped files (and
// once from a loopback server): the once-per-run limit across two scenes, the delays in game
// time, dropping this game from the list, the random pick, the tap, and a broken picture.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Downloads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "game/GameComponents.h"
#include "game/promo/CrossPromoBanner.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/FramesUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::LogLevel;
using game::CrossGame;
using game::CrossPromoBanner;

// Twenty frames make one second of game time, so a delay of 2.5 s takes 50 frames.
constexpr float kFrame = 0.05f;
const std::filesystem::path kShippedAssets = HR_ASSET_DIR;

std::string fileBytes(const std::filesystem::path& file) {
    // Binary mode keeps the picture's bytes unchanged on any platform. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scene of one banner, "Promo", with `fields` (JSON members) on its component; its canvas starts
// disabled and its picture, "Promo/Banner", is the button bound to BtnBanner.
std::string bannerScene(const std::string& fields) {
    // The fields are pasted in right after a comma, so they need at least one JSON member and no
    // comma at the end.
    return R"({"objects": [{"name": "Promo", "components": [
        {"type": "Canvas", "enabled": false},
        {"type": "CrossPromoBanner", "fields": {"uiBannerImg": "Promo/Banner", )" +
           fields + R"(}}], "children": [{"name": "Banner", "components": [{"type": "Picture"},
        {"type": "Button", "fields": {"onClick": [{"target": "Promo",
         "component": "CrossPromoBanner", "action": "BtnBanner"}]}}]}]}]})";
}

// A test writes a scene and perhaps a new list, calls start, and plays frames until the banner
// shows or has had time to. One start and stop pair is one run of the application, and tests that
// go through several cases stop between them.
class Banner : public testing::Test {
protected:
    Banner() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        engine::BuildSettings& build = scenes.settings();
        build.packageId = "com.tessaly.horseracing";
        // While this path is set the list comes from the assets folder; the server tests clear it
        // so that the list address is used.
        build.crossPromoShippedList = "promo/games.txt";
        // Comes before the first writeAsset, because an output stream does not create missing
        // folders.
        std::filesystem::create_directories(assets / "promo");
        const std::string picture = fileBytes(kShippedAssets / "promo" / "horsefarm.png");
        for (const char* name : {"a.png", "b.png", "c.png"}) writeAsset(name, picture);
        // Begins with the PNG signature and goes on with plain text, so it looks like a picture at
        // first and fails when it is decoded.
        writeAsset("broken.png", "\x89PNG\r\n\x1a\n not a picture at all");
        list("a.png;com.tessaly.horsefarm\r\n");
    }
    // Members are destroyed in reverse order, which would take the link opener away before the
    // world that refers to it. Stopping here ends the world first, also when a failed assertion
    // has left a test early.
    ~Banner() override { stop(); }

    void writeAsset(const std::string& name, const std::string& bytes) {
        std::ofstream(assets / "promo" / name, std::ios::binary) << bytes;
    }
    void list(const std::string& text) { writeAsset("games.txt", text); }

    // The world over `assetsFolder`, showing the scene "menu".
    void start(const std::filesystem::path& assetsFolder = {}) {
        engine::DownloadSettings bounds;
        bounds.assetsFolder = assetsFolder.empty() ? assets.path() : assetsFolder;
        // Replaces the downloads of an earlier run, which that run's world refers to, so stop has
        // to come between two starts.
        downloads = std::make_unique<engine::Downloads>(bounds);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        // Attached before the scene loads, so that lines written during the load are counted as
        // well.
        capture = std::make_unique<engine::LogCapture>(world->log());
        links = std::make_unique<engine::RecordedLinkOpener>(world->log());
        // The type is spelled out so that the opener is found under the interface. This one keeps
        // the addresses, which the tests read back through opened().
        world->provide<engine::LinkOpener>(*links);
        world->provide<engine::Downloads>(*downloads);
        world->addSystem(*downloads);
        ASSERT_TRUE(world->loadSceneNow("menu"));
    }

    // Ends the run: the next start is a new run of the application.
    void stop() {
        // Makes a second call harmless: the destructor calls this again after a test that has
        // already stopped.
        if (!world) return;
        world->quit();
        // The capture is attached to the world's log, so it is released before the world is.
        capture.reset();
        world.reset();
    }

    // Looked up anew on each call, since loading another scene replaces the object. It needs a
    // scene that has "Promo" in it.
    CrossPromoBanner& banner() const {
        return *world->findObject("Promo")->find<CrossPromoBanner>();
    }
    bool shown() const { return world->findObject("Promo")->find<engine::Canvas>()->enabled(); }

    // Frames over `seconds` of game time, each leaving the downloads time to finish: a banner
    // whose wait is over by then has shown.
    void play(float seconds) {
        // The small margin absorbs rounding in the sum of steps, so that 1.0 s gives 20 frames and
        // not 21.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world->runFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Frames until `done`, for at most 20 s of the real clock.
    bool playUntil(const std::function<bool()>& done) {
        return testing_support::runFramesUntil(*world, kFrame, done);
    }
    // For a banner that is expected. Where none is expected, tests play a fixed time instead, as
    // this would wait out its whole limit.
    bool showsSoon() {
        return playUntil([this] { return shown(); });
    }
    size_t linesAt(LogLevel level) const {
        size_t count = 0;
        for (const auto& line : capture->lines()) count += line.level == level;
        return count;
    }

    testing_support::TestScenes scenes;
    testing_support::TempFolder assets;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Downloads> downloads;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::RecordedLinkOpener> links;
};

TEST_F(Banner, TheShippedListShowsItsGameAndATapOpensItsStorePage) {
    scenes.write("menu", bannerScene(R"("showOnStart": true)"));
    // Uses the game's own assets in place of the small folder built above, so the real list and
    // picture are what is checked.
    start(kShippedAssets);
    ASSERT_TRUE(showsSoon());
    EXPECT_EQ(banner().bannerAppURL, "market://details?id=com.tessaly.horsefarm");
    const auto& picture = world->findObject("Promo/Banner")->find<engine::Picture>()->image;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 620);
    EXPECT_EQ(picture->channels, 3);

    world->findObject("Promo/Banner")->find<engine::Button>()->click();
    // The tap hides the banner and opens the page, both within the click and without another
    // frame.
    EXPECT_FALSE(shown());
    EXPECT_EQ(links->opened(),
              (std::vector<std::string>{"market://details?id=com.tessaly.horsefarm"}));
    const auto& lines = capture->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == LogLevel::Info &&
               line.text == "OPEN market://details?id=com.tessaly.horsefarm";
    }));
    // Hidden, it takes no tap.
    world->findObject("Promo/Banner")->find<engine::Button>()->click();
    EXPECT_EQ(links->opened().size(), 1u);
}

TEST_F(Banner, WaitsItsDelayInGameTime) {
    struct Case {
        const char* delay;
        float waits;
    };
    // Zero and negative delays both become the short wait of 0.15 s; 2.5 is taken as it stands.
    for (const Case c : {Case{"0", 0.15f}, Case{"-3", 0.15f}, Case{"2.5", 2.5f}}) {
        SCOPED_TRACE(c.delay);
        scenes.write("menu",
                     bannerScene(std::string(R"("showOnStart": true, "delay": )") + c.delay));
        start();
        world->clock().setTimeScale(0.0f);
        // Twenty frames with time stopped: enough for the downloads to finish, so that the delay
        // alone holds the banner back.
        play(1.0f);
        EXPECT_FALSE(shown()) << "while the game stands still";
        world->clock().setTimeScale(1.0f);
        // Stops two frames before the end of the wait: one frame for 0.15 s, 48 frames for 2.5 s.
        play(c.waits - 2 * kFrame);
        EXPECT_FALSE(shown());
        EXPECT_TRUE(showsSoon());
        stop();
    }
}

TEST_F(Banner, ShownLaterItWaitsTheShortDelay) {
    scenes.write("menu", bannerScene(R"("delay": 2.5)"));
    start();
    play(3.0f);
    EXPECT_FALSE(shown());
    // Without showOnStart the scene's 2.5 is replaced by a negative value during the start. Show
    // therefore waits the short 0.15 s, and the two frames played next are not enough.
    EXPECT_FLOAT_EQ(banner().delay, -1.0f);
    banner().Show();
    play(0.1f);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(showsSoon());
}

// The second row is the surprising one: a limited banner uses up the run's single chance by being
// in a scene, even though it was not shown. The third row shows that a banner without onceShow
// ignores the limit.
TEST_F(Banner, OnceShowLimitsTheRunToTheFirstBanner) {
    struct Case {
        const char* name;
        const char* first;
        bool firstShown;
        const char* second;
        bool secondShown;
    };
    const Case cases[] = {
        {"BothOnce", R"("showOnStart": true, "onceShow": true)", true,
         R"("showOnStart": true, "onceShow": true)", false},
        {"FirstOnceButNotShown", R"("onceShow": true)", false,
         R"("showOnStart": true, "onceShow": true)", false},
        {"SecondNotLimited", R"("showOnStart": true, "onceShow": true)", true,
         R"("showOnStart": true)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes.write("menu", bannerScene(c.first));
        scenes.write("other", bannerScene(c.second));
        start();
        play(1.0f);
        // An expected banner may wait for its downloads in real time. One that must stay hidden is
        // checked once after the second already played.
        EXPECT_EQ(c.firstShown ? showsSoon() : shown(), c.firstShown);
        // Changes the scene inside the same world, which keeps it the same run; the stop at the
        // end of the case begins a new one.
        ASSERT_TRUE(world->loadSceneNow("other"));
        play(1.0f);
        EXPECT_EQ(c.secondShown ? showsSoon() : shown(), c.secondShown);
        stop();
    }
}

TEST_F(Banner, RemoveThisDropsOnlyTheFirstEntryOfThisGame) {
    // Capitals in the identifier are compared lower-cased; capitals in the list never match.
    scenes.settings().packageId = "com.Tessaly.HorseRacing";
    list(
        "a.png;com.tessaly.horseracing\nb.png;com.tessaly.horseracing\nc.png;"
        "COM.TESSALY.HORSERACING\n");
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        scenes.write("menu", bannerScene(std::string(R"("showOnStart": true, "removeThisApp": )") +
                                         (remove ? "true" : "false")));
        start();
        // Seeded like the world's generator but not advanced, so it predicts the pick as long as
        // nothing else draws from the world's generator first. An extra draw during the start
        // would put the two out of step.
        engine::Random twin(world->random().seed());
        ASSERT_TRUE(showsSoon());
        std::vector<std::string> left;
        for (const CrossGame& game : banner().tempBase) left.push_back(game.img);
        // With removal on, "a.png" goes as the first match. "b.png" stays although it has the same
        // identifier, and "c.png" stays because its capitals do not match.
        EXPECT_EQ(left, remove ? (std::vector<std::string>{"b.png", "c.png"})
                               : (std::vector<std::string>{"a.png", "b.png", "c.png"}));
        // The pick is the shared generator's next draw.
        const auto pick = static_cast<size_t>(twin.range(0, static_cast<int32_t>(left.size())));
        // The draw is used directly as an index, so its upper end is exclusive: two entries left
        // give 0 or 1.
        EXPECT_EQ(banner().bannerAppURL, banner().tempBase[pick].GetUrl());
        stop();
    }
}

// Only a package identifier (letters, digits, '_' and '.') goes into a store link; any other
// entry is dropped with a debug line that shows its characters escaped.
TEST_F(Banner, EntriesWhosePackageIsNoIdentifierAreDroppedWithADebugLine) {
    // Six lines, of which five are dropped: characters such as & and #, a space, an empty
    // identifier, an escape character and slashes. The remaining one also shows that digits and
    // underscores are accepted and that a third field is kept.
    list(
        "a.png;com.a&id=evil#frag|x>y<z\n"
        "a.png;com.has space\n"
        "a.png;\n"
        "a.png;com.\x1b[31mred\n"
        "b.png;com.tessaly.horse_farm2;9\n"
        "a.png;com.a/../b\n");
    scenes.write("menu", bannerScene(R"("showOnStart": true)"));
    start();
    ASSERT_TRUE(showsSoon());
    ASSERT_EQ(banner().tempBase,
              (std::vector<CrossGame>{{"b.png", "com.tessaly.horse_farm2", "9"}}));
    EXPECT_EQ(banner().bannerAppURL, "market://details?id=com.tessaly.horse_farm2");
    size_t dropped = 0;
    for (const auto& line : capture->lines()) {
        if (line.level != LogLevel::Debug || line.text.find("dropped") == std::string::npos)
            continue;
        ++dropped;
        // The raw escape character must not reach the log; the line shows it as a backslash
        // followed by x1b.
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
    }
    EXPECT_EQ(dropped, 5u);
    EXPECT_TRUE(capture->contains(LogLevel::Debug, "com.\\x1b[31mred"));
    EXPECT_EQ(linesAt(LogLevel::Warning) + linesAt(LogLevel::Error), 0u);
}

TEST_F(Banner, AListWithNothingToShowShowsNothingAndSaysNothing) {
    // Covers an empty list, a list whose only game is this one, and a line without a package. The
    // last text pairs a good entry with such a line and still shows nothing, so one line without
    // its separator spoils the whole list, unlike a bad identifier, which costs just its own
    // entry.
    for (const char* text : {"", "a.png;com.tessaly.horseracing\n", "a.png\n",
                             "a.png;com.tessaly.horsefarm\nb.png\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        list(text);
        scenes.write("menu", bannerScene(R"("showOnStart": true, "removeThisApp": true)"));
        start();
        // Well past the short wait of 0.15 s, so a banner with something to show would have
        // appeared.
        play(1.0f);
        EXPECT_FALSE(shown());
        EXPECT_EQ(linesAt(LogLevel::Warning) + linesAt(LogLevel::Error), 0u);
        stop();
    }
}

TEST_F(Banner, ABrokenOrMissingPictureShowsNoBannerWithOneWarning) {
    // Three ways to fail: bytes that are no picture, a file that is not there, and a path that
    // leads out of the folder.
    for (const char* picture : {"broken.png", "missing.png", "../escape.png"}) {
        SCOPED_TRACE(picture);
        list(std::string(picture) + ";com.tessaly.horsefarm\n");
        scenes.write("menu", bannerScene(R"("showOnStart": true)"));
        start();
        // The failure arrives in real time, so the frames run until its warning is there. The half
        // second played afterwards would bring out a second warning or a late banner.
        ASSERT_TRUE(playUntil([this] { return linesAt(LogLevel::Warning) > 0; }));
        play(0.5f);
        EXPECT_FALSE(shown());
        // The address is not filled in for a picture that failed, so there is no link without a
        // visible banner.
        EXPECT_EQ(banner().bannerAppURL, "");
        EXPECT_EQ(world->findObject("Promo/Banner")->find<engine::Picture>()->image, nullptr);
        EXPECT_EQ(linesAt(LogLevel::Warning), 1u);
        stop();
    }
}

// A list server that is down, or answers with an error, is asked once: nothing is shown, nothing
// is said, and the banner never asks again.
TEST_F(Banner, AnUnreachableListServerIsAskedOnceAndShowsNothing) {
    // Keeps requests to the loopback address from going through a proxy set in the environment.
    // The last argument replaces a value that is already there.
    setenv("no_proxy", "127.0.0.1", 1);
    using testing_support::Answer;
    for (const Answer& answer : {Answer{.hangUp = true}, Answer{.status = 503, .body = "down"}}) {
        SCOPED_TRACE(answer.hangUp ? "hangs up" : "HTTP 503");
        testing_support::LoopbackServer server({{"/tessaly/android/games.txt", answer}});
        scenes.settings().crossPromoShippedList.clear();
        // {0} and {1} are filled in by the game before it asks. The server answers on the finished
        // path, so a wrong replacement would miss the prepared answer.
        scenes.settings().crossPromoListUrl = server.address("/{0}/{1}/games.txt");
        scenes.write("menu", bannerScene(R"("showOnStart": true)"));
        start();
        // Waits for the first request before playing on, so the count of 1 below means asked once
        // and not asked too late.
        ASSERT_TRUE(playUntil([&server] { return server.requests() > 0; }));
        play(10.0f);  // far longer than any retry would wait
        EXPECT_FALSE(shown());
        EXPECT_EQ(server.requests(), 1u);
        EXPECT_EQ(linesAt(LogLevel::Warning) + linesAt(LogLevel::Error), 0u);
        // Ends the world while the server of this round still exists, and gives the next answer a
        // new run.
        stop();
    }
}

TEST_F(Banner, TheServerListAddressNamesTheCompanyAndThePlatform) {
    setenv("no_proxy", "127.0.0.1", 1);
    // Started before the list server because its address is written into the list. The entry holds
    // a full address, so the picture comes over the network as well, from a different server than
    // the list.
    testing_support::LoopbackServer pictures(
        {{"/farm.png", {200, fileBytes(assets / "promo" / "a.png")}}});
    testing_support::LoopbackServer server(
        {{"/tessaly/android/games.txt",
          {200, pictures.address("/farm.png") + ";com.tessaly.horsefarm;9\r\n"}}});
    scenes.settings().crossPromoShippedList.clear();
    scenes.settings().crossPromoListUrl = server.address("/{0}/{1}/games.txt");
    scenes.write("menu", bannerScene(R"("showOnStart": true)"));
    start();
    ASSERT_TRUE(showsSoon());
    // The list line's third field, 9, does not appear in the store link.
    EXPECT_EQ(banner().bannerAppURL, "market://details?id=com.tessaly.horsefarm");
}

}  // namespace
