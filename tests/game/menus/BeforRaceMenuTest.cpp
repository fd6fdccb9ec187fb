// The before-race screen in a small menu scene: the carousel's places, arrows, swipes and labels,
// the camera's glides, Home, Start and the race type with its toggles.

#include <string>
#include <vector>

#include "engine/ui/Picture.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/RaceTypeToggle.h"
#include "tests/game/menus/MenuScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::RaceType;
using menu_testing::MenuScene;
using menu_testing::viewOf;

// Compares axis by axis with an absolute tolerance of 1e-4. EXPECT rather than ASSERT lets the
// caller's test go on, and one call can report up to three axes.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The unsigned angle in degrees of the rotation that leads from a to b. Normalising the product
// keeps rounding from pushing its scalar part past 1, where the angle would no longer be well
// defined.
float angleBetween(engine::Quat a, engine::Quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::conjugate(a) * b)));
}

using Carousel = MenuScene;

// Samples the glide twice, in the middle and after its end. The halfway checks ask for distance
// from both the start and the goal, in position and in rotation, so a camera that jumps at once,
// or that moves first and turns later, fails.
TEST_F(Carousel, OpeningGlidesAndTurnsToPlaceZeroTogetherWithoutSnapping) {
    start();
    const engine::Quat placeZero = world->findObject("Places/p0")->transform().rotation();
    const engine::Quat before = camera().rotation();
    open();
    seconds(0.45f);
    const Vec3 halfway = camera().position();
    EXPECT_GT(glm::distance(halfway, menu_testing::kCameraStart), 1.0f);
    EXPECT_GT(glm::distance(halfway, viewOf(0)), 0.1f);
    EXPECT_GT(angleBetween(camera().rotation(), before), 1.0f);
    EXPECT_GT(angleBetween(camera().rotation(), placeZero), 1.0f);
    // 0.45 + 0.6 makes 1.05 seconds since the opening, by which time the glide has to be over.
    seconds(0.6f);
    expectNear(camera().position(), viewOf(0));  // 0.3, 0.25: no rounding to whole units
    EXPECT_LT(angleBetween(camera().rotation(), placeZero), 0.01f);
}

// With only catalogue horse 0 owned, place 0 is filled and places 1 to 7 are empty. An empty place
// can still be visited, but its labels lose their values and Start is switched off.
TEST_F(Carousel, OneOwnedHorseAmongEightPlacesLeavesSevenEmptyPlaces) {
    start();
    open({0});
    EXPECT_EQ(text("Stamina"), "Stamina: 45");
    EXPECT_EQ(text("Speed"), "Speed: 15");
    EXPECT_EQ(text("Name"), "NOIR");
    EXPECT_TRUE(button("Start").interactable);
    EXPECT_EQ(controller->countBoughtHorses, 1);
    // The click comes first in the loop, so pass 1 looks at place 1 and pass 7 at place 7. Only in
    // that last pass does Right go off.
    for (int place = 1; place <= 7; ++place) {
        button("Right").click();
        SCOPED_TRACE("place " + std::to_string(place));
        EXPECT_EQ(screen->curHorse, place);
        EXPECT_EQ(text("Stamina"), "Stamina: ");
        EXPECT_EQ(text("Speed"), "Speed: ");
        EXPECT_EQ(text("Name"), "");
        EXPECT_FALSE(button("Start").interactable);
        EXPECT_TRUE(button("Left").interactable);
        EXPECT_EQ(button("Right").interactable, place < 7);
    }
    // The seven presses were made without running a frame in between, so the camera must end at
    // the view of the last place asked for and not at one on the way.
    seconds(1.1f);
    expectNear(camera().position(), viewOf(7));
    // Calls the handler directly because the button is already off: the limit has to hold in
    // OnArrowButtonDown itself, not just in the button's state.
    screen->OnArrowButtonDown(1);  // nothing beyond the last place
    EXPECT_EQ(screen->curHorse, 7);
    EXPECT_FALSE(button("Right").interactable);
    button("Left").click();
    EXPECT_EQ(screen->curHorse, 6);
    EXPECT_TRUE(button("Right").interactable);
    // The models of horses not owned are off; the owned one stands on place 0 at yaw 60.
    auto* noir = world->findObject("Horses/h0");
    EXPECT_TRUE(noir->activeSelf());
    expectNear(noir->transform().position(), menu_testing::placePosition(0));
    EXPECT_NEAR(noir->transform().eulerAngles().y, 60.0f, 1e-3f);
    for (int j = 1; j < menu_testing::kCatalogue; ++j) {
        EXPECT_FALSE(world->findObject("Horses/h" + std::to_string(j))->activeSelf()) << j;
    }
}

// Both ends are tried in a menu of two places, each with an owned horse. Writing "stale" into a
// label first makes the refresh visible, since the correct text would otherwise be there already
// and prove nothing.
TEST_F(Carousel, AtTheEndsASwipeMovesNothingAndOnlyRefreshesTheLabels) {
    start(menuText(2));
    open({0, 1});
    EXPECT_FALSE(button("Left").interactable);
    world->findObject("Menu/BeforeRace/Stamina")->find<engine::Label>()->text = "stale";
    // The travel is 460 - 400 = 60 pixels, more than the 50 a swipe has to exceed, so it is the
    // end of the row that stops the move and not the length of the swipe.
    swipe({400, 300}, {460, 300});  // right: the previous place, there is none
    EXPECT_EQ(screen->curHorse, 0);
    EXPECT_EQ(text("Stamina"), "Stamina: 45");
    swipe({400, 300}, {340, 300});  // left: the next place
    EXPECT_EQ(screen->curHorse, 1);
    EXPECT_EQ(text("Name"), "BRANDY");
    EXPECT_FALSE(button("Right").interactable);
    world->findObject("Menu/BeforeRace/Name")->find<engine::Label>()->text = "stale";
    swipe({400, 300}, {340, 300});
    EXPECT_EQ(screen->curHorse, 1);
    EXPECT_EQ(text("Name"), "BRANDY");
}

// The accepted arguments step the carousel; 0 is neither direction. The test first moves to place
// 1, so that a wrong argument that reset the carousel to place 0 would show up as well.
TEST_F(Carousel, AWrongArrowArgumentIsLoggedAndOnlyRefreshesTheLabels) {
    start();
    open();
    screen->OnArrowButtonDown(1);
    world->findObject("Menu/BeforeRace/Speed")->find<engine::Label>()->text = "stale";
    screen->OnArrowButtonDown(0);
    // The text has to match the logged message letter for letter, and the count of 1 also rules
    // out a message from the valid call before it.
    EXPECT_EQ(capture->count("arrowTurnEror"), 1);
    EXPECT_EQ(screen->curHorse, 1);
    EXPECT_EQ(text("Speed"), "Speed: ");
}

// Leaves from place 3, so the return to place 0 on the next opening is a real reset. The starting
// rotation is taken before open(), because opening begins to turn the camera.
TEST_F(Carousel, HomeGlidesBackAndTheNextOpeningStartsAtPlaceZero) {
    start();
    const engine::Quat startRotation = camera().rotation();
    open({0, 2});
    for (int i = 0; i < 3; ++i) screen->OnArrowButtonDown(1);
    seconds(1.1f);
    button("Home").click();
    // Hiding the screen right after the press means the glide home cannot depend on the screen
    // object still being active.
    screenObject->setActive(false);
    seconds(1.1f);  // the glide goes on with the screen hidden
    expectNear(camera().position(), menu_testing::kCameraStart);
    EXPECT_LT(angleBetween(camera().rotation(), startRotation), 0.01f);
    show();
    EXPECT_EQ(screen->curHorse, 0);
    EXPECT_EQ(text("Name"), "NOIR");
    EXPECT_FALSE(button("Left").interactable);
    EXPECT_TRUE(button("Right").interactable);
    seconds(1.1f);
    expectNear(camera().position(), viewOf(0));
}

// Covers both hidden states: before the first showing, when the screen has not yet added its
// handler, and after hiding, when a swipe must still leave the carousel alone. The 100 pixel swipe
// to the left would otherwise lead to place 1.
TEST_F(Carousel, ASwipeWhileTheScreenIsHiddenDoesNothing) {
    start();
    EXPECT_EQ(controller->MoveToLeft.size(), 1u);  // the shared do-nothing handler alone
    swipe({400, 300}, {300, 300});                 // before any screen was shown
    open();
    EXPECT_EQ(controller->MoveToLeft.size(), 2u);
    seconds(1.1f);
    screenObject->setActive(false);
    swipe({400, 300}, {300, 300});
    EXPECT_EQ(screen->curHorse, 0);
    seconds(1.1f);
    expectNear(camera().position(), viewOf(0));
    // The count stays at 2 after a second showing. A handler added at each showing would make one
    // swipe move several places.
    show();  // appended once, however often the screen is shown
    EXPECT_EQ(controller->MoveToLeft.size(), 2u);
    EXPECT_EQ(controller->MoveToRight.size(), 2u);
}

TEST(HorseLabels, ShowUpToSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float defaultValue;
        float stepValue;
        int steps;
        const char* shown;
    };
    // Each row is base + step x steps: 45 + 1.5 x 3 = 49.5, and 45 + 1.5 x 66667 = 100045.5, which
    // uses all seven digits. Whole results such as 25 + 0.2 x 10 = 27 must show no decimal point.
    const std::vector<Case> cases = {
        {45, 1.5f, 0, "45"},       {45, 1.5f, 3, "49.5"},         {15, 0.2f, 2, "15.4"},
        {25, 0.2f, 10, "27"},      {15, 0.2f, 1, "15.2"},         {17, 0.2f, 7, "18.4"},
        {75, 1.5f, 4, "81"},       {45, 1.5f, 66667, "100045.5"},  // seven digits
        {15, 0.2f, 9999, "2014.8"}};  // 2014.80005 in single precision: no eighth digit
    for (const Case& c : cases) {
        game::Horse horse(game::HorseType::horse0, 0, c.defaultValue, c.defaultValue, "", true);
        horse.staminaUpgrade = c.steps;
        // Rows with a step of 0.2 go through effectiveStamina too; the formatting sees only the
        // resulting number, so one path is enough for both kinds of step.
        EXPECT_EQ(game::carousel::NumberText(game::effectiveStamina(horse, c.stepValue)), c.shown)
            << c.defaultValue << " + " << c.stepValue << " x " << c.steps;
    }
}

TEST_F(Carousel, LabelsShowTheUpgradedValuesWithTheirBaseAndStepAndTheGoldEveryFrame) {
    start();
    // The upgrades are set before open(), so the first labels already include them: 45 + 3 x 1.5 =
    // 49.5 and 15 + 2 x 0.2 = 15.4. The steps labels keep the plain base and step.
    data->Horses[0].staminaUpgrade = 3;
    data->Horses[0].speedUpgrade = 2;
    open({0, 3});
    EXPECT_EQ(text("Stamina"), "Stamina: 49.5");
    EXPECT_EQ(text("StaminaSteps"), "base 45 · +1.5 a token");
    EXPECT_EQ(text("Speed"), "Speed: 15.4");
    EXPECT_EQ(text("SpeedSteps"), "base 15 · +0.2 a token");
    // Place 1 holds catalogue horse 3, the second one owned, hence the other base values.
    button("Right").click();
    EXPECT_EQ(text("StaminaSteps"), "base 65 · +1.5 a token");
    EXPECT_EQ(text("SpeedSteps"), "base 17 · +0.2 a token");
    button("Right").click();  // an empty place
    EXPECT_EQ(text("StaminaSteps"), "");
    EXPECT_EQ(text("SpeedSteps"), "");
    // The fields are changed directly, with no call to the screen, so only a label that reads them
    // again during the frame can show the new amounts.
    data->gold = 1234;
    data->upperToken = 7;
    frames();
    EXPECT_EQ(text("Gold"), "1234");
    EXPECT_EQ(text("Tokens"), "7");
}

// What the race pays by place at the win counter, worked out by hand: first 50 x (wins + 1),
// second 0.7 of that, third half of it, the others nothing.
TEST_F(Carousel, TheStakesShowWhatTheChosenRaceTypePaysAtTheWinCounterAndHowItMovesTheLevel) {
    // A loss takes two off the counter but never goes below 0, which gives the rule three
    // wordings: at 0 nothing changes, at 1 it drops to 0, and from 2 on it drops by two.
    const struct {
        int32_t wins;
        RaceType type;
        const char* pays;
        const char* rule;
    } cases[] = {
        {0, RaceType::Race, "1st 50 · 2nd 35 · 3rd 25 · 4th-8th 0",
         "a win raises it, a loss leaves it at 0"},
        {1, RaceType::Race, "1st 100 · 2nd 70 · 3rd 50 · 4th-8th 0",
         "a win raises it, a loss lowers it to 0"},
        {2, RaceType::Race, "1st 150 · 2nd 105 · 3rd 75 · 4th-8th 0",
         "a win raises it, a loss lowers it by two"},
        {3, RaceType::Race, "1st 200 · 2nd 140 · 3rd 100 · 4th-8th 0",
         "a win raises it, a loss lowers it by two"},
        {9, RaceType::Race, "1st 500 · 2nd 350 · 3rd 250 · 4th-8th 0",
         "a win raises it, a loss lowers it by two"},
        {3, RaceType::Train, "+1 TOKEN", "a training ride leaves it as it is"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) +
                     (c.type == RaceType::Race ? " wins, race" : ", train"));
        // Hidden before the data changes, so that the following open() is a new opening that has
        // to read this row's counter and race type.
        hide("BeforeRace");
        data->countWins = c.wins;
        data->raceType = c.type;
        open();
        EXPECT_EQ(text("Stakes"), c.pays);
        EXPECT_EQ(text("Rivals"), "RIVALS LEVEL " + std::to_string(c.wins));
        EXPECT_EQ(text("Rule"), c.rule);
    }
    // A press of the other type shows its stakes at once.
    button("Race").click();
    // The last row left the counter at 3 with training chosen, so the race now pays 50 x 4 = 200,
    // then 0.7 x 200 = 140 and half of 200 = 100.
    EXPECT_EQ(text("Stakes"), "1st 200 · 2nd 140 · 3rd 100 · 4th-8th 0");
}

// Owning horses 0 and 3 makes place and catalogue index differ: place 1 shows horse 3, so writing
// the place by mistake would give 1. The data names "game" as the scene to load, while the scene
// entered directly is "loading".
TEST_F(Carousel, StartWritesTheCatalogueIndexOfTheHorseShownAndTheRaceType) {
    start();
    open({0, 3});
    button("Race").click();  // SetRaceType(1)
    button("Right").click();
    EXPECT_EQ(text("Name"), "DOMINO");
    button("Start").click();
    EXPECT_EQ(data->selectedHorseId, 3);
    EXPECT_EQ(data->loadSceneName, "game");
    EXPECT_EQ(data->raceType, RaceType::Race);
    EXPECT_EQ(screen->selectedRaceType, RaceType::Race);
    frames();
    EXPECT_EQ(world->activeScene()->name(), "loading");
}

TEST_F(Carousel, ARaceTypeOtherThanTrainOrRaceIsRefused) {
    start();
    open();
    // A valid type is set first, so the refusal can be told from a fallback: after the value 5 the
    // stored type must still be Race.
    screen->SetRaceType(RaceType::Race);
    screen->SetRaceType(static_cast<RaceType>(5));
    EXPECT_EQ(data->raceType, RaceType::Race);
    EXPECT_TRUE(capture->contains(engine::LogLevel::Error, "SetRaceType takes 0"));
}

TEST_F(Carousel, TheTogglesShowTheStoredTypeOnOpeningAndTheLastPressAfterwards) {
    start();
    data->raceType = RaceType::Race;  // as loaded from the store
    open();
    // Checks that a toggle's state and its picture agree, in both directions: the colour equals
    // selectedColor exactly when selected() is true. It then returns the state for the caller to
    // judge.
    auto look = [&](const char* toggle) {
        auto* object = world->findObject(std::string("Menu/BeforeRace/") + toggle);
        EXPECT_EQ(object->find<game::RaceTypeToggle>()->selected(),
                  object->find<engine::Picture>()->color ==
                      object->find<game::RaceTypeToggle>()->selectedColor);
        return object->find<game::RaceTypeToggle>()->selected();
    };
    EXPECT_TRUE(look("RaceToggle"));
    EXPECT_FALSE(look("TrainToggle"));
    button("TrainToggle").click();
    frames();
    EXPECT_EQ(data->raceType, RaceType::Train);
    EXPECT_EQ(screen->selectedRaceType, RaceType::Train);
    EXPECT_FALSE(look("RaceToggle"));
    EXPECT_TRUE(look("TrainToggle"));
}

}  // namespace
