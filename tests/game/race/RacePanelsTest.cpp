// What the race screen's panels say: the progress bars in the jockeys' silk colours with the
// player's marked and a training ride's panel fitted to its bar, the end panel's place, race time
// and finishing order, and the wrong-way warning on a horse turned round with its arrow
// pointing the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/looks/SilkColors.h"
#include "game/race/CheckpointsController.h"
#include "game/race/FinishingOrder.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceStarters.h"
#include "game/race/ResultText.h"
#include "game/race/WrongWayWarning.h"
#include "tests/game/race/RaceScene.h"

namespace {

using game::RaceType;
using testing_support::RaceScene;

// The last digit picks the suffix (101 gives "101st"), except that numbers ending in 11, 12 or 13
// take "th", so 111 reads "111th" and not "111st". Zero still gets a suffix.
TEST(ResultText, PlacesReadAsOrdinals) {
    const struct {
        int32_t place;
        const char* text;
    } cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {8, "8th"},
                 {11, "11th"},   {12, "12th"},   {13, "13th"}, {21, "21st"}, {22, "22nd"},
                 {101, "101st"}, {111, "111th"}, {0, "0th"}};
    for (const auto& c : cases) EXPECT_EQ(game::ordinal(c.place), c.text) << c.place;
}

// Rounding to hundredths has to come before the split into minutes: 59.999 rounds up to 60.00 and
// must carry over as "1:00.00", never "0:60.00". Negative and NaN times read as zero.
TEST(ResultText, RaceTimesReadInMinutesSecondsAndHundredths) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "0:00.00"},         {8.96f, "0:08.96"},   {83.456f, "1:23.46"},
                 {59.999f, "1:00.00"},      {600.0f, "10:00.00"}, {-3.0f, "0:00.00"},
                 {std::nanf(""), "0:00.00"}};
    for (const auto& c : cases) EXPECT_EQ(game::raceTimeText(c.seconds), c.text) << c.seconds;
}

class RacePanels : public RaceScene {
protected:
    const game::SilkColors& silks() const { return *world->findComponent<game::SilkColors>(); }
    engine::ScreenRect& rectOf(const std::string& path) const {
        return *world->findObject(path)->find<engine::ScreenRect>();
    }
    // The silk colour of each starter, as the jockeys were dressed, by race id.
    std::vector<engine::Color> jockeysSilks() const {
        // The colour is read from the jockey object and not from the starter's own `silk` field,
        // so a bar is compared with what the jockey really wears.
        std::vector<engine::Color> colours;
        for (const game::Starter& s : game::raceStarters(*race, &silks())) {
            colours.push_back(silks().colorOf(*s.horse->child("Saddle/Jockey")));
        }
        return colours;
    }
};

TEST_F(RacePanels, EveryBarTakesItsJockeysSilkAndATrainingPanelFitsItsOneBar) {
    const struct {
        RaceType type;
        int horse;
        size_t bars;
        float panelHeight;  // 196 for eight bars; 22 less for each bar hidden
    } cases[] = {{RaceType::Race, 3, 8, 196.0f}, {RaceType::Train, 5, 1, 42.0f}};
    // Training hides seven of the eight bars, so its panel is 196 - 7 * 22 = 42 high.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type == RaceType::Race ? "race" : "train");
        start(c.horse, c.type);
        world->runFrame(testing_support::kRaceFrame);
        const auto& bars = race->checkpointsController->progressSliders;
        const std::vector<engine::Color> silk = jockeysSilks();
        // Stops the test here on a mismatch, because `silk[id]` below is indexed up to `c.bars`.
        ASSERT_EQ(silk.size(), c.bars);
        for (size_t id = 0; id < bars.size(); ++id) {
            SCOPED_TRACE("bar " + std::to_string(id));
            EXPECT_EQ(bars[id]->object().activeSelf(), id < c.bars);
            // A hidden bar has no starter behind it, and reading its silk would run past the end
            // of the list.
            if (id >= c.bars) continue;
            EXPECT_EQ(bars[id]->fill->object().find<engine::Picture>()->color, silk[id]);
        }
        // The player's bar, the first, carries the marker.
        EXPECT_EQ(world->findObject("Canvas/Progress0/You")->find<engine::Label>()->text, "YOU");
        EXPECT_TRUE(world->findObject("Canvas/Progress0/You")->activeInHierarchy());
        const engine::ScreenRect& panel = rectOf("Canvas/ProgressPanel");
        EXPECT_FLOAT_EQ(panel.size.y, c.panelHeight);
        // The same y in both cases means that the shorter panel loses height at its bottom only.
        EXPECT_FLOAT_EQ(panel.position.y, -22.0f) << "the panel keeps its top edge";
    }
}

TEST_F(RacePanels, TheJockeysOfARaceWearTheSilksTheirBarsShow) {
    // Of six silks for eight jockeys, more than one colour shows: the draw reaches the bars.
    start(0, RaceType::Race);
    world->runFrame(testing_support::kRaceFrame);
    // Colours are kept as arrays because a set needs an ordering, which `std::array` supplies;
    // alpha is left out of the comparison.
    std::set<std::array<float, 3>> colours;
    for (const engine::Color& c : jockeysSilks()) {
        EXPECT_NE(c, silks().otherSilk) << "every silk of the scene has its colour";
        colours.insert({c.r, c.g, c.b});
    }
    // With fewer silks than jockeys some colours must repeat, so eight different ones cannot be
    // asked for, only more than one.
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(RacePanels, TheEndPanelSaysThePlaceTheTimeAndTheOrderAndLeavesTheRewardAsPaid) {
    const struct {
        RaceType type;
        int wins;
        int place;
        const char* placeText;
        const char* reward;
        size_t rows;
    } cases[] = {{RaceType::Race, 0, 2, "2/8", "35", 8},
                 {RaceType::Race, 3, 1, "1/8", "200", 8},
                 {RaceType::Race, 1, 8, "8/8", "0", 8},
                 {RaceType::Train, 0, 1, "1/1", "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placeText);
        world->clock().setTimeScale(1.0f);  // the last case's end panel froze the clock
        start(2, c.type, c.wins);
        run(5.0f);  // two seconds after "START"
        finishIn(c.place);
        EXPECT_EQ(endLabel("PlaceText"), c.placeText);
        EXPECT_EQ(endLabel("RewardText"), c.reward)
            << "the reward's label as the race end wrote it";
        EXPECT_NEAR(race->raceSeconds(), 2.0f, 0.05f);
        EXPECT_EQ(endLabel("TimeLine"), "TIME " + game::raceTimeText(race->raceSeconds()));

        const std::vector<game::Starter> starters = game::raceStarters(*race, &silks());
        const std::vector<int32_t> order = game::finishingOrder(*race->checkpointsController);
        ASSERT_EQ(order.size(), c.rows);
        EXPECT_EQ(order[static_cast<size_t>(c.place - 1)], 0) << "the player at its place";
        for (size_t row = 0; row < 8; ++row) {
            SCOPED_TRACE("row " + std::to_string(row + 1));
            const std::string n = std::to_string(row);
            auto* name = world->findObject("Canvas/EndRaceMenu/OrderName" + n);
            auto* silk = world->findObject("Canvas/EndRaceMenu/OrderSilk" + n);
            EXPECT_EQ(name->activeSelf(), row < c.rows);
            EXPECT_EQ(silk->activeSelf(), row < c.rows);
            if (row >= c.rows) continue;
            const bool player = order[row] == 0;
            const game::Starter& s = starters[static_cast<size_t>(order[row])];
            EXPECT_EQ(name->find<engine::Label>()->text,
                      std::to_string(row + 1) + "  " + s.name + (player ? "  YOU" : ""));
            EXPECT_EQ(silk->find<engine::Picture>()->color, s.silk);
            EXPECT_EQ(name->find<engine::Label>()->color,
                      player ? engine::Color(1.0f, 0.82f, 0.25f, 1.0f) : engine::Color(1.0f));
        }
        EXPECT_EQ(starters[0].name, data->Horses[2].name) << "the player rides the horse chosen";
    }
}

class WrongWay : public RaceScene {
protected:
    const game::WrongWayWarning& warning() const {
        return *world->findComponent<game::WrongWayWarning>();
    }
    bool labelShows() const {
        return world->findObject("Canvas/TimerText/WrongWay/Text")->activeInHierarchy();
    }
    const engine::Transform& nextCheckpoint() const {
        const auto& c = *race->checkpointsController;
        const auto& row = c.visitedChecpoint[0];
        return *c.checkpointsTrasforms[static_cast<size_t>(std::find(row.begin(), row.end(), 0) -
                                                           row.begin())];
    }
    // The horse taken from its mover and ridden by hand at a gallop, towards its next checkpoint
    // or turned round, away from it; frames until the warning shows (or hides), or `limit`.
    float rideUntil(bool towards, bool shows, float limit) {
        game::PlayerMover& mover = *race->playerMover();
        mover.setEnabled(false);
        mover.agent->setEnabled(false);
        float t = 0.0f;
        while (warning().showing() != shows && t < limit) {
            engine::Vec3 to = nextCheckpoint().position() - mover.transform().position();
            to.y = 0.0f;
            const engine::Vec3 heading = glm::normalize(towards ? to : -to);
            mover.transform().setPosition(mover.transform().position() +
                                          heading * 8.0f * testing_support::kRaceFrame);
            world->runFrame(testing_support::kRaceFrame);
            t += testing_support::kRaceFrame;
        }
        return t;
    }
};

TEST_F(WrongWay, ShowsAfterTwoSecondsRidingAwayAndGoesWhenTheHorseTurnsBack) {
    start(0, RaceType::Train);
    run(4.0f);  // past "START"
    // Waits for a warning that must not come, so the ride lasts the full three seconds, longer
    // than the two that bring it when riding away.
    rideUntil(true, true, 3.0f);
    EXPECT_FALSE(warning().showing()) << "no warning the right way";
    EXPECT_FALSE(labelShows());

    const float away = rideUntil(false, true, 5.0f);
    EXPECT_TRUE(warning().showing()) << "turned round, riding away from the next checkpoint";
    EXPECT_TRUE(labelShows());
    EXPECT_GT(away, 2.0f);
    // Allows six frames beyond the two seconds; a warning that never came would return about 5 and
    // fail here.
    EXPECT_LT(away, 2.1f);

    // Paused, game time stands still and so does the warning.
    world->clock().setTimeScale(0.0f);
    // Frames still run at time scale 0, but no game time passes in them.
    run(3.0f);
    EXPECT_TRUE(warning().showing());
    world->clock().setTimeScale(1.0f);

    EXPECT_LT(rideUntil(true, false, 1.0f), 0.1f) << "gone as soon as the horse turns back";
    EXPECT_FALSE(labelShows());
    // A short ride away and back again never warns.
    rideUntil(false, true, 1.5f);
    // Away and back add up to three seconds, so a warning here would mean that the time ridden
    // away kept counting after the turn.
    rideUntil(true, true, 1.5f);
    EXPECT_FALSE(warning().showing());
}

TEST_F(WrongWay, TheArrowBesideTheLabelPointsAtTheNextCheckpointAsTheHorseTurns) {
    start(0, RaceType::Train);
    run(4.0f);
    rideUntil(false, true, 5.0f);
    ASSERT_TRUE(labelShows());
    const engine::SceneObject* arrow = world->findObject("Canvas/TimerText/WrongWay/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeInHierarchy()) << "shown with the label";
    const float& turn = arrow->find<engine::Picture>()->turn;

    engine::Transform& horse = race->playerMover()->transform();
    const engine::Vec3 to = nextCheckpoint().position() - horse.position();
    const float bearing = glm::degrees(std::atan2(to.x, to.z));  // the checkpoint, from above
    // The horse's heading from the bearing (positive to the right), and the arrow's clockwise
    // turn from straight up on the screen.
    const struct {
        float heading;
        float arrow;
    } cases[] = {{0.0f, 0.0f},    {30.0f, -30.0f},   {-30.0f, 30.0f},
                 {90.0f, -90.0f}, {-135.0f, 135.0f}, {180.0f, 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        horse.setEulerAngles({0.0f, bearing + c.heading, 0.0f});
        world->runFrame(testing_support::kRaceFrame);
        // Half a turn either way is the same way round.
        EXPECT_NEAR(std::remainder(turn - c.arrow, 360.0f), 0.0f, 0.5f);
    }
    EXPECT_TRUE(warning().showing()) << "turning on the spot neither hides nor moves it";
}

}  // namespace
