// The best Train time of each horse: kept only when beaten, stored under keys of its own, a
// stored value out of range read as no best time; and how the end panel compares a ride with it.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/StoredProgress.h"
#include "game/progress/TrainBestTimes.h"
#include "game/trial/TimeTrial.h"

namespace {

using game::TrainBestTimes;

TEST(TrainBestTimes, ChangeOnlyWhenBeaten) {
    TrainBestTimes bests;
    struct Ride {
        int32_t horse;
        int32_t centiseconds;
        bool kept;
        int32_t bestAfter;
    };
    const Ride rides[] = {
        {2, 16120, true, 16120},   // the first ride of a horse sets its best
        {2, 16120, false, 16120},  // a tie beats nothing
        {2, 16500, false, 16120},
        {2, 16119, true, 16119},
        {5, 20000, true, 20000},  // each horse its own
        {2, 0, false, 16119},     // not a time anybody rode
        {2, -4, false, 16119},
        {2, TrainBestTimes::kMaxCentiseconds + 1, false, 16119},
        {-1, 100, false, TrainBestTimes::kNone},
    };
    for (const Ride& ride : rides) {
        EXPECT_EQ(bests.offer(ride.horse, ride.centiseconds), ride.kept)
            << ride.horse << " in " << ride.centiseconds;
        EXPECT_EQ(bests.best(ride.horse), ride.bestAfter)
            << ride.horse << " in " << ride.centiseconds;
    }
    EXPECT_EQ(bests.best(0), TrainBestTimes::kNone);
}

TEST(TrainBestTimes, ReadBackFromTheStoreAndReadADamagedValueAsNone) {
    engine::Log log;
    auto store = engine::SettingsStore::inMemory(log);
    TrainBestTimes saved;
    saved.offer(0, 13718);
    saved.offer(7, 9050);
    saved.save(*store);
    EXPECT_FALSE(store->has(TrainBestTimes::key(1))) << "no key for a horse without a time";
    store->set(TrainBestTimes::key(3), -20);
    store->set(TrainBestTimes::key(4), INT_MAX);
    store->set(TrainBestTimes::key(5), TrainBestTimes::kMaxCentiseconds + 1);

    engine::LogCapture capture(log);
    TrainBestTimes loaded;
    loaded.load(game::StoredProgress(*store, log), 8);
    EXPECT_EQ(loaded.best(0), 13718);
    EXPECT_EQ(loaded.best(7), 9050);
    for (int horse : {1, 3, 4, 5}) EXPECT_EQ(loaded.best(horse), TrainBestTimes::kNone) << horse;
    for (int horse : {3, 4, 5}) {
        EXPECT_TRUE(
            capture.contains(engine::LogLevel::Warning, "\"trainBestTime" + std::to_string(horse)))
            << horse;
    }
}

TEST(TrainBestTimes, TheEndPanelSaysHowARideComparesWithTheBestBefore) {
    struct Case {
        int32_t ride;
        int32_t bestBefore;
        const char* line;
    };
    const Case cases[] = {
        {16120, TrainBestTimes::kNone, "NEW BEST 2:41.20"},
        {15802, 16120, "NEW BEST 2:38.02"},
        {16120, 15802, "BEST 2:38.02, +3.18"},
        {15802, 15802, "BEST 2:38.02, +0.00"},
        {15802, 15801, "BEST 2:38.01, +0.01"},
        {24000, 15802, "BEST 2:38.02, +1:21.98"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::TimeTrial::bestText(c.ride, c.bestBefore), c.line) << c.ride;
    }
}

}  // namespace
