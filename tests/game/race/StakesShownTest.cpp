// What the player is shown of a race's stakes is what the race does: the end panel's reward use,
// rivals' level and next win for won and lost Races and a training ride, the place said once, the
// race scene paying by the purse the before-race screen shows, and the stamina and speed the
// stables and the before-race screen show being the ones the race gives the horse.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MyStablesMenu.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceReward.h"
#include "tests/game/race/RaceScene.h"

namespace {

using game::RaceType;
// The horse card of a menu screen: the values and what they are made of.
struct Card {
    std::string stamina, staminaSteps, speed, speedSteps;
};

class StakesShown : public testing_support::RaceScene {
protected:
    // The card of the menu's `screen` opened and stepped on to its second place.
    template <class Screen>
    Card secondHorseOn(const char* screen) {
        engine::SceneObject& object = *world->findObject(std::string("Menu/") + screen);
        object.setActive(true);
        world->runFrame(testing_support::kRaceFrame);
        object.find<Screen>()->OnArrowButtonDown(1);
        const auto label = [&](const char* name) {
            return object.child("Card")->child(name)->find<engine::Label>()->text;
        };
        Card card{label("Stamina"), label("StaminaSteps"), label("Speed"), label("SpeedSteps")};
        object.setActive(false);
        return card;
    }
};

// Rows worked out by hand: first pays 50 x (wins + 1), second 0.7 of it, third half of it.
TEST_F(StakesShown, TheEndPanelSaysWhatTheRewardIsForHowTheLevelMovedAndWhatTheNextWinPays) {
    const struct {
        const char* name;
        RaceType type;
        int wins;
        int place;
        const char* placeText;
        const char* use;
        const char* rivals;
        const char* nextWin;
    } cases[] = {
        {"a won race", RaceType::Race, 3, 1, "1/8", "GOLD: buy horses in the SHOP",
         "RIVALS LEVEL 3 → 4", "NEXT WIN PAYS 250 GOLD"},
        {"second place", RaceType::Race, 3, 2, "2/8", "GOLD: buy horses in the SHOP",
         "RIVALS LEVEL 3 → 1", "NEXT WIN PAYS 100 GOLD"},
        {"a lost race", RaceType::Race, 1, 5, "5/8", "GOLD: only 1st to 3rd win it",
         "RIVALS LEVEL 1 → 0", "NEXT WIN PAYS 50 GOLD"},
        {"a race lost at level 0", RaceType::Race, 0, 4, "4/8", "GOLD: only 1st to 3rd win it",
         "RIVALS LEVEL 0, UNCHANGED", "NEXT WIN PAYS 50 GOLD"},
        {"a training ride", RaceType::Train, 2, 1, "1/1", "TOKEN: upgrade a horse in the STABLES",
         "RIVALS LEVEL 2, UNCHANGED", "NEXT WIN PAYS 150 GOLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->clock().setTimeScale(1.0f);  // the last case's end panel froze the clock
        start(1, c.type, c.wins);
        finishIn(c.place);
        EXPECT_EQ(endLabel("Stakes/RewardUse"), c.use);
        EXPECT_EQ(endLabel("Stakes/Rivals"), c.rivals);
        EXPECT_EQ(endLabel("Stakes/NextWin"), c.nextWin);
        // The place once, in the big label: no other line repeats it.
        EXPECT_EQ(endLabel("PlaceText"), c.placeText);
        const std::string of = c.type == RaceType::Race ? "8" : "1";
        for (const engine::SceneObject* part :
             world->findObject("Canvas/EndRaceMenu")->descendants(true)) {
            const auto* label = part->find<engine::Label>();
            if (!label || part->name() == "PlaceText") continue;
            EXPECT_EQ(label->text.find("/" + of), std::string::npos) << part->name();
            EXPECT_EQ(label->text.find(" of " + of), std::string::npos) << part->name();
        }
    }
}

TEST_F(StakesShown, TheRaceScenePaysByThePurseTheBeforeRaceScreenShows) {
    start(0, RaceType::Race);
    const game::RacePurse shown;
    EXPECT_EQ(race->rewardAmaunt, shown.rewardAmaunt);
    EXPECT_EQ(race->rewardKoefs, shown.rewardKoefs);
}

TEST_F(StakesShown, TheMenusShowTheStaminaAndSpeedTheRaceGivesTheHorse) {
    // DOMINO: 65 stamina and 17 speed in the catalogue, 3 and 7 steps bought.
    game::Horse& horse = data->Horses[3];
    horse.bought = true;
    horse.staminaUpgrade = 3;
    horse.speedUpgrade = 7;
    ASSERT_TRUE(world->loadSceneNow("menu"));
    world->runFrame(testing_support::kRaceFrame);
    const Card stables = secondHorseOn<game::MyStablesMenu>("MyStablesMenu");
    const Card beforeRace = secondHorseOn<game::BeforRaceMenu>("BeforRaceMenu");
    EXPECT_EQ(stables.stamina, "Stamina: 69.5");
    EXPECT_EQ(stables.staminaSteps, "base 65 · +1.5 a token");
    EXPECT_EQ(stables.speed, "Speed: 18.4");
    EXPECT_EQ(stables.speedSteps, "base 17 · +0.2 a token");
    EXPECT_EQ(beforeRace.stamina, stables.stamina);
    EXPECT_EQ(beforeRace.staminaSteps, stables.staminaSteps);
    EXPECT_EQ(beforeRace.speed, stables.speed);
    EXPECT_EQ(beforeRace.speedSteps, stables.speedSteps);
    start(3, RaceType::Train);
    const game::PlayerMover& mover = *race->playerMover();
    EXPECT_EQ("Stamina: " + game::carousel::NumberText(mover.maxStamina), stables.stamina);
    EXPECT_EQ("Speed: " + game::carousel::NumberText(mover.maxSpeed), stables.speed);
}

}  // namespace
