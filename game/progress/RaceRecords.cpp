/*
 * Counts race results and video gold into running totals, and moves them to and from the settings
 * store. Additions saturate, so a total stays at the 32-bit limit instead of wrapping to a
 * negative number.
 */
#include "game/progress/RaceRecords.h"

#include "engine/math/Saturating.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/StoredProgress.h"

namespace game {

namespace {
constexpr const char* kRacesRun = "recordRacesRun";
constexpr const char* kTrainingRides = "recordTrainingRides";
constexpr const char* kWins = "recordWins";
constexpr const char* kBestPlace = "recordBestPlace";
constexpr const char* kRaceGold = "recordRaceGold";
constexpr const char* kVideoGold = "recordVideoGold";
}  // namespace

// A Train ride adds to its own counter and returns, so its place and gold leave the records
// untouched.
void RaceRecords::countRace(RaceType type, int32_t place, int32_t gold) {
    if (type == RaceType::Train) {
        trainingRides = engine::saturatingAdd(trainingRides, 1);
        return;
    }
    racesRun = engine::saturatingAdd(racesRun, 1);
    if (place == 1) wins = engine::saturatingAdd(wins, 1);
    // The 0 of an unset best place needs its own test, since no valid place is below it. Finishing
    // 5th, 3rd, then 4th gives 5, 3, 3.
    if (place >= 1 && place <= kMaxRacePlace && (bestPlace == 0 || place < bestPlace)) {
        bestPlace = place;
    }
    raceGold = engine::saturatingAdd(raceGold, gold);
}

void RaceRecords::countVideoGold(int32_t gold) {
    videoGold = engine::saturatingAdd(videoGold, gold);
}

std::vector<std::string> RaceRecords::keys() {
    return {kRacesRun, kTrainingRides, kWins, kBestPlace, kRaceGold, kVideoGold};
}

void RaceRecords::load(const StoredProgress& stored) {
    racesRun = stored.count(kRacesRun);
    trainingRides = stored.count(kTrainingRides);
    wins = stored.count(kWins);
    // Nine options allow 0 to 8. A stored 9 reads as 0, no place yet, where count() would have cut
    // it to a false 8th.
    bestPlace = stored.choice(kBestPlace, kMaxRacePlace + 1);  // 0, none yet, or a place
    raceGold = stored.count(kRaceGold);
    videoGold = stored.count(kVideoGold);
}

void RaceRecords::save(engine::SettingsStore& settings) const {
    settings.set(kRacesRun, racesRun);
    settings.set(kTrainingRides, trainingRides);
    settings.set(kWins, wins);
    settings.set(kBestPlace, bestPlace);
    settings.set(kRaceGold, raceGold);
    settings.set(kVideoGold, videoGold);
}

}  // namespace game
