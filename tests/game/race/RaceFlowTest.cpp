// A race set up from the player's progress in the real race scene: start points and race ids,
// the player's and the rivals' set-up values and cruising speeds, the countdown, the rewards and
// the win counter, the place paid (the one the player crosses the line in), a race that ends
// once, the rate prompt over its panel, and the baked mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/progress/PlayerData.h"
#include "game/race/CameraFollow.h"
#include "game/race/GameMenuController.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerControlFromUI.h"
#include "game/race/PlayerMover.h"
#include "game/race/PlayerParametersVisualizer.h"
#include "game/race/RaceController.h"
#include "tests/game/race/RaceScene.h"

namespace {

using game::RaceType;

using RaceFlow = testing_support::RaceScene;

// The parameter is the catalogue index of the horse the player rides.
class StartGrid : public RaceFlow, public testing::WithParamInterface<int> {};

TEST_P(StartGrid, PutsThePlayerFirstAndTheRivalsInCatalogueOrder) {
    const int selected = GetParam();
    game::RaceController& controller = start(selected, RaceType::Race);
    const auto horse = [&](int j) { return controller.horses[static_cast<size_t>(j)]; };
    // Start point 1 belongs to the player, whichever horse was chosen; the half unit leaves room
    // for the horse being set onto the ground.
    EXPECT_LT(glm::distance(horse(selected)->transform().position(), startPoint(1)), 0.5f);
    ASSERT_EQ(controller.computerMovers().size(), 7u);
    for (int j = 0; j < 8; ++j) {
        if (j == selected) continue;
        // Start points count from 1 and the first is taken. With horse 3 selected, horses 0, 1 and
        // 2 stand at points 2, 3 and 4, and horses 4 to 7 at points 5 to 8: those before the
        // selected horse move up by two, those after it by one.
        const int p = j + (j < selected ? 2 : 1);
        SCOPED_TRACE(j);
        auto* mover = horse(j)->find<game::NavMeshMover>();
        ASSERT_NE(mover, nullptr);
        // Race ids run from 1 to 7 for the rivals, because 0 is the player's. The movers are
        // stored in the same order, so a rival's place in the list is its id less one.
        EXPECT_EQ(mover->idInRace, p - 1);
        EXPECT_EQ(controller.computerMovers()[static_cast<size_t>(mover->idInRace - 1)], mover);
        EXPECT_LT(
            glm::distance(horse(j)->transform().position(), startPoint(static_cast<size_t>(p))),
            0.5f);
    }
}

// Horse 0 puts all rivals after the player's horse in the catalogue, horse 7 puts them all before
// it, and horse 3 has some on each side.
INSTANTIATE_TEST_SUITE_P(Horses, StartGrid, testing::Values(0, 3, 7));

// The build bakes the race scene's mesh from the same scene file and models: a race loads it,
// whichever obstacles the game leaves standing (they are not walkable ground), and never runs
// Recast.
TEST_F(RaceFlow, RidesTheBakedNavigationMeshOfTheBuild) {
    // Capturing begins before the scene is started, since the mesh is loaded while the race is set
    // up. Both checks go by the wording of the log, so a reworded message has to be changed here
    // too.
    engine::LogCapture log(world->log());
    start(0, RaceType::Race);
    run(0.5f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Debug, "surfaces loaded in"));
    EXPECT_FALSE(log.contains(engine::LogLevel::Debug, "building the mesh now"));
}

TEST_F(RaceFlow, RivalsCruiseWithinTheirBounds) {
    // V = 15 (the first catalogue horse); 0 wins: 0.5 V + V r with r in [-0.1, 0.07].
    for (auto* mover : start(0, RaceType::Race).computerMovers()) {
        // Worked out: 7.5 - 1.5 = 6 at the slow end and 7.5 + 1.05 = 8.55 at the fast end.
        EXPECT_GE(mover->maxSpeed, 6.0f);
        EXPECT_LE(mover->maxSpeed, 8.55f);
    }
}

TEST_F(RaceFlow, RivalsOfATopHorseAfterTenWinsCruiseFaster) {
    // Horse 7 has top speed 25: 0.02 × 10 × 25 = 5 more.
    game::RaceController& controller = start(7, RaceType::Race, 10);
    // The player takes horse 7's own speed, and half of it as acceleration. The rivals' base still
    // comes from the first horse's 15, so only the extra 5 depends on the player's horse.
    EXPECT_FLOAT_EQ(controller.playerMover()->maxSpeed, 25.0f);
    EXPECT_FLOAT_EQ(controller.playerMover()->maxAcceleration, 12.5f);
    for (auto* mover : controller.computerMovers()) {
        // The bounds at no wins, 6 and 8.55, each moved up by 5; the margin takes up float
        // rounding.
        EXPECT_GE(mover->maxSpeed, 11.0f - 1e-4f);
        EXPECT_LE(mover->maxSpeed, 13.55f + 1e-4f);
    }
}

TEST_F(RaceFlow, EachRivalDrawsItsOwnShareOfTheFirstHorsesDefaultSpeed) {
    // Set before the start, while the player rides horse 3, so the upgrade could only matter
    // through the rivals' base speed.
    data->Horses[0].speedUpgrade = 10;  // not counted: the share is of the default speed, 15
    std::vector<float> shares;
    for (auto* mover : start(3, RaceType::Race).computerMovers()) {
        // Turns the cruising speed back into the draw: a speed of 6 gives -0.1 and 8.55 gives
        // 0.07.
        const float share = (mover->maxSpeed - 0.5f * 15.0f) / 15.0f;
        EXPECT_GE(share, -0.1f - 1e-6f);
        EXPECT_LE(share, 0.07f + 1e-6f);
        shares.push_back(share);
    }
    ASSERT_EQ(shares.size(), 7u);
    std::sort(shares.begin(), shares.end());
    // std::unique drops only neighbouring equals, hence the sort before it; it returns the end
    // when all seven draws differ.
    EXPECT_EQ(std::unique(shares.begin(), shares.end()), shares.end()) << "one draw per rival";
    // The range is 0.17 wide, so slowest and fastest must lie more than half of it apart.
    EXPECT_GT(shares.back() - shares.front(), 0.085f) << "the draws span the range";
}

// The first two fields are the upgrade steps put into the player's data, the last two the values
// the race must work out from them.
struct Upgrades {
    int staminaUpgrade;
    int speedUpgrade;
    float maxStamina;
    float maxSpeed;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, in place of
// the struct's raw bytes.
void PrintTo(const Upgrades& s, std::ostream* out) {
    *out << "upgrades " << s.staminaUpgrade << " stamina, " << s.speedUpgrade << " speed";
}

class PlayerSetUp : public RaceFlow, public testing::WithParamInterface<Upgrades> {};

TEST_P(PlayerSetUp, TakesTheHorsesEffectiveValuesAndTheRivalsHalfItsAcceleration) {
    const Upgrades& c = GetParam();
    // The upgrades go in before the start, because the mover gets its values while the race is set
    // up.
    data->Horses[3].staminaUpgrade = c.staminaUpgrade;
    data->Horses[3].speedUpgrade = c.speedUpgrade;
    game::RaceController& controller = start(3, RaceType::Race);
    const game::PlayerMover& player = *controller.playerMover();
    EXPECT_FLOAT_EQ(player.maxStamina, c.maxStamina);
    EXPECT_FLOAT_EQ(player.maxSpeed, c.maxSpeed);
    // Half the effective speed, upgrades included: 17 gives 8.5 and 18 gives 9.
    EXPECT_FLOAT_EQ(player.maxAcceleration, c.maxSpeed * 0.5f);
    EXPECT_FLOAT_EQ(player.maxAngularSpeed, 60.0f);
    EXPECT_FLOAT_EQ(player.staminaRate, 1.0f);
    engine::SceneObject& horse = *controller.horses[3];
    EXPECT_EQ(player.agent, horse.find<engine::NavAgent>());
    EXPECT_FLOAT_EQ(player.agent->radius, 0.9f);
    const auto* gallop = horse.find<engine::AudioSource>();
    ASSERT_NE(gallop, nullptr);
    EXPECT_NE(gallop->clip(), nullptr);
    EXPECT_FLOAT_EQ(gallop->volume(), 0.2f);
    // The gauges, the control buttons and the camera are compared by address: they must be wired
    // to this very horse, not to one with equal values.
    EXPECT_EQ(controller.paramVisualizer->playerMover, &player);
    EXPECT_EQ(controller.playerControl->player, &player);
    EXPECT_EQ(world->findComponent<game::CameraFollow>()->target, &horse.transform());
    for (auto* mover : controller.computerMovers()) {
        SCOPED_TRACE(mover->idInRace);
        const auto& agent = *mover->object().find<engine::NavAgent>();
        EXPECT_FLOAT_EQ(agent.radius, 0.9f);
        EXPECT_FLOAT_EQ(agent.turningSpeed, 360.0f);
        // Half the player's acceleration, which is itself half the speed: a speed of 17 gives
        // 4.25, and 18 gives 4.5. An upgrade of the player's horse therefore quickens the rivals
        // as well.
        EXPECT_FLOAT_EQ(agent.acceleration, c.maxSpeed * 0.25f);
        EXPECT_EQ(mover->Points, controller.RacePoints);
    }
}

// Horse 3: stamina 65, speed 17; a step is worth 1.5 stamina and 0.2 speed.
INSTANTIATE_TEST_SUITE_P(Table, PlayerSetUp,
                         testing::Values(Upgrades{0, 0, 65.0f, 17.0f},
                                         Upgrades{2, 5, 68.0f, 18.0f}));

TEST_F(RaceFlow, TheCountdownReleasesTheHorsesAtStartAndHidesItsLabelASecondLater) {
    game::RaceController& controller = start(0, RaceType::Race);
    const engine::Label& label = *controller.TimerText;
    // `all` and `any` differ only when some horses are released and others are not, so comparing
    // them catches a single horse let go early or late.
    const auto released = [&] {
        bool all = controller.playerMover()->enabled();
        bool any = all;
        for (auto* mover : controller.computerMovers()) {
            all = all && mover->enabled();
            any = any || mover->enabled();
        }
        EXPECT_EQ(all, any) << "all horses together";
        return all;
    };
    const struct {
        const char* text;
        bool released;
    } seconds[] = {{"3", false}, {"2", false}, {"1", false}, {"START", true}};
    // Shifts the samples to the middle of each second, at 0.5, 1.5, 2.5 and 3.5 s, well away from
    // the moments when the text changes.
    run(0.5f);
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.text);
        EXPECT_EQ(label.text, second.text);
        EXPECT_TRUE(label.enabled());
        EXPECT_EQ(released(), second.released);
        run(1.0f);
    }
    // By now 4.5 s have gone: START stood from 3 s to 4 s, and hiding the label must not stop the
    // horses again.
    EXPECT_FALSE(label.enabled());
    EXPECT_TRUE(released());
}

// `winsBefore` matters twice: it sets how much a place pays, and the new counter is worked out
// from it.
struct Reward {
    int winsBefore;
    int place;
    int gold;
    int winsAfter;
};

void PrintTo(const Reward& r, std::ostream* out) {
    *out << r.winsBefore << " wins, place " << r.place;
}

class Rewards : public RaceFlow, public testing::WithParamInterface<Reward> {};

TEST_P(Rewards, FollowThePlaceAndTheWinsBeforeTheRace) {
    const Reward& r = GetParam();
    start(0, RaceType::Race, r.winsBefore);
    // Read after the start, so that gold the player's data already held does not enter the
    // difference.
    const int goldBefore = data->gold;
    finishIn(r.place);
    EXPECT_EQ(data->gold - goldBefore, r.gold);
    EXPECT_EQ(data->countWins, r.winsAfter);
    EXPECT_EQ(endLabel("RewardText"), std::to_string(r.gold));
    EXPECT_EQ(endLabel("PlaceText"), std::to_string(r.place) + "/8");
    // The prompt goes by the wins before the race and not by the place: the row for fifth place at
    // 0 wins expects it just as the won race does.
    EXPECT_EQ(platform->ratePrompt().showing(),
              r.winsBefore == 0 || r.winsBefore == 2 || r.winsBefore == 4);
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    // Saved at once.
    EXPECT_EQ(platform->store().get("GoldCurrent"), data->gold);
}

// The gold in these rows is 50, 35 or 25 for first, second or third, times the wins before the
// race plus one: 35 × 4 = 140, 25 × 3 = 75, 50 × 5 = 250. A win adds one to the counter; any other
// place takes two away but stops at zero, so 3 becomes 1 and 1 becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, Rewards,
                         testing::Values(Reward{0, 1, 50, 1}, Reward{3, 2, 140, 1},
                                         Reward{1, 4, 0, 0}, Reward{0, 5, 0, 0},
                                         Reward{2, 3, 75, 0}, Reward{4, 1, 250, 5}));

// A rival led at the last half-second recalculation; the player passes it on the way over the
// line and is paid for first place.
TEST_F(RaceFlow, PaysThePlaceInWhichThePlayerCrossesTheLine) {
    game::RaceController& controller = start(0, RaceType::Race);
    auto& checkpoints = *controller.checkpointsController;
    const auto last = static_cast<int32_t>(checkpoints.checkpoints.size()) - 1;
    // The set-up below needs a checkpoint before the last one, which the rival has passed and the
    // player has not.
    ASSERT_GE(last, 1);
    // Both on the last lap, rival 1 a checkpoint further on.
    checkpoints.countOfEndedLaps[0] = checkpoints.maxCountLap - 1;
    checkpoints.countOfEndedLaps[1] = checkpoints.maxCountLap - 1;
    // With six checkpoints `last` is 5: the rival has visited 0 to 4, the player 0 to 3. Neither
    // has touched the last one, which would complete the final lap.
    for (int32_t id = 0; id < last; ++id) checkpoints.AddVisitedCheckpointToId(1, id);
    for (int32_t id = 0; id < last - 1; ++id) checkpoints.AddVisitedCheckpointToId(0, id);
    run(0.5f);
    // Makes sure that the stored place is out of date before the finish; if the player already
    // led, the test would show nothing.
    ASSERT_EQ(checkpoints.places[0], 2) << "the recalculation saw the rival ahead";
    const int goldBefore = data->gold;

    // No frame runs between these two visits, so the periodic recalculation gets no chance to
    // correct the place. It has to be settled at the crossing itself.
    checkpoints.AddVisitedCheckpointToId(0, last - 1);
    checkpoints.AddVisitedCheckpointToId(0, last);
    // The race ends inside the call that reports the last checkpoint, without waiting for a frame.
    ASSERT_TRUE(controller.raceEnded());
    // First place at 0 wins pays 50; the stale second place would have paid 35.
    EXPECT_EQ(data->gold - goldBefore, 50);
    EXPECT_EQ(data->countWins, 1);
    EXPECT_EQ(endLabel("PlaceText"), "1/8");
}

// Progress and rewards at the 32-bit limit.
struct LimitCase {
    // Used for the test's name as well as in failure messages, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    RaceType type;
    int32_t rewardAmount;
    int32_t winsBefore;
    int32_t goldBefore;
    int32_t tokensBefore;
    int place;
    const char* rewardLabel;
    int32_t gold;
    int32_t tokens;
    int32_t winsAfter;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

// 2147483647. One more would overflow a signed 32-bit integer, which is undefined behaviour in
// C++, so sums and products have to be capped before they are stored.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class RewardsAtTheLimit : public RaceFlow, public testing::WithParamInterface<LimitCase> {};

TEST_P(RewardsAtTheLimit, SaturateInsteadOfWrapping) {
    const LimitCase& c = GetParam();
    // The amount is replaced after the set-up and still counts, because the reward is worked out
    // at the finish. Gold and tokens are set late for the same reason.
    start(0, c.type, c.winsBefore).rewardAmaunt = c.rewardAmount;
    data->gold = c.goldBefore;
    data->upperToken = c.tokensBefore;
    finishIn(c.place);
    // The label shows the reward itself, not what could still be added: a win at full gold reads
    // "100" although the balance cannot grow.
    EXPECT_EQ(endLabel("RewardText"), c.rewardLabel);
    EXPECT_EQ(data->gold, c.gold);
    EXPECT_EQ(data->upperToken, c.tokens);
    EXPECT_EQ(data->countWins, c.winsAfter);
    // The store must hold the capped numbers too, or the next session would load something else
    // than the player saw.
    EXPECT_EQ(platform->store().get("GoldCurrent"), c.gold);
    EXPECT_EQ(platform->store().get("UpperTokenCount"), c.tokens);
}

// In the win counter's case both the factor, counter plus one, and the product would overflow, and
// the counter itself must stay at its limit. The designed amount's case overflows in the product
// alone, by 1001 times the limit. Fourth place at the same amount pays 0, so nothing is capped
// there and the counter goes from 1000 to 998.
INSTANTIATE_TEST_SUITE_P(Table, RewardsAtTheLimit,
                         testing::Values(LimitCase{"WonRaceAtTheGoldLimit", RaceType::Race, 50, 1,
                                                   kMax, 0, 1, "100", kMax, 0, 2},
                                         LimitCase{"WonRaceJustBelowTheGoldLimit", RaceType::Race,
                                                   50, 0, kMax - 10, 0, 1, "50", kMax, 0, 1},
                                         LimitCase{"TrainAtTheTokenLimit", RaceType::Train, 50, 0,
                                                   7, kMax, 1, "1", 7, kMax, 0},
                                         LimitCase{"RewardProductOfTheWinCounter", RaceType::Race,
                                                   50, kMax, 0, 0, 1, "2147483647", kMax, 0, kMax},
                                         LimitCase{"RewardProductOfTheDesignedAmount",
                                                   RaceType::Race, kMax, 1000, 0, 0, 1,
                                                   "2147483647", kMax, 0, 1001},
                                         LimitCase{"NoRewardForFourthAtTheLimit", RaceType::Race,
                                                   kMax, 1000, 9, 0, 4, "0", 9, 0, 998}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaceFlow, ATrainingRideEarnsOneTokenAndKnowsOnlyThePlayer) {
    game::RaceController& controller = start(0, RaceType::Train);
    EXPECT_TRUE(controller.computerMovers().empty());
    // Without rivals their markers are hidden and only the player's stays.
    EXPECT_FALSE(world->findObject("Canvas/Progress1")->activeSelf());
    EXPECT_TRUE(world->findObject("Canvas/Progress0")->activeSelf());
    const int tokens = data->upperToken;
    const int wins = data->countWins;
    finishIn(1);
    EXPECT_EQ(data->upperToken, tokens + 1);
    // First of one is not a win: the counter stays, and so do the stakes of the next real race.
    EXPECT_EQ(data->countWins, wins);
    EXPECT_EQ(endLabel("RewardText"), "1");
    EXPECT_EQ(endLabel("PlaceText"), "1/1");
    // The two icons share one place on the panel, so exactly one of them may be active.
    EXPECT_FALSE(world->findObject("Canvas/EndRaceMenu/GoldImage")->activeSelf());
    EXPECT_TRUE(world->findObject("Canvas/EndRaceMenu/CoinImage")->activeSelf());
}

TEST_F(RaceFlow, AFinishedRaceEndsOncePaysOnceAndStaysStill) {
    game::RaceController& controller = start(0, RaceType::Race);
    // 300 frames of 1/60 s are 5 s: three for the countdown and two of riding, so the horses are
    // moving when the race ends.
    for (int i = 0; i < 300; ++i) world->runFrame(1.0f / 60.0f);  // countdown, then running
    const int goldBefore = data->gold;
    finishIn(1);
    finishIn(1);  // a second report of the line, or the development command
    EXPECT_EQ(data->gold, goldBefore + 50);
    EXPECT_EQ(data->countWins, 1);
    // Something sets time going again behind the panel: the horses stay where they finished.
    std::vector<engine::Vec3> finished;
    for (auto* horse : controller.horses) finished.push_back(horse->transform().position());
    // The pause button toggles, so pressing it in a frozen race starts time again. The next line
    // confirms that it really did, before the frames that must stop it.
    world->findObject("Race")->find<game::GameMenuController>()->OnPauseButtonClick();
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    for (int i = 0; i < 120; ++i) world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(world->clock().timeScale(), 0.0f) << "the end panel holds the race frozen";
    for (size_t i = 0; i < finished.size(); ++i) {
        // The positions get a small tolerance, as time did run for a moment before the race froze
        // again.
        EXPECT_LT(glm::distance(controller.horses[i]->transform().position(), finished[i]), 1e-3f)
            << "horse " << i;
    }
    auto& checkpoints = *controller.checkpointsController;
    // A checkpoint reported after the end must not be entered, so that no new lap can begin behind
    // the panel.
    checkpoints.AddVisitedCheckpointToId(0, 0);
    EXPECT_EQ(checkpoints.visitedChecpoint[0][0], 0);
}

TEST_F(RaceFlow, TheRatePromptOverTheEndPanelHoldsUpNothingAndTakesTheInputWhileItShows) {
    start(0, RaceType::Race);
    const int goldBefore = data->gold;
    finishIn(1);  // at 0 wins: the prompt is asked for
    // The second report must neither pay again nor disturb the prompt that is already up.
    finishIn(1);
    engine::RateDialog& prompt = platform->ratePrompt();
    ASSERT_TRUE(prompt.showing());
    EXPECT_TRUE(world->findObject("Canvas/EndRaceMenu")->activeSelf()) << "the panel behind it";
    EXPECT_EQ(data->gold, goldBefore + 50) << "paid once";
    EXPECT_EQ(platform->store().get("GoldCurrent"), data->gold);
    EXPECT_EQ(world->clock().timeScale(), 0.0f);

    // Enter is the panel's CONTINUE, but the dialog has the keys; its LATER works with time
    // standing still.
    engine::InputState& input = platform->input();
    // Key down and key up each get a frame, so a handler that waits for either edge would have
    // seen it.
    const auto enter = [&] {
        input.keyDown(engine::Key::Enter);
        world->runFrame(testing_support::kRaceFrame);
        input.keyUp(engine::Key::Enter);
        world->runFrame(testing_support::kRaceFrame);
    };
    enter();
    // Had the panel received the key, the scene would be on its way to the menu.
    EXPECT_EQ(world->activeScene()->name(), "game");
    const engine::Vec2 later =
        engine::screenBoxOf(*prompt.dialog()->child("Card/Later"), input.screenSize()).center();
    // Press and release arrive before the same frame here; a tap that short must still count as a
    // click.
    input.pointerDown(0, later);
    input.pointerUp(0, later);
    world->runFrame(testing_support::kRaceFrame);
    EXPECT_FALSE(prompt.showing());
    // LATER only puts the prompt away. An opened link would mean that the player had been sent off
    // to rate the game.
    EXPECT_TRUE(platform->recordedLinks()->opened().empty());
    enter();
    // The same key press as before now reaches the panel, which shows that the dialog gave the
    // input back when it closed.
    EXPECT_EQ(data->loadSceneName, "menu") << "CONTINUE after the dialog";
}

}  // namespace
