// The horse shop in a small menu scene: the horses for sale at the shop's places, their base
// values and prices, Buy and the gold it needs, the empty shop, the purchase kept in the store,
// and no horse sold twice nor gold taken below 0 whatever the order of presses and swipes.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/menus/MenuScene.h"

namespace {

using engine::AdKind;
using engine::Vec3;
using menu_testing::MenuScene;

// The shop's object name under Menu, passed to the fixture's helpers, which otherwise address the
// before-race screen.
const std::string kShop = "Shop";

// The turn from a to b in degrees, taken from the product of a's inverse with b. It is 0 when both
// orientations agree, whatever axis they were turned about.
float angleBetween(engine::Quat a, engine::Quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::conjugate(a) * b)));
}

class Shop : public MenuScene {
protected:
    std::string shown(const char* label) const { return text(label, kShop); }
    engine::Button& shopButton(const char* name) const { return button(name, kShop); }
    // Ownership and gold are set before the shop is shown, because the list of horses and the
    // state of Buy are worked out on opening. Gold changed later reaches its label but not the
    // button.
    void openShop(std::initializer_list<int> owned, int32_t gold) {
        own(owned);
        data->gold = gold;
        show(kShop);
    }
};

TEST_F(Shop, FreshProgressListsTheSevenOtherHorsesFromThePriceThreeHundredWithBuyOff) {
    start();
    // Fatal, because Buy being off below would prove nothing if the player started with gold.
    ASSERT_EQ(data->gold, 0);  // a release build starts without gold
    show(kShop);
    EXPECT_EQ(shown("Name"), "BRANDY");
    EXPECT_EQ(shown("Price"), "BUY: 300");
    EXPECT_EQ(shown("Stamina"), "Stamina: 55");
    EXPECT_EQ(shown("Speed"), "Speed: 15");
    EXPECT_EQ(shown("Gold"), "0");
    EXPECT_FALSE(shopButton("Buy").interactable);
    EXPECT_FALSE(shopButton("Left").interactable);
    EXPECT_EQ(controller->countBoughtHorses, 1);
    const std::vector<std::string> names = {"BRANDY", "ONYX",     "DOMINO", "CLEVELAND",
                                            "ADOBE",  "CINNAMON", "KIT KAT"};
    // Starts at 1, since "BRANDY" at place 0 was checked before any arrow press.
    for (size_t k = 1; k < names.size(); ++k) {
        shopButton("Right").click();
        EXPECT_EQ(shown("Name"), names[k]) << k;
    }
    // The last horse for sale ends the range, though there is one more shop place.
    EXPECT_EQ(shop->curHorse, 6);
    EXPECT_FALSE(shopButton("Right").interactable);
    // The button is off, so the handler is called directly. Place 7 exists but holds no horse, and
    // curHorse must stay at 6.
    shop->OnArrowButtonDown(1);
    EXPECT_EQ(shop->curHorse, 6);
    EXPECT_EQ(shown("Name"), "KIT KAT");
    seconds(1.1f);
    EXPECT_NEAR(glm::distance(camera().position(), menu_testing::shopViewOf(6)), 0.0f, 1e-4f);
    // The models for sale stand on the shop places at yaw -60; the owned one is off.
    EXPECT_FALSE(world->findObject("Horses/h0")->activeSelf());
    // Horse 0 is owned and leaves the list, so every other model stands one place lower than its
    // catalogue index: h1 on place 0, h7 on place 6.
    for (int j = 1; j < menu_testing::kCatalogue; ++j) {
        const engine::Transform& model =
            world->findObject("Horses/h" + std::to_string(j))->transform();
        EXPECT_NEAR(glm::distance(model.position(), menu_testing::shopPlacePosition(j - 1)), 0.0f,
                    1e-4f);
        // A yaw of -60 reads back as 300, the same direction counted from 0 to 360.
        EXPECT_NEAR(model.eulerAngles().y, 300.0f, 1e-3f) << j;
    }
}

TEST_F(Shop, OpeningGlidesToShopPlaceZeroAndEndsOnItsOrientation) {
    start();
    show(kShop);
    seconds(1.1f);
    EXPECT_NEAR(glm::distance(camera().position(), menu_testing::shopViewOf(0)), 0.0f, 1e-4f);
    EXPECT_LT(
        angleBetween(camera().rotation(), world->findObject("Places/s0")->transform().rotation()),
        0.01f);
}

struct Purse {
    const char* name;
    int32_t gold;
    bool buyEnabled;
    // GoogleTest finds this friend through the type and prints the row's name in its messages
    // instead of the raw bytes.
    friend void PrintTo(const Purse& row, std::ostream* out) { *out << row.name; }
};

class BuyButtonByGold : public Shop, public testing::WithParamInterface<Purse> {};

// Horse 1 is on show and costs 300. The button's state and the outcome of a direct call must agree
// for each amount of gold.
TEST_P(BuyButtonByGold, IsEnabledWhenTheGoldCoversThePrice) {
    start();
    openShop({0}, GetParam().gold);
    EXPECT_EQ(shopButton("Buy").interactable, GetParam().buyEnabled);
    // Called past the button, as another binding might: a sale only where the button allows it.
    shop->OnBuyButtonClick();
    EXPECT_EQ(data->Horses[1].bought, GetParam().buyEnabled);
    // With 301 gold the sale leaves 1; with 299 or -1 nothing is sold and the gold stays as it
    // was.
    EXPECT_EQ(data->gold, GetParam().buyEnabled ? GetParam().gold - 300 : GetParam().gold);
}

// The rows sit on both sides of the price: 299 is one short, 300 just enough, 301 one over. Zero
// and a negative purse must be refused as well.
INSTANTIATE_TEST_SUITE_P(Shop, BuyButtonByGold,
                         testing::Values(Purse{"NoGold", 0, false}, Purse{"OneShort", 299, false},
                                         Purse{"Equal", 300, true}, Purse{"More", 301, true},
                                         Purse{"Negative", -1, false}),
                         [](const testing::TestParamInfo<Purse>& row) {
                             // The suffix becomes part of the test's name, so each row needs its
                             // own name made of letters and digits.
                             return std::string(row.param.name);
                         });

TEST_F(Shop, BuyingWithTheExactPriceLeavesNoGoldAndIsStoredAtOnce) {
    start();
    openShop({0}, 300);
    // No frame runs between this click and the checks, so the click itself must take the gold,
    // refresh the label and write the store file.
    shopButton("Buy").click();
    EXPECT_EQ(data->gold, 0);
    EXPECT_TRUE(data->Horses[1].bought);
    EXPECT_EQ(shown("Gold"), "0");
    EXPECT_EQ(stored("GoldCurrent"), 0);
    EXPECT_EQ(stored("horse1bought"), 1);
}

TEST_F(Shop, AllEightOwnedShowsTheEmptyShop) {
    start();
    // Gold is plentiful here, so Buy can be off for one reason alone: there is no horse left to
    // sell.
    openShop({0, 1, 2, 3, 4, 5, 6, 7}, 100000);
    EXPECT_EQ(shown("Name"), "No more horses are available");
    EXPECT_EQ(shown("Stamina"), "Stamina: ");
    EXPECT_EQ(shown("Speed"), "Speed: ");
    EXPECT_EQ(shown("Price"), "BUY: ");
    EXPECT_FALSE(shopButton("Right").interactable);
    EXPECT_FALSE(shopButton("Buy").interactable);
    // Both handlers are called past their disabled buttons. With an empty list they must leave the
    // index at 0 and the gold untouched.
    shop->OnArrowButtonDown(1);
    shop->OnBuyButtonClick();
    EXPECT_EQ(shop->curHorse, 0);
    EXPECT_EQ(data->gold, 100000);
}

TEST_F(Shop, AHorseForSaleShowsItsBaseValuesWhateverItsUpgrades) {
    start();
    // Upgrades are put on a horse that is not owned. The shop must still show 55 and 15, without
    // the steps.
    data->Horses[1].staminaUpgrade = 4;
    data->Horses[1].speedUpgrade = 3;
    openShop({0}, 0);
    EXPECT_EQ(shown("Stamina"), "Stamina: 55");
    EXPECT_EQ(shown("Speed"), "Speed: 15");
}

TEST_F(Shop, ARewardWhileTheShopIsOpenShowsTheGoldAtOnceAndBuyAtTheNextArrowStep) {
    start();
    ads.finishInitialising();
    frames();
    // The ad is ready before the shop opens, so Earn is on from the start.
    ads.finishLoad(AdKind::Rewarded, "unit-r");
    openShop({0}, 250);
    ASSERT_TRUE(shopButton("Earn").interactable);
    EXPECT_FALSE(shopButton("Buy").interactable);
    shopButton("Earn").click();
    frames();
    ASSERT_TRUE(ads.earnReward());
    frames();
    // 250 + 70 = 320 covers the price of 300, yet Buy keeps the state it was given on opening.
    EXPECT_EQ(shown("Gold"), "320");
    EXPECT_FALSE(shopButton("Buy").interactable);
    // A step away and back ends on the same horse, and the arrow step works out Buy again from the
    // current gold.
    shopButton("Right").click();
    shopButton("Left").click();
    EXPECT_TRUE(shopButton("Buy").interactable);
}

// Presses and swipes all within one frame, as a player's fingers may give them; the gold, the
// store and the labels checked after it.
struct Presses {
    const char* name;
    int32_t gold;
    std::string steps;  // B = Buy, > = next horse (a left swipe), < = previous (a right swipe)
    int32_t goldAfter;
    std::vector<int> bought;
    friend void PrintTo(const Presses& row, std::ostream* out) { *out << row.name; }
};

class ShopPresses : public Shop, public testing::WithParamInterface<Presses> {};

TEST_P(ShopPresses, NeverSellAHorseTwiceNorTakeGoldBelowZero) {
    start();
    openShop({0}, GetParam().gold);
    // Swipes are sent straight to the controller's handlers, not through the pointer, which would
    // need frames. All steps therefore fall between two frames.
    for (char step : GetParam().steps) {
        if (step == 'B') shopButton("Buy").click();
        if (step == '>') controller->MoveToLeft.invoke();
        if (step == '<') controller->MoveToRight.invoke();
        // Checked after each step, so a dip below 0 that a later step hid would still be caught.
        EXPECT_GE(data->gold, 0) << "after " << step;
    }
    frames();
    EXPECT_EQ(data->gold, GetParam().goldAfter);
    EXPECT_EQ(stored("GoldCurrent"), GetParam().goldAfter);
    // Starts at 1 because horse 0 is owned from the outset and is not part of any row's purchases.
    for (int j = 1; j < menu_testing::kCatalogue; ++j) {
        const bool expected = std::find(GetParam().bought.begin(), GetParam().bought.end(), j) !=
                              GetParam().bought.end();
        EXPECT_EQ(data->Horses[static_cast<size_t>(j)].bought, expected) << j;
    }
    EXPECT_EQ(shown("Gold"), std::to_string(GetParam().goldAfter));
}

// Horse 1 costs 300 and horse 2 costs 1700. "B>B" with 2000 ends at 2000 - 300 - 1700 = 0; with
// 1999 the second sale is refused at 1699, and the step back to horse 1 sells nothing more.
// "B><B>B" with 5000 ends at 3000, as the middle B meets a horse already sold.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopPresses,
    testing::Values(Presses{"DoublePress", 600, "BB", 300, {1}},
                    Presses{"BuyAwayBackBuy", 600, "B><B", 300, {1}},
                    Presses{"BuyAwayBackBuyRich", 5000, "B><B>B", 3000, {1, 2}},
                    Presses{"BuyAwayBuy", 2000, "B>B", 0, {1, 2}},
                    Presses{"BuyAwayBuyShort", 1999, "B>B<B", 1699, {1}},
                    Presses{"ManyPresses", 300, "BBBB>BBB<BB", 0, {1}}),
    [](const testing::TestParamInfo<Presses>& row) { return std::string(row.param.name); });

TEST_F(Shop, TheBoughtHorseLeavesTheShopAtTheNextOpeningAndJoinsTheStables) {
    start();
    openShop({0}, 300);
    shopButton("Buy").click();
    // The sold horse stays on show, so Buy has to go off at once to prevent a second sale.
    EXPECT_FALSE(shopButton("Buy").interactable);
    EXPECT_EQ(shown("Name"), "BRANDY");  // still on show until the shop opens again
    hide(kShop);
    // Opening builds the list anew: horse 1 is gone and horse 2, "ONYX", moves up to place 0.
    show(kShop);
    EXPECT_EQ(shown("Name"), "ONYX");
    hide(kShop);
    show("Stables");
    // The stables list the owned horses in catalogue order, so horse 0 is first and the new horse
    // is one step to the right.
    stables->OnArrowButtonDown(1);
    EXPECT_EQ(text("Name", "Stables"), "BRANDY");
}

}  // namespace
