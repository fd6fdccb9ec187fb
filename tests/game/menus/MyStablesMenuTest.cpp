// The stables in a small menu scene: the owned horses with their effective values, the upgrade
// buttons, one token per step, nothing on an empty place or without tokens, and every upgrade
// in the store at once.

#include <string>

#include "game/progress/ProgressBounds.h"
#include "tests/game/menus/MenuScene.h"

namespace {

using menu_testing::MenuScene;

const std::string kStables = "Stables";

class Stables : public MenuScene {
protected:
    std::string shown(const char* label) const { return text(label, kStables); }
    void press(const char* name) { button(name, kStables).click(); }
    void openStables(std::initializer_list<int> owned, int32_t tokens) {
        own(owned);
        data->upperToken = tokens;
        show(kStables);
    }
};

TEST_F(Stables, OneTokenRaisesTheStaminaOnceAndIsStoredAtOnce) {
    start();
    openStables({0}, 1);
    EXPECT_EQ(shown("Stamina"), "Stamina: 45");
    EXPECT_EQ(shown("Tokens"), "1");
    press("AddStamina");
    EXPECT_EQ(shown("Stamina"), "Stamina: 46.5");
    EXPECT_EQ(shown("Speed"), "Speed: 15");
    EXPECT_EQ(shown("Tokens"), "0");
    EXPECT_EQ(data->Horses[0].staminaUpgrade, 1);
    EXPECT_EQ(stored("horse0stamina"), 1);
    EXPECT_EQ(stored("UpperTokenCount"), 0);
    press("AddStamina");
    press("AddSpeed");
    EXPECT_EQ(shown("Stamina"), "Stamina: 46.5");
    EXPECT_EQ(data->Horses[0].staminaUpgrade, 1);
    EXPECT_EQ(data->Horses[0].speedUpgrade, 0);
    EXPECT_EQ(data->upperToken, 0);
}

TEST_F(Stables, ASpeedStepOnTopOfOneShowsFifteenPointFourBesideItsBaseAndStep) {
    start();
    data->Horses[0].speedUpgrade = 1;
    openStables({0}, 3);
    EXPECT_EQ(shown("Speed"), "Speed: 15.2");
    EXPECT_EQ(shown("SpeedSteps"), "base 15 · +0.2 a token");
    EXPECT_EQ(shown("StaminaSteps"), "base 45 · +1.5 a token");
    press("AddSpeed");
    EXPECT_EQ(shown("Speed"), "Speed: 15.4");
    EXPECT_EQ(shown("SpeedSteps"), "base 15 · +0.2 a token");
    EXPECT_EQ(shown("Tokens"), "2");
    EXPECT_EQ(stored("horse0speed"), 2);
}

TEST_F(Stables, UpgradesTheHorseShownAtItsPlace) {
    start();
    openStables({0, 3}, 2);
    press("Right");
    EXPECT_EQ(shown("Name"), "DOMINO");
    press("AddStamina");
    EXPECT_EQ(data->Horses[3].staminaUpgrade, 1);
    EXPECT_EQ(data->Horses[0].staminaUpgrade, 0);
    EXPECT_EQ(shown("Stamina"), "Stamina: 66.5");
}

TEST_F(Stables, AnEmptyPlaceTakesNoTokenAndChangesNoHorse) {
    start();
    openStables({0}, 5);
    press("Right");
    EXPECT_EQ(shown("Name"), "");
    press("AddStamina");
    press("AddSpeed");
    EXPECT_EQ(data->upperToken, 5);
    EXPECT_EQ(shown("Tokens"), "5");
    for (const game::Horse& horse : data->Horses) {
        EXPECT_EQ(horse.staminaUpgrade, 0);
        EXPECT_EQ(horse.speedUpgrade, 0);
    }
}

// Upgrades go on while tokens last, up to the most steps the progress keeps when it loads again
// (far beyond what a player earns, and for speed what a race can ride): a step past it would be
// lost at the next start.
TEST_F(Stables, UpgradesGoOnWhileTokensLastUpToWhatTheProgressKeeps) {
    const struct Case {
        const char* button;
        int32_t game::Horse::*steps;
        int32_t most;
        const char* key;
    } cases[] = {
        {"AddStamina", &game::Horse::staminaUpgrade, game::kMaxStaminaUpgradeSteps,
         "horse0stamina"},
        {"AddSpeed", &game::Horse::speedUpgrade, game::kMaxSpeedUpgradeSteps, "horse0speed"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        data->Horses[0].*c.steps = c.most - 2;
        openStables({0}, 3);
        for (int i = 0; i < 3; ++i) press(c.button);
        EXPECT_EQ(data->Horses[0].*c.steps, c.most);
        EXPECT_EQ(data->upperToken, 1) << "the third press keeps its token";
        EXPECT_EQ(stored(c.key), c.most);
    }
}

TEST_F(Stables, AParameterOtherThanStaminaOrSpeedIsRefusedAndKeepsTheToken) {
    start();
    openStables({0}, 1);
    stables->OnAddParButtonClick(3);
    EXPECT_EQ(data->upperToken, 1);
    EXPECT_TRUE(capture->contains(engine::LogLevel::Error, "OnAddParButtonClick takes 1"));
}

TEST_F(Stables, TheTokenLabelChangesOnlyOnOpeningAndAfterAnUpgrade) {
    start();
    openStables({0}, 2);
    data->upperToken = 9;  // a race's token would arrive only with the next opening
    frames();
    EXPECT_EQ(shown("Tokens"), "2");
    press("AddSpeed");
    EXPECT_EQ(shown("Tokens"), "8");
}

}  // namespace
