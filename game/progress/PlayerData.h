#pragma once
// The player's whole progress: gold, upgrade tokens, the horse catalogue with what the player
// owns and has upgraded, the chosen horse and race type, the win counter and the tutorial flag,
// plus the scene to load next. One instance lives for the whole run (the first one created, in
// the first scene) and keeps the progress in the settings store.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SingleInstance.h"
#include "game/progress/Horse.h"
#include "game/progress/RaceRecords.h"
#include "game/progress/TrainBestTimes.h"
#include "game/race/RaceType.h"

namespace engine {
class SettingsStore;
}

namespace game {

class PlayerData : public engine::Component {
public:
    static engine::SingleInstance<PlayerData> instance;

    std::vector<Horse> Horses;  // the catalogue; entry i has type i
    int32_t gold = 0;
    int32_t upperToken = 0;
    std::string loadSceneName;
    int32_t selectedHorseId = 0;
    RaceType raceType = RaceType::Train;
    int32_t countWins = 0;
    bool tutorialShow = false;
    // Each horse's best Train race time; saved with the progress under keys of their own.
    TrainBestTimes trainBestTimes;
    RaceRecords records;

    static void describe(engine::Fields<PlayerData>& fields) {
        fields.field("Horses", &PlayerData::Horses);
    }

    PlayerData();
    ~PlayerData() override;

    float GetHorseStaminaUpgradeModificator() const { return horseStaminaUpgradeModif; }
    float GetHorseSpeedUpgradeModificator() const { return horseSpeedUpgradeModif; }

    void LoadData();
    void SaveData();
    void SetTutorialShownAndSave();
    // Development command: forgets every stored key and rebuilds the catalogue.
    void ClearData();

    // "Progress cannot be saved: <why>" the first time it is asked in a run when the store
    // cannot save; empty when it can, and on every later call.
    std::string takeSaveNotice();

    // The built-in catalogue, in index order.
    static std::vector<Horse> builtInCatalogue();

protected:
    void onCreated() override;
    void onQuit() override;
    // A phone ends a backgrounded game without a quit: the progress is saved on the way out.
    void onFocusLost() override;

private:
    void Initialize();
    void LoadDefault();
    void completeCatalogue();
    void warnOfLostKeys();
    void ownAHorse();
    engine::SettingsStore& store();

    float horseStaminaUpgradeModif = 1.5f;
    float horseSpeedUpgradeModif = 0.2f;
    std::unique_ptr<engine::SettingsStore> fallbackStore_;
    bool saveNoticeTaken_ = false;
};

}  // namespace game
