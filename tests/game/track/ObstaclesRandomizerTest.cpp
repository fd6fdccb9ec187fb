// Hiding obstacles before a race: none, all, or each one independently with the chance, one draw
// of the shared generator per obstacle in sibling order, whole obstacles only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/race/ObstaclesRandomizer.h"
#include "tests/game/track/TrackWorld.h"

namespace {

constexpr int kHurdles = 6;

class Randomizer : public testing::Test {
protected:
    Randomizer() {
        auto& root = track.object("Obstacles", {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < kHurdles; ++i) {
            auto& hurdle = track.object("hurdle" + std::to_string(i),
                                        {0.0f, 0.0f, 10.0f * static_cast<float>(i)}, &root);
            track.object("Rail0", {0.0f, 0.35f, 0.0f}, &hurdle);
        }
        randomizer = &root.add<game::ObstaclesRandomizer>();
    }

    // Shows every obstacle again, reseeds and hides; true for each obstacle hidden.
    std::vector<bool> race(uint64_t seed, float chance) {
        for (auto* hurdle : randomizer->obstacles) hurdle->setActive(true);
        track.world->random().reseed(seed);
        randomizer->chance = chance;
        randomizer->SetObstacles();
        std::vector<bool> hidden;
        for (auto* hurdle : randomizer->obstacles) hidden.push_back(!hurdle->activeSelf());
        return hidden;
    }

    track_test::TrackWorld track;
    game::ObstaclesRandomizer* randomizer = nullptr;
};

TEST_F(Randomizer, TakesTheDirectChildrenInSiblingOrder) {
    ASSERT_EQ(randomizer->obstacles.size(), static_cast<size_t>(kHurdles));
    for (int i = 0; i < kHurdles; ++i) {
        EXPECT_EQ(randomizer->obstacles[static_cast<size_t>(i)]->name(),
                  "hurdle" + std::to_string(i));
    }
}

TEST_F(Randomizer, ChanceZeroHidesNothingAndAboveOneHidesEverything) {
    struct Case {
        float chance;
        bool hidden;
    };
    for (const Case& c : {Case{0.0f, false}, Case{1.01f, true}, Case{5.0f, true}}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("chance " + std::to_string(c.chance) + ", seed " + std::to_string(seed));
            EXPECT_EQ(race(seed, c.chance), std::vector<bool>(kHurdles, c.hidden));
        }
    }
    // A hidden obstacle goes with everything on it; its parts are never switched on their own.
    for (auto* hurdle : randomizer->obstacles) {
        EXPECT_FALSE(hurdle->activeInHierarchy());
        EXPECT_TRUE(hurdle->children()[0]->activeSelf());
    }
    EXPECT_TRUE(randomizer->object().activeSelf());
}

TEST_F(Randomizer, AtOneHalfEachObstacleIsHiddenByItsOwnDraw) {
    constexpr int kRaces = 400;
    std::vector<int> hiddenCount(kHurdles, 0);
    int noneHidden = 0;
    int allHidden = 0;
    for (uint64_t seed = 1; seed <= kRaces; ++seed) {
        const std::vector<bool> hidden = race(seed, 0.5f);
        engine::Random draws(seed);  // one draw per obstacle, in order, hidden strictly below
        int count = 0;
        for (int i = 0; i < kHurdles; ++i) {
            ASSERT_EQ(hidden[static_cast<size_t>(i)], draws.value() < 0.5f) << "seed " << seed;
            if (hidden[static_cast<size_t>(i)]) ++hiddenCount[static_cast<size_t>(i)];
            count += hidden[static_cast<size_t>(i)] ? 1 : 0;
        }
        noneHidden += count == 0 ? 1 : 0;
        allHidden += count == kHurdles ? 1 : 0;
        ASSERT_EQ(track.world->random().value(), draws.value()) << "no other draw, seed " << seed;
    }
    for (int i = 0; i < kHurdles; ++i) {
        EXPECT_NEAR(static_cast<double>(hiddenCount[static_cast<size_t>(i)]) / kRaces, 0.5, 0.08)
            << "hurdle" << i;
    }
    // About 1 race in 64 each; a race may have no jump hidden or all of them.
    EXPECT_GT(noneHidden, 0);
    EXPECT_GT(allHidden, 0);
}

}  // namespace
