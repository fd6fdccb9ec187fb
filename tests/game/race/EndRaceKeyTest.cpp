// The development command F8: it ends a running race at once in a development build and is
// not there in a release build.

#include "engine/app/Platform.h"
#include "engine/input/InputState.h"
#include "game/race/EndRaceKey.h"
#include "tests/game/race/RaceScene.h"

namespace {

using game::RaceType;
using testing_support::RaceScene;

template <bool Development>
class KeyRace : public RaceScene {
protected:
    KeyRace() : RaceScene(Development) {}
    void pressF8() {
        this->platform->input().keyDown(engine::Key::F8);
        this->world->runFrame(testing_support::kRaceFrame);
        this->platform->input().keyUp(engine::Key::F8);
        this->world->runFrame(testing_support::kRaceFrame);
    }
};
using DevelopmentRace = KeyRace<true>;
using ReleaseRace = KeyRace<false>;

TEST_F(DevelopmentRace, F8EndsTheRunningRaceOnce) {
    start(0, RaceType::Race);
    run(4.0f);  // past the countdown
    const int32_t gold = data->gold;
    pressF8();
    EXPECT_TRUE(race->raceEnded());
    EXPECT_TRUE(world->findObject("Canvas/EndRaceMenu")->activeSelf());
    const int32_t paid = data->gold;
    EXPECT_GE(paid, gold);
    pressF8();  // the end is paid once
    EXPECT_EQ(data->gold, paid);
}

TEST_F(ReleaseRace, F8DoesNothingEvenWithTheKeyInTheScene) {
    start(0, RaceType::Race);
    race->object().add<game::EndRaceKey>();  // as a scene file could carry it
    run(4.0f);
    pressF8();
    EXPECT_FALSE(race->raceEnded());
    EXPECT_FALSE(world->findObject("Canvas/EndRaceMenu")->activeSelf());
}

}  // namespace
