// The main menu's RECORDS screen in the real menu scene: the season as the progress counts it,
// the best training time of each owned horse (and only those), and HOME back to the main menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "tests/game/race/RaceScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kNone = "\u2014";

class RecordsScreen : public testing_support::RaceScene {
protected:
    engine::SettingsStore& store() { return *world->service<engine::SettingsStore>(); }
    void openRecords() {
        ASSERT_TRUE(world->loadSceneNow("menu"));
        world->runFrame(kFrame);
        world->findObject("Menu/MainMenu/Records")->find<engine::Button>()->click();
        world->runFrame(kFrame);
        ASSERT_TRUE(world->findObject("Menu/RecordsMenu")->activeInHierarchy());
        ASSERT_FALSE(world->findObject("Menu/MainMenu")->activeInHierarchy());
    }
    std::string text(const std::string& name) const {
        return world->findObject("Menu/RecordsMenu/Card/" + name)->find<engine::Label>()->text;
    }
    bool shown(const std::string& name) const {
        return world->findObject("Menu/RecordsMenu/Card/" + name)->activeInHierarchy();
    }
};

TEST_F(RecordsScreen, ShowsTheSeasonAndTheBestTrainingTimeOfEachOwnedHorse) {
    data->records = {12, 3, 4, 2, 1250, 210};
    data->Horses[3].bought = true;
    data->trainBestTimes.offer(3, 16120);
    data->trainBestTimes.offer(5, 9900);  // not owned: not shown
    openRecords();

    EXPECT_EQ(text("RacesRun"), "12");
    EXPECT_EQ(text("TrainingRides"), "3");
    EXPECT_EQ(text("Wins"), "4");
    EXPECT_EQ(text("BestPlace"), "2nd");
    EXPECT_EQ(text("RaceGold"), "1250");
    EXPECT_EQ(text("VideoGold"), "210");
    EXPECT_EQ(text("Horse0"), "NOIR");
    EXPECT_EQ(text("Time0"), kNone);  // never timed
    EXPECT_EQ(text("Horse1"), "DOMINO");
    EXPECT_EQ(text("Time1"), "2:41.20");
    for (int row = 2; row < 8; ++row) {
        EXPECT_FALSE(shown("Horse" + std::to_string(row))) << row;
        EXPECT_FALSE(shown("Time" + std::to_string(row))) << row;
    }

    // Shown again, the screen reads what has changed since.
    world->findObject("Menu/RecordsMenu/Home")->find<engine::Button>()->click();
    world->runFrame(kFrame);
    EXPECT_TRUE(world->findObject("Menu/MainMenu")->activeInHierarchy());
    data->records = {};
    data->Horses[3].bought = false;
    world->findObject("Menu/MainMenu/Records")->find<engine::Button>()->click();
    world->runFrame(kFrame);
    EXPECT_EQ(text("RacesRun"), "0");
    EXPECT_EQ(text("BestPlace"), kNone);
    EXPECT_FALSE(shown("Horse1"));
}

}  // namespace
