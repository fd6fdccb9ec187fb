// The player's progress: the catalogue, fresh starts, the stored keys, the single instance.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "game/progress/ProgressBounds.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace store_test = engine::store_test;
using game::Horse;
using game::PlayerData;
using game::RaceType;

// Length in seconds of the steps given to runFrame. The second-copy test is the one that runs
// frames here; the others load the scene directly with loadSceneNow.
constexpr float kFrame = 1.0f / 60.0f;

// The real boot scene and build settings, with a store in a temp folder.
class Progress : public testing::Test {
protected:
    // The engine's types as well: the first scene holds the ads facade's interface.
    Progress() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
    }

    engine::BuildSettings settings(bool development) const {
        auto loaded = engine::loadBuildSettings(std::filesystem::path(HR_SCENE_DIR) / "build.json");
        EXPECT_TRUE(loaded.settings) << loaded.error;
        // Set over whatever the file says, because the flag decides the starting purse: 100000000
        // gold and 1000 tokens with it, none of either without it.
        loaded.settings->development = development;
        return *loaded.settings;
    }

    // The game over the store file, before its first scene loads.
    std::unique_ptr<engine::World> create(bool development = true) {
        store = engine::SettingsStore::open(folder / engine::kSettingsFileName, log);
        auto world = std::make_unique<engine::World>(settings(development), registry);
        // The world gets a reference and the fixture keeps ownership, so the store has to outlive
        // the world. The tests that end a run by hand reset the world first for this reason, and a
        // world held in a test's local variable is gone before the fixture's members are.
        world->provide(*store);
        return world;
    }
    // Starts the game at its first scene over the store file, as the program does.
    std::unique_ptr<engine::World> start(bool development = true) {
        auto world = create(development);
        // Loading scene 0 is what brings PlayerData into being and reads the stored keys, so
        // PlayerData::instance can be used once this returns. Tests that must hear the warnings of
        // the load call create instead and attach their capture before loading.
        EXPECT_TRUE(world->loadSceneNow(0));
        return world;
    }
    // Ends a run in the orderly way. The progress is saved during quit(), which therefore comes
    // while the store is still open; the world goes next and the store last. Leaving out the first
    // step gives the crash that RaceResultsWithoutASaveAreLostInACrash plays out.
    void quit(std::unique_ptr<engine::World>& world) {
        world->quit();
        world.reset();
        store.reset();
    }
    // What a fresh look at the file finds.
    std::unique_ptr<engine::SettingsStore> reopen() {
        // Opens a second store on the same path, even while the game holds its own. Values that
        // were set but not flushed are not seen through it. Tests also use it before a start to
        // seed keys, and then have to call flush themselves.
        return engine::SettingsStore::open(folder / engine::kSettingsFileName, log);
    }

    engine::ComponentRegistry registry;
    testing_support::TempFolder folder{"hr-progress"};
    engine::Log log;
    // Declared last so that it is destroyed first: the store is gone before the log it was opened
    // with and before the folder that holds its file.
    std::unique_ptr<engine::SettingsStore> store;
};

// The keys a full save writes: 2 for gold and tokens, 8 horses times 3, then 3 and 6 more, 35 in
// all. The damaged-store test compares this size with the row count inside the file, so a key
// added to the game has to be added here too.
const std::vector<std::string> kAllKeys = [] {
    std::vector<std::string> keys{"GoldCurrent", "UpperTokenCount"};
    for (int i = 0; i < 8; ++i) {
        for (const char* what : {"bought", "stamina", "speed"}) {
            // The horse's position in the list is part of its key: position 5 gives horse5bought,
            // horse5stamina and horse5speed.
            keys.push_back("horse" + std::to_string(i) + what);
        }
    }
    keys.insert(keys.end(), {"raceType", "countWins", "tutorialShow"});
    keys.insert(keys.end(), {"recordRacesRun", "recordTrainingRides", "recordWins",
                             "recordBestPlace", "recordRaceGold", "recordVideoGold"});
    return keys;
}();

TEST_F(Progress, TheCatalogueHoldsTheEightHorsesInOrder) {
    const auto catalogue = PlayerData::builtInCatalogue();
    ASSERT_EQ(catalogue.size(), 8u);
    const char* names[] = {"NOIR",      "BRANDY", "ONYX",     "DOMINO",
                           "CLEVELAND", "ADOBE",  "CINNAMON", "KIT KAT"};
    const float stamina[] = {45, 55, 50, 65, 60, 70, 75, 75};
    const float speed[] = {15, 15, 17, 17, 18, 19, 20, 25};
    const int price[] = {0, 300, 1700, 5200, 12600, 18000, 27000, 36000};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The position serves as the type and as the number in the stored keys. Reordering the
        // catalogue would hand a player's stored horse3 values to a different horse.
        EXPECT_EQ(static_cast<size_t>(catalogue[i].type), i);
        EXPECT_EQ(catalogue[i].name, names[i]);
        // Exact comparison of floats works here because the stamina and speed values are whole
        // numbers, which a float holds without rounding.
        EXPECT_EQ(catalogue[i].staminaDefault, stamina[i]);
        EXPECT_EQ(catalogue[i].speedDefault, speed[i]);
        EXPECT_EQ(catalogue[i].price, price[i]);
        EXPECT_EQ(catalogue[i].bought, i == 0);
        EXPECT_EQ(catalogue[i].staminaUpgrade, 0);
        EXPECT_EQ(catalogue[i].speedUpgrade, 0);
    }
    // The boot scene's designer list is the same catalogue.
    auto world = start();
    // The game works on the scene's list, not on the built-in one, so the two have to agree. Name,
    // price and default speed are compared.
    const auto& designed = PlayerData::instance->Horses;
    ASSERT_EQ(designed.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(designed[i].name, catalogue[i].name);
        EXPECT_EQ(designed[i].price, catalogue[i].price);
        EXPECT_EQ(designed[i].speedDefault, catalogue[i].speedDefault);
    }
}

TEST_F(Progress, EffectiveValuesAddTheUpgradeStepsInSinglePrecision) {
    Horse kitKat = PlayerData::builtInCatalogue()[7];
    kitKat.staminaUpgrade = 4;
    kitKat.speedUpgrade = 10;
    auto world = start();
    const PlayerData& data = *PlayerData::instance;
    // 75 plus 4 steps comes to 81, which a step of 1.5 gives. That value is exact in a float, so
    // no tolerance is needed.
    EXPECT_EQ(game::effectiveStamina(kitKat, data.GetHorseStaminaUpgradeModificator()), 81.0f);
    // The expected value is the same float expression instead of a plain 27, because 0.2 has no
    // exact float form and the equality should hold for the rounding that single precision gives.
    // The next check bounds the distance from 27.
    EXPECT_EQ(game::effectiveSpeed(kitKat, data.GetHorseSpeedUpgradeModificator()),
              25.0f + 0.2f * 10.0f);
    EXPECT_NEAR(game::effectiveSpeed(kitKat, 0.2f), 27.0f, 1e-5f);
}

struct FreshStart {
    bool development;
    int32_t gold;
    int32_t tokens;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FreshStart& c, std::ostream* out) {
    *out << (c.development ? "development" : "release");
}

class FreshStarts : public Progress, public testing::WithParamInterface<FreshStart> {};

TEST_P(FreshStarts, GiveTheBuildsStartingPurseAndOnlyTheFirstHorse) {
    auto world = start(GetParam().development);
    PlayerData* data = PlayerData::instance.get();
    ASSERT_NE(data, nullptr);
    // With no GoldCurrent in the store the game takes the build's starting purse and does not read
    // progress.
    EXPECT_EQ(data->gold, GetParam().gold);
    EXPECT_EQ(data->upperToken, GetParam().tokens);
    EXPECT_EQ(data->raceType, RaceType::Train);
    EXPECT_EQ(data->countWins, 0);
    EXPECT_FALSE(data->tutorialShow);
    for (size_t i = 0; i < data->Horses.size(); ++i) EXPECT_EQ(data->Horses[i].bought, i == 0);
    EXPECT_FALSE(reopen()->has("GoldCurrent"));  // nothing is written before a save

    quit(world);
    auto stored = reopen();
    // Presence is checked apart from the values, since a missing key also reads as 0: for the
    // release build a gold of 0 alone would not show that it had been written.
    for (const auto& key : kAllKeys) EXPECT_TRUE(stored->has(key)) << key;
    EXPECT_EQ(stored->get("GoldCurrent"), GetParam().gold);
    EXPECT_EQ(stored->get("UpperTokenCount"), GetParam().tokens);
    EXPECT_EQ(stored->get("horse0bought"), 1);
    EXPECT_EQ(stored->get("horse1bought"), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, FreshStarts,
                         testing::Values(FreshStart{true, 100000000, 1000},
                                         FreshStart{false, 0, 0}),
                         [](const auto& test) {
                             // The text becomes part of the test's name, where GoogleTest accepts
                             // letters, digits and underscores and wants no duplicates.
                             return test.param.development ? "Development" : "Release";
                         });

TEST_F(Progress, StoredProgressIsReadBackIntoTheScenesHorseList) {
    {
        auto seed = reopen();
        // Gold has to be among the seeded keys. Without it an undamaged store counts as a fresh
        // start and the other keys are ignored.
        seed->set("GoldCurrent", 1234);
        seed->set("horse3bought", 2);  // only 1 means owned
        seed->set("horse5bought", 1);
        seed->set("horse5stamina", 4);
        seed->set("horse5speed", 7);
        seed->set("raceType", 1);
        seed->set("countWins", 3);
        seed->set("tutorialShow", 1);
        // Puts the values on the disk; the end of the block then closes this store before the game
        // opens its own.
        ASSERT_TRUE(seed->flush());
    }
    auto world = start();
    PlayerData& data = *PlayerData::instance;
    EXPECT_EQ(data.gold, 1234);
    EXPECT_EQ(data.upperToken, 0);  // missing reads as 0
    // The designed entry has this horse bought, but the missing key reads as 0 and replaces that.
    // It is not given back, because horse 5 is owned.
    EXPECT_FALSE(data.Horses[0].bought);
    EXPECT_FALSE(data.Horses[3].bought);
    EXPECT_TRUE(data.Horses[5].bought);
    EXPECT_EQ(data.Horses[5].staminaUpgrade, 4);
    EXPECT_EQ(data.Horses[5].speedUpgrade, 7);
    EXPECT_EQ(data.Horses[5].name, "ADOBE");  // the rest of the entry stays as designed
    EXPECT_EQ(data.raceType, RaceType::Race);
    EXPECT_EQ(data.countWins, 3);
    EXPECT_TRUE(data.tutorialShow);

    data.SaveData();
    // The save writes what is in memory, so the stored 2, read as not owned, becomes a plain 0.
    EXPECT_EQ(reopen()->get("horse3bought"), 0);
    EXPECT_EQ(reopen()->get("raceType"), 1);
    EXPECT_EQ(reopen()->get("UpperTokenCount"), 0);
}

// A stored value and the value the game uses after loading it.
struct StoredValue {
    std::string key;
    int32_t stored;
    // Equal to the stored value when that is in range. The test relies on this: equal means no
    // warning is expected, different means exactly one.
    int32_t used;
    // Picks the field that the key ends up in, so one test body can check rows about different
    // members. Flags and the race type are turned into numbers to be comparable with the stored
    // value.
    int32_t (*inMemory)(const PlayerData&);
};

void PrintTo(const StoredValue& c, std::ostream* out) {
    *out << c.key << " = " << c.stored;
}

int32_t goldOf(const PlayerData& d) {
    return d.gold;
}
int32_t tokensOf(const PlayerData& d) {
    return d.upperToken;
}
int32_t winsOf(const PlayerData& d) {
    return d.countWins;
}
int32_t raceTypeOf(const PlayerData& d) {
    return static_cast<int32_t>(d.raceType);
}
int32_t tutorialOf(const PlayerData& d) {
    return d.tutorialShow ? 1 : 0;
}
int32_t horse5BoughtOf(const PlayerData& d) {
    return d.Horses[5].bought ? 1 : 0;
}
int32_t horse2StaminaOf(const PlayerData& d) {
    return d.Horses[2].staminaUpgrade;
}
int32_t horse7SpeedOf(const PlayerData& d) {
    return d.Horses[7].speedUpgrade;
}
int32_t racesRunOf(const PlayerData& d) {
    return d.records.racesRun;
}
int32_t bestPlaceOf(const PlayerData& d) {
    return d.records.bestPlace;
}
int32_t videoGoldOf(const PlayerData& d) {
    return d.records.videoGold;
}

// The ends of the stored type, used to show that range checks hold for extreme values and not just
// for those next to a bound.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class StoredValues : public Progress, public testing::WithParamInterface<StoredValue> {};

TEST_P(StoredValues, AreBroughtIntoRangeOnLoadWithAWarningAndSavedCorrected) {
    const StoredValue& c = GetParam();
    {
        auto seed = reopen();
        seed->set("GoldCurrent", 10);
        // An owned horse keeps the warning about owning none out of the count below.
        seed->set("horse0bought", 1);
        // Set last, so that a row about GoldCurrent or horse0bought would replace the value seeded
        // above.
        seed->set(c.key, c.stored);
        ASSERT_TRUE(seed->flush());
    }
    auto world = create();
    // Attached between creating the world and loading the scene, because the warnings are written
    // during the load.
    engine::LogCapture capture(world->log());
    ASSERT_TRUE(world->loadSceneNow(0));
    PlayerData& data = *PlayerData::instance;
    EXPECT_EQ(c.inMemory(data), c.used);
    int warnings = 0;
    for (const auto& line : capture.lines()) {
        if (line.level != engine::LogLevel::Warning) continue;
        // Any warning has to name the key under test in quotes, so a correction of some other key
        // fails here instead of being counted.
        EXPECT_NE(line.text.find("\"" + c.key + "\""), std::string::npos) << line.text;
        ++warnings;
    }
    EXPECT_EQ(warnings, c.used == c.stored ? 0 : 1);
    EXPECT_EQ(reopen()->get(c.key), c.stored) << "the file is not touched before a save";

    data.SaveData();
    EXPECT_EQ(reopen()->get(c.key), c.used);
}

// Two kinds of correction are covered. Amounts go to the nearest bound: gold -50 becomes 0, and
// kMaxWins + 1 becomes kMaxWins. Values that stand for a choice fall back to 0: race type 99, a
// tutorial flag of 5, a best place of 9. Keys repeat, so the row's index is put in front to keep
// the test names apart.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValues,
    testing::Values(
        StoredValue{"GoldCurrent", -50, 0, goldOf}, StoredValue{"GoldCurrent", kMin, 0, goldOf},
        StoredValue{"GoldCurrent", kMax, kMax, goldOf},
        StoredValue{"UpperTokenCount", -1, 0, tokensOf},
        StoredValue{"UpperTokenCount", kMax, kMax, tokensOf},
        StoredValue{"countWins", -3, 0, winsOf},
        StoredValue{"countWins", game::kMaxWins, game::kMaxWins, winsOf},
        StoredValue{"countWins", game::kMaxWins + 1, game::kMaxWins, winsOf},
        StoredValue{"countWins", kMax, game::kMaxWins, winsOf},
        StoredValue{"raceType", 1, 1, raceTypeOf}, StoredValue{"raceType", 99, 0, raceTypeOf},
        StoredValue{"raceType", -1, 0, raceTypeOf}, StoredValue{"tutorialShow", 5, 0, tutorialOf},
        StoredValue{"horse5bought", 1, 1, horse5BoughtOf},
        StoredValue{"horse5bought", 5, 0, horse5BoughtOf},
        StoredValue{"horse5bought", -1, 0, horse5BoughtOf},
        StoredValue{"horse2stamina", -1000, 0, horse2StaminaOf},
        StoredValue{"horse2stamina", game::kMaxStaminaUpgradeSteps, game::kMaxStaminaUpgradeSteps,
                    horse2StaminaOf},
        StoredValue{"horse7speed", game::kMaxSpeedUpgradeSteps, game::kMaxSpeedUpgradeSteps,
                    horse7SpeedOf},
        StoredValue{"horse7speed", game::kMaxSpeedUpgradeSteps + 1, game::kMaxSpeedUpgradeSteps,
                    horse7SpeedOf},
        StoredValue{"horse7speed", kMax, game::kMaxSpeedUpgradeSteps, horse7SpeedOf},
        StoredValue{"recordRacesRun", 12, 12, racesRunOf},
        StoredValue{"recordRacesRun", -4, 0, racesRunOf},
        StoredValue{"recordVideoGold", kMax, kMax, videoGoldOf},
        StoredValue{"recordVideoGold", kMin, 0, videoGoldOf},
        // A place the field never has reads as no best place yet.
        StoredValue{"recordBestPlace", 8, 8, bestPlaceOf},
        StoredValue{"recordBestPlace", 9, 0, bestPlaceOf},
        StoredValue{"recordBestPlace", -1, 0, bestPlaceOf}),
    [](const auto& test) { return std::to_string(test.index) + "_" + test.param.key; });

TEST_F(Progress, WithoutGoldStoredTheOtherKeysAreIgnoredAndOverwritten) {
    {
        auto seed = reopen();
        seed->set("UpperTokenCount", 77);
        seed->set("horse4bought", 1);
        ASSERT_TRUE(seed->flush());
    }
    // The release build starts with 0 tokens, so a stored 77 that was read after all would show.
    auto world = start(false);
    EXPECT_EQ(PlayerData::instance->upperToken, 0);
    EXPECT_FALSE(PlayerData::instance->Horses[4].bought);
    quit(world);
    EXPECT_EQ(reopen()->get("UpperTokenCount"), 0);
    EXPECT_EQ(reopen()->get("horse4bought"), 0);
}

// A save cut short in the table page loses the row at the end of that page, which is the gold:
// the horses and upgrades read back from it are still the player's.
TEST_F(Progress, ProgressReadBackFromACutStoreKeepsItsHorsesWhenTheGoldIsLost) {
    const std::filesystem::path file = folder / engine::kSettingsFileName;
    {
        auto world = start(false);
        PlayerData::instance->gold = 4321;
        PlayerData::instance->upperToken = 9;
        PlayerData::instance->Horses[4].bought = true;
        PlayerData::instance->Horses[4].speedUpgrade = 3;
        quit(world);
    }
    // SQLite can keep recent pages in the -wal file beside the database and would read the whole
    // page from there, undoing the cut. Removing a file that does not exist is no error.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    constexpr uintmax_t kTablePageEnd = 8192;  // the schema's page, then the table's
    // Leaves 8187 bytes, so the last page is five bytes short and the row stored at its very end
    // is incomplete.
    std::filesystem::resize_file(file, kTablePageEnd - 5);

    auto world = create(false);
    {
        engine::LogCapture capture(world->log());
        ASSERT_TRUE(world->loadSceneNow(0));
        // Confirms that the cut hit the intended row before anything is concluded from it.
        ASSERT_FALSE(store->has("GoldCurrent"));
        EXPECT_EQ(PlayerData::instance->gold, 0);
        // The difference from a plain store without gold: there the other keys are ignored, here
        // they are kept although the gold is gone. Gold itself falls to 0 with a warning that
        // names its key.
        EXPECT_EQ(PlayerData::instance->upperToken, 9);
        EXPECT_TRUE(PlayerData::instance->Horses[4].bought);
        EXPECT_EQ(PlayerData::instance->Horses[4].speedUpgrade, 3);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "\"GoldCurrent\""));
    }
    quit(world);
    EXPECT_EQ(reopen()->get("horse4bought"), 1);
}

// One flipped bit in the table page's cell count (35 to 3) hides the 32 rows at its end, with
// nothing in the file to name them by: the game knows its keys and names each one missing.
TEST_F(Progress, ProgressReadBackFromADamagedStoreNamesEveryKeyThatDidNotComeBack) {
    const std::filesystem::path file = folder / engine::kSettingsFileName;
    {
        auto world = start(false);
        quit(world);
    }
    std::string bytes = store_test::readFile(file);
    // Pages are 4096 bytes and counted from 1, so page 2 begins at this offset. The assertions
    // that follow check the expected layout, so a changed schema stops the test before it flips
    // the wrong byte.
    constexpr size_t kTablePage = 4096;  // page 2: the settings table, one leaf page
    ASSERT_GT(bytes.size(), kTablePage + 5);
    ASSERT_EQ(bytes[kTablePage], '\x0a') << "not an index leaf page";
    // The cell count takes two bytes, high byte first, at offsets 3 and 4 of the page: 35 rows are
    // stored as 0 and then 35.
    ASSERT_EQ(bytes[kTablePage + 3], '\0');
    ASSERT_EQ(bytes[kTablePage + 4], static_cast<char>(kAllKeys.size()));
    constexpr size_t kFlippedBit = 32;
    // The flip lowers the count only if the bit is set. 35 is 32 + 2 + 1, so clearing 32 leaves 3;
    // with a key count that lacks this bit the flip would raise it instead.
    ASSERT_GT(kAllKeys.size() & kFlippedBit, 0u);
    bytes[kTablePage + 4] = static_cast<char>(kAllKeys.size() ^ kFlippedBit);
    store_test::writeFile(file, bytes);

    std::vector<std::string> lost = kAllKeys;  // the rows are kept in key order
    std::sort(lost.begin(), lost.end());
    // Drops the rows that can still be read. Capitals sort before small letters, so the first
    // three are GoldCurrent, UpperTokenCount and countWins, and the 32 lost ones include every
    // horse key.
    lost.erase(lost.begin(),
               lost.begin() + static_cast<std::ptrdiff_t>(kAllKeys.size() ^ kFlippedBit));
    ASSERT_EQ(lost.size(), kFlippedBit);
    auto world = create(false);
    engine::LogCapture capture(world->log());
    ASSERT_TRUE(world->loadSceneNow(0));
    ASSERT_TRUE(store->salvaged());
    std::vector<std::string> naming;
    for (const auto& line : capture.lines()) {
        const bool namesAll = std::all_of(lost.begin(), lost.end(), [&](const std::string& key) {
            return line.text.find("\"" + key + "\"") != std::string::npos;
        });
        // A line counts only when it is a warning that names all 32 lost keys. A warning for each
        // key, or one with a partial list, would leave the count at 0.
        if (line.level == engine::LogLevel::Warning && namesAll) naming.push_back(line.text);
    }
    EXPECT_EQ(naming.size(), 1u);
    EXPECT_TRUE(PlayerData::instance->Horses[0].bought);  // lost, and owned again
}

// No horse owned leaves an empty before-race screen and START disabled: the first horse is
// owned again, as a fresh start has it.
struct Ownership {
    std::string name;
    store_test::KeyValues stored;
    // Stands both for the repair and for its result: in these rows the first horse ends up owned
    // exactly when it was given back.
    bool firstHorseGiven;
};

void PrintTo(const Ownership& c, std::ostream* out) {
    *out << c.name;
}

class Ownerships : public Progress, public testing::WithParamInterface<Ownership> {};

TEST_P(Ownerships, APlayerAlwaysOwnsAHorse) {
    const Ownership& c = GetParam();
    {
        auto seed = reopen();
        seed->set("GoldCurrent", 10);
        for (const auto& [key, value] : c.stored) seed->set(key, value);
        ASSERT_TRUE(seed->flush());
    }
    auto world = create();
    engine::LogCapture capture(world->log());
    ASSERT_TRUE(world->loadSceneNow(0));
    PlayerData& data = *PlayerData::instance;
    EXPECT_EQ(data.Horses[0].bought, c.firstHorseGiven);
    int warnings = 0;
    for (const auto& line : capture.lines()) {
        // Adds 1 for each matching line. The text is checked because a damaged value such as 7
        // brings a warning of its own, which must not be counted here.
        warnings += line.level == engine::LogLevel::Warning &&
                    line.text.find("no horse is owned") != std::string::npos;
    }
    EXPECT_EQ(warnings, c.firstHorseGiven ? 1 : 0);
    data.SaveData();
    EXPECT_EQ(reopen()->get("horse0bought"), c.firstHorseGiven ? 1 : 0);
}

// A 0, a missing key and an out-of-range 7 all mean not owned, and each leads to the repair. In
// the last row horse 3 is owned, so horse 0 stays unowned, which shows that the repair looks at
// the whole list.
INSTANTIATE_TEST_SUITE_P(
    Table, Ownerships,
    testing::Values(Ownership{"FirstHorseNotOwned", {{"horse0bought", 0}}, true},
                    Ownership{"FirstHorseMissing", {}, true},
                    Ownership{"FirstHorseDamaged", {{"horse0bought", 7}}, true},
                    Ownership{
                        "AnotherHorseOwned", {{"horse0bought", 0}, {"horse3bought", 1}}, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(Progress, TheLoadLogsOnceAndASecondCopyLoadsNothing) {
    auto world = start();
    // Attached after the first load, so the expected count of "Load data" is 0: a line captured
    // from here on would come from the second copy.
    engine::LogCapture worldCapture(world->log());
    PlayerData* first = PlayerData::instance.get();
    // Left unsaved on purpose. If the second copy loaded anything, this value would be replaced.
    first->gold = 1234;
    // Loads the boot scene again, which contains another PlayerData. The frames that follow let
    // the change take place before the checks.
    world->loadScene(0);
    world->runFrame(kFrame);
    world->runFrame(kFrame);
    EXPECT_EQ(PlayerData::instance.get(), first);
    EXPECT_EQ(first->gold, 1234);
    EXPECT_EQ(worldCapture.count("Load data"), 0);
    int copies = 0;  // the second copy took its object with it
    world->forEachRoot([&](engine::SceneObject& root) { copies += root.name() == "GameData"; });
    EXPECT_EQ(copies, 1);
}

TEST_F(Progress, RaceResultsWithoutASaveAreLostInACrash) {
    auto world = start();
    PlayerData::instance->gold += 500;
    // Destroying the world does not save. The store still has no GoldCurrent, so the next start
    // hands out the development purse again and the 500 are gone.
    world.reset();  // the process ends without the quit moment
    store.reset();
    world = start();
    EXPECT_EQ(PlayerData::instance->gold, 100000000);
}

TEST_F(Progress, GoingToTheBackgroundSavesSoAKillAfterwardsLosesNothing) {
    auto world = start();
    PlayerData::instance->gold += 500;
    // Saves and flushes in one go, unlike a change in memory: 100000000 + 500 can be read from the
    // file while the game is still running.
    world->deliverFocusLost();
    EXPECT_EQ(reopen()->get("GoldCurrent"), 100000500) << "on the disk at once";
    world.reset();  // the phone ends the backgrounded game without a quit
    store.reset();
    world = start();
    EXPECT_EQ(PlayerData::instance->gold, 100000500);
}

TEST_F(Progress, TheTutorialFlagReachesTheDiskWithTheNextFlush) {
    auto world = start();
    PlayerData::instance->SetTutorialShownAndSave();
    // The call alone does not bring the flag to the disk. A second store finds no such key until
    // the quit below.
    EXPECT_FALSE(reopen()->has("tutorialShow"));
    quit(world);
    EXPECT_EQ(reopen()->get("tutorialShow"), 1);
    world = start();
    EXPECT_TRUE(PlayerData::instance->tutorialShow);
}

TEST_F(Progress, ClearingKeepsTheGoldInMemoryAndRebuildsTheCatalogue) {
    auto world = start();
    PlayerData& data = *PlayerData::instance;
    data.gold = 777;
    data.upperToken = 5;
    data.Horses[2].bought = true;
    data.Horses[2].speedUpgrade = 3;
    data.countWins = 9;
    data.tutorialShow = true;
    // Saved first, so that the missing GoldCurrent after clearing shows that the removal reached
    // the file without another save.
    data.SaveData();
    store->set("SomethingElse", 1);

    data.ClearData();
    EXPECT_FALSE(reopen()->has("GoldCurrent"));
    EXPECT_FALSE(reopen()->has("SomethingElse"));
    // Gold and tokens stay in memory while horses, upgrades, wins and the tutorial flag go back to
    // their starting values. The next save writes the 777 and the 5 again, so the purse survives
    // the clearing.
    EXPECT_EQ(data.gold, 777);
    EXPECT_EQ(data.upperToken, 5);
    EXPECT_FALSE(data.Horses[2].bought);
    EXPECT_EQ(data.Horses[2].speedUpgrade, 0);
    EXPECT_EQ(data.countWins, 0);
    EXPECT_FALSE(data.tutorialShow);

    quit(world);
    auto stored = reopen();
    EXPECT_EQ(stored->get("GoldCurrent"), 777);
    EXPECT_EQ(stored->get("UpperTokenCount"), 5);
    EXPECT_EQ(stored->get("horse2bought"), 0);
}

TEST_F(Progress, AShortHorseListInTheSceneIsCompletedFromTheCatalogue) {
    {
        auto seed = reopen();
        seed->set("GoldCurrent", 10);
        seed->set("horse6bought", 1);
        ASSERT_TRUE(seed->flush());
    }
    testing_support::TempFolder sceneFolder{"hr-short-list"};
    auto build = settings(true);
    // settings returns a copy, so pointing it at another scene folder affects this test alone.
    build.sceneFolder = sceneFolder.path();
    // The temporary stream closes at the end of the statement, so the scene file is complete
    // before the world reads it.
    std::ofstream(build.sceneFile(build.scenes[0])) << R"({"objects": [{"name": "GameData",
        "components": [{"type": "PlayerData", "fields": {"Horses": [
            {"type": 0, "name": "NOIR", "staminaDefault": 45, "speedDefault": 15, "bought": true}]}}]}]})";
    store = reopen();
    engine::World world(build, registry);
    world.provide(*store);
    engine::LogCapture capture(world.log());
    ASSERT_TRUE(world.loadSceneNow(0));
    ASSERT_EQ(PlayerData::instance->Horses.size(), 8u);
    // The stored ownership lands on an entry that the scene did not have, so the list has to be
    // filled up before the horse keys are applied.
    EXPECT_TRUE(PlayerData::instance->Horses[6].bought);
    EXPECT_EQ(PlayerData::instance->Horses[6].name, "CINNAMON");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "horse list has 1 of 8 entries"));
}

}  // namespace
