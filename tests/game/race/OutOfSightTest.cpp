// A game that goes out of sight (a hidden page, which a phone's browser may end without another
// word) saves the player's progress to the disk at once, and runs on when it comes back.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/GameRun.h"
#include "engine/core/BuildSettings.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// The test plays a headless game on a temporary data folder and reads the settings database there
// through a connection of its own. What it compares is therefore the stored value, not the one the
// running game holds in memory.
class OutOfSightTest : public testing::Test {
protected:
    std::unique_ptr<engine::GameRun> start() {
        engine::GameStart start;
        start.info.name = "horse-racing";
        start.info.registerComponents = game::registerGameComponents;
        start.options.headless = true;
        start.options.dataDir = folder_.path();
        start.session.programFolder = HR_PROGRAM_FOLDER;
        start.session.registerComponents = game::registerGameComponents;
        start.session.logLevel = engine::LogLevel::Warning;
        start.session.dataDir = folder_.path();
        start.started = engine::SceneShownLog::Clock::now();
        // Starts at -1 so that the check for 0 below passes only if the start itself set the code.
        int exitCode = -1;
        std::unique_ptr<engine::GameRun> run = engine::GameRun::start(start, exitCode);
        EXPECT_NE(run, nullptr);
        EXPECT_EQ(exitCode, 0);
        return run;
    }

    int64_t storedGold() {
        engine::store_test::RawDatabase db(file_);
        return db.queryInteger("SELECT value FROM settings WHERE key = 'GoldCurrent'");
    }

    testing_support::TempFolder folder_{"hr-out-of-sight"};
    // Built from folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::filesystem::path file_ = folder_.path() / engine::kSettingsFileName;
};

TEST_F(OutOfSightTest, SavesTheProgressToTheDiskAndRunsOn) {
    // The stored 100 differs from the 345 set below, so reading 345 back proves a write made after
    // that change.
    engine::store_test::writeStore(file_, {{"GoldCurrent", 100}});
    const std::unique_ptr<engine::GameRun> run = start();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->headlessFrame());
    game::PlayerData::instance.get()->gold = 345;

    run->wentOutOfSight();
    // Read before finish(), so a save made while closing cannot account for the value.
    EXPECT_EQ(storedGold(), 345) << "the progress waits in memory, which a closed page loses";

    EXPECT_TRUE(run->headlessFrame()) << "the game did not run on";
    EXPECT_EQ(run->finish(), 0);
}

}  // namespace
