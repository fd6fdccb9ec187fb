#include "game/progress/PlayerData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/ProgressBounds.h"
#include "game/progress/StoredProgress.h"

namespace game {

engine::SingleInstance<PlayerData> PlayerData::instance;

namespace {

constexpr int32_t kDevelopmentGold = 100000000;
constexpr int32_t kDevelopmentTokens = 1000;

std::string horseKey(size_t index, const char* what) {
    return "horse" + std::to_string(index) + what;
}

// Every key a save writes, in the order it writes them.
std::vector<std::string> progressKeys(size_t horses) {
    std::vector<std::string> keys = {"GoldCurrent", "UpperTokenCount"};
    for (size_t i = 0; i < horses; ++i) {
        for (const char* what : {"bought", "stamina", "speed"}) keys.push_back(horseKey(i, what));
    }
    keys.insert(keys.end(), {"raceType", "countWins", "tutorialShow"});
    const std::vector<std::string> records = RaceRecords::keys();
    keys.insert(keys.end(), records.begin(), records.end());
    return keys;
}

}  // namespace

PlayerData::PlayerData() = default;
PlayerData::~PlayerData() = default;

std::vector<Horse> PlayerData::builtInCatalogue() {
    return {
        Horse(HorseType::horse0, 0, 45, 15, "NOIR", true),
        Horse(HorseType::horse1, 300, 55, 15, "BRANDY", false),
        Horse(HorseType::horse2, 1700, 50, 17, "ONYX", false),
        Horse(HorseType::horse3, 5200, 65, 17, "DOMINO", false),
        Horse(HorseType::horse4, 12600, 60, 18, "CLEVELAND", false),
        Horse(HorseType::horse5, 18000, 70, 19, "ADOBE", false),
        Horse(HorseType::horse6, 27000, 75, 20, "CINNAMON", false),
        Horse(HorseType::horse7, 36000, 75, 25, "KIT KAT", false),
    };
}

void PlayerData::onCreated() {
    if (instance.claim(*this)) LoadData();
}

void PlayerData::onQuit() {
    if (instance.get() == this) SaveData();
}

void PlayerData::onFocusLost() {
    if (instance.get() == this) SaveData();
}

engine::SettingsStore& PlayerData::store() {
    if (auto* shared = world().service<engine::SettingsStore>()) return *shared;
    if (!fallbackStore_) {
        world().log().error("no settings store is available; progress is kept in memory only");
        fallbackStore_ = engine::SettingsStore::inMemory(world().log());
    }
    return *fallbackStore_;
}

std::string PlayerData::takeSaveNotice() {
    engine::SettingsStore& settings = store();
    if (saveNoticeTaken_ || settings.canSave()) return {};
    saveNoticeTaken_ = true;
    return "Progress cannot be saved: " + settings.readOnlyReason();
}

void PlayerData::Initialize() {
    Horses = builtInCatalogue();
    raceType = RaceType::Train;
    countWins = 0;
    tutorialShow = false;
    trainBestTimes.clear();
    records = {};
}

void PlayerData::LoadDefault() {
    gold = 0;
    upperToken = 0;
    if (world().isDevelopmentBuild()) {
        gold = kDevelopmentGold;
        upperToken = kDevelopmentTokens;
    }
    Initialize();
}

void PlayerData::completeCatalogue() {
    // The stored progress goes into the scene's horse list by index. A list shorter than the
    // catalogue would drop the stored horses beyond it (and the next save would forget them),
    // so the missing entries come from the built-in table.
    const std::vector<Horse> catalogue = builtInCatalogue();
    if (Horses.size() >= catalogue.size()) return;
    world().log().warning("the scene's horse list has " + std::to_string(Horses.size()) + " of " +
                          std::to_string(catalogue.size()) +
                          " entries; the rest come from the built-in catalogue");
    Horses.insert(Horses.end(), catalogue.begin() + static_cast<std::ptrdiff_t>(Horses.size()),
                  catalogue.end());
}

void PlayerData::LoadData() {
    world().log().info("Load data");
    engine::SettingsStore& settings = store();
    const StoredProgress stored(settings, world().log());
    // Progress read back from a damaged store may have lost its gold alone (the row written
    // first sits at the end of the file, where a cut falls); its horses and upgrades still count.
    if (!settings.has("GoldCurrent") && !settings.salvaged()) {
        LoadDefault();
        trainBestTimes.load(stored, Horses.size());
        return;
    }
    // Brought into range: a damaged store must not pay negative gold or make endless races.
    gold = stored.count("GoldCurrent");
    upperToken = stored.count("UpperTokenCount");
    completeCatalogue();
    if (settings.salvaged()) warnOfLostKeys();
    for (size_t i = 0; i < Horses.size(); ++i) {
        Horses[i].bought = stored.flag(horseKey(i, "bought"));
        Horses[i].staminaUpgrade = stored.count(horseKey(i, "stamina"), kMaxStaminaUpgradeSteps);
        Horses[i].speedUpgrade = stored.count(horseKey(i, "speed"), kMaxSpeedUpgradeSteps);
    }
    raceType = static_cast<RaceType>(stored.choice("raceType", 2));  // Train or Race
    countWins = stored.count("countWins", kMaxWins);
    tutorialShow = stored.flag("tutorialShow");
    trainBestTimes.load(stored, Horses.size());
    records.load(stored);
    ownAHorse();
}

void PlayerData::warnOfLostKeys() {
    // The store names only what it found broken; a row a damaged page no longer lists leaves no
    // trace there, so the game names every key of its own that did not come back.
    std::string missing;
    size_t count = 0;
    for (const std::string& key : progressKeys(Horses.size())) {
        if (store().has(key)) continue;
        missing += std::string(count++ == 0 ? "" : ", ") + "\"" + key + "\"";
    }
    if (count == 0) return;
    world().log().warning(
        std::to_string(count) +
        " stored progress keys did not come back from the damaged store and read as "
        "missing keys do (0, not owned, Train, tutorial not seen): " +
        missing);
}

void PlayerData::ownAHorse() {
    // Without a horse the before-race screen is empty and START stays off: the first horse is
    // the player's from the start, so it is again.
    for (const Horse& horse : Horses) {
        if (horse.bought) return;
    }
    if (Horses.empty()) return;
    Horses[0].bought = true;
    world().log().warning("no horse is owned in the stored progress; the first, \"" +
                          Horses[0].name + "\", is owned again, as a fresh start has it");
}

void PlayerData::SaveData() {
    engine::SettingsStore& settings = store();
    settings.set("GoldCurrent", gold);
    settings.set("UpperTokenCount", upperToken);
    for (size_t i = 0; i < Horses.size(); ++i) {
        settings.set(horseKey(i, "bought"), Horses[i].bought ? 1 : 0);
        settings.set(horseKey(i, "stamina"), Horses[i].staminaUpgrade);
        settings.set(horseKey(i, "speed"), Horses[i].speedUpgrade);
    }
    settings.set("raceType", static_cast<int32_t>(raceType));
    settings.set("countWins", countWins);
    settings.set("tutorialShow", tutorialShow ? 1 : 0);
    trainBestTimes.save(settings);
    records.save(settings);
    settings.flush();
}

void PlayerData::SetTutorialShownAndSave() {
    tutorialShow = true;
    store().set("tutorialShow", 1);
}

void PlayerData::ClearData() {
    engine::SettingsStore& settings = store();
    settings.deleteAll();
    // The clear itself is made durable, so a run that ends without saving starts fresh.
    settings.flush();
    Initialize();
}

}  // namespace game
