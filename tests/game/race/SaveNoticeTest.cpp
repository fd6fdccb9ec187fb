// A store that cannot save is told to the player once, in one line on the first screen of the
// run, while the race goes on with the stored progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Session.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Label.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SaveNoticeTest : public testing::Test {
protected:
    // A store with some gold, written by the game, then marked as a newer game's: read-only.
    void writeStore(bool newerFormat) {
        engine::store_test::writeStore(file_, {{"GoldCurrent", 777}});
        if (newerFormat) engine::store_test::runSql(file_, "PRAGMA user_version = 9");
    }

    engine::World& start() {
        engine::SessionOptions options;
        options.programFolder = HR_PROGRAM_FOLDER;
        options.registerComponents = game::registerGameComponents;
        options.logLevel = engine::LogLevel::Warning;
        options.dataDir = folder_.path();
        std::string error;
        session_ = engine::Session::open(options, error);
        EXPECT_NE(session_, nullptr) << error;
        EXPECT_TRUE(session_->world().loadSceneNow(0));
        return session_->world();
    }

    // The notice as the race screen shows it after its first frame; empty when hidden.
    std::string raceScreenNotice(engine::World& world) {
        EXPECT_TRUE(world.loadSceneNow("game"));
        world.runFrame(kFrame);
        const engine::SceneObject* panel = world.findObject("Canvas/SaveNotice/Panel");
        const engine::SceneObject* text = world.findObject("Canvas/SaveNotice/Panel/Text");
        if (!panel || !text || !panel->activeInHierarchy()) return {};
        return text->find<engine::Label>()->text;
    }

    testing_support::TempFolder folder_{"hr-notice"};
    const std::filesystem::path file_ = folder_.path() / engine::kSettingsFileName;
    std::unique_ptr<engine::Session> session_;
};

TEST_F(SaveNoticeTest, AStoreThatCannotSaveIsToldOnceAndItsProgressShown) {
    writeStore(true);
    const std::string before = engine::store_test::readFile(file_);
    engine::World& world = start();
    EXPECT_EQ(game::PlayerData::instance.get()->gold, 777);

    const std::string notice = raceScreenNotice(world);
    EXPECT_EQ(notice, "Progress cannot be saved: it was saved by a newer version of the game");
    EXPECT_EQ(raceScreenNotice(world), "") << "shown again in the same run";

    world.quit();  // saves, or would
    session_.reset();
    EXPECT_TRUE(engine::store_test::readFile(file_) == before) << "a newer game's file was written";
}

TEST_F(SaveNoticeTest, AStoreThatCanSaveShowsNoNotice) {
    writeStore(false);
    engine::World& world = start();
    EXPECT_EQ(raceScreenNotice(world), "");
}

}  // namespace
