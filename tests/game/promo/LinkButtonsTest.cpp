// The menu's link buttons in a scene: the addresses each opens for the package identifier and the
// designer texts, the unknown-publisher line, one handler per button per start, what the
// development build logs, and settings that turn links off without breaking anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/promo/PublisherAccounts.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// KivSocialButtons and URLButton each report an unknown publisher with a line of their own, so the
// tests count the two texts separately.
const std::string kUnknown = "Tessaly.Utilites.KivSocialButtons: Unknown account";
const std::string kUnknownForMoreGames = "URLButton: Unknown account";
// In a case's table: the button hands nothing to the opener.
const std::string kNothing = "(nothing)";
// The order matters: Case::opened is read with the same index, so a button added here needs an
// entry at the same place in each Case, or the loop in Addresses reads past the end of that list.
// The names are also those of the children of Promotion in the scene that start() writes.
const Strings kButtons = {"MoreGames", "Rate", "Privacy", "ShareFacebook", "ShareVk"};

// Fixture that plays the menu scene with a recording link opener. A test first changes
// scenes.settings(), then calls start(), which builds the world from those settings and loads the
// scene, and then uses click() to learn what a button handed to the opener. The log capture is the
// common source for the checks: click() reads addresses from it, the tests count lines in it, and
// shownLines() filters it by level.
class LinkButtons : public testing::Test {
protected:
    // Both package prefixes are exactly 15 characters long, the length the table demands:
    // "com.tessaly.hor" matches com.tessaly.horseracing, while com.tessaly.ho_racing differs at
    // the fifteenth character. The hosts set here are repeated in kStorePage, kFacebook and kVk
    // below, so they have to change together.
    LinkButtons() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        engine::BuildSettings& build = scenes.settings();
        build.development = false;
        build.storeWebHost = "play.example";
        build.facebookShareHost = "m.facebook.example";
        build.vkShareHost = "vk.example";
        build.publisherAccounts = {
            {"com.other.games", "Other+Co", "http://other.example/privacy/"},
            {"com.tessaly.hor", "Tessaly+Games", "http://tessaly.example/privacy/"}};
    }
    // A test that never reached start() has no world to end. Otherwise the opener must be
    // withdrawn here: links is declared after world and so is destroyed before it, which would
    // leave the world with a reference to a dead object.
    ~LinkButtons() override {
        if (!world) return;
        world->quit();
        world->withdraw<engine::LinkOpener>(*links);
    }

    // The menu's promotion panel: the social buttons' component with `socialFields` (JSON), and
    // the more-games and rate buttons bound to their URLButton. The privacy button has an action
    // of its own from the scene too: the rate page.
    void start(const std::string& socialFields = "") {
        // socialFields is pasted in right after the value of privacyButton, inside the same JSON
        // object, so a text that is not empty has to begin with a comma, as in `, "title":
        // "Horse"`.
        scenes.write("menu", R"({"objects": [{"name": "Promotion", "components": [
            {"type": "KivSocialButtons", "fields": {"facebookButton": "Promotion/ShareFacebook",
             "vkButton": "Promotion/ShareVk", "privacyButton": "Promotion/Privacy")" +
                                 socialFields + R"(}}], "children": [
            {"name": "MoreGames", "components": [{"type": "URLButton"}, {"type": "Button",
             "fields": {"onClick": [{"target": "Promotion/MoreGames", "component": "URLButton",
                                     "action": "FreeGamesBtn"}]}}]},
            {"name": "Rate", "components": [{"type": "URLButton"}, {"type": "Button",
             "fields": {"onClick": [{"target": "Promotion/Rate", "component": "URLButton",
                                     "action": "RateUs"}]}}]},
            {"name": "Privacy", "components": [{"type": "Button",
             "fields": {"onClick": [{"target": "Promotion/Rate", "component": "URLButton",
                                     "action": "RateUs"}]}}]},
            {"name": "ShareFacebook", "components": [{"type": "Button"}]},
            {"name": "ShareVk", "components": [{"type": "Button"}]}]}]})");
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        // The capture has to exist before load(), because the unknown-publisher line is expected
        // from the start of the scene itself. The opener is provided before load() too, so that it
        // is in place for whatever the scene's components do.
        capture = std::make_unique<engine::LogCapture>(world->log());
        links = std::make_unique<engine::RecordedLinkOpener>(world->log());
        world->provide<engine::LinkOpener>(*links);
        load();
    }
    // Also called by a test to enter the menu a second time in the same world, with the capture
    // and the opener kept. A failed ASSERT_TRUE leaves just this function, so the calling test
    // goes on after the failure is recorded.
    void load() {
        ASSERT_TRUE(world->loadSceneNow("menu"));
        world->runFrame(0.02f);
    }

    // The addresses one click of Promotion/<name> hands to the opener, refused ones included.
    Strings click(const std::string& name) {
        engine::SceneObject* object = world->findObject("Promotion/" + name);
        EXPECT_NE(object, nullptr) << name;
        auto* button = object ? object->find<engine::Button>() : nullptr;
        if (!button) return {};
        // Lines logged before this click are passed over, so the result holds what this one click
        // caused, in the order it was logged.
        const size_t before = capture->lines().size();
        button->click();
        Strings asked;
        for (size_t i = before; i < capture->lines().size(); ++i) {
            const std::string& text = capture->lines()[i].text;
            if (const size_t at = text.find("opening link "); at != std::string::npos) {
                // The 13 is the length of "opening link ", so the rest of the line is the address.
                asked.push_back(text.substr(at + 13));
            } else if (const size_t quote = text.find("link '"); quote != std::string::npos) {
                // The 6 is the length of "link '", and the address runs up to the closing quote.
                // For "link '' not opened" the quote is found at 6 and the length is 6 - 0 - 6 =
                // 0, so a refused empty address comes back as an empty text and not as a missing
                // entry.
                asked.push_back(text.substr(quote + 6, text.find("' not opened") - quote - 6));
            }
        }
        return asked;
    }
    // Lines at information level or above.
    Strings shownLines() const {
        Strings shown;
        for (const auto& line : capture->lines()) {
            if (line.level >= LogLevel::Info) shown.push_back(line.text);
        }
        return shown;
    }

    // Members are destroyed from the last to the first, so the settings and the registry, which
    // the world is built from, outlive it.
    testing_support::TestScenes scenes;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::RecordedLinkOpener> links;
};

const std::string kStorePage = "https://play.example/store/apps/details?id=";

struct Case {
    const char* name;
    const char* packageId;
    // Goes to start() unchanged, hence the leading comma in the table's texts.
    const char* socialFields;
    // An empty text differs from kNothing: the button does hand over an address, the empty one,
    // and the opener refuses it.
    Strings opened;  // by MoreGames, Rate, Privacy (after the rate page), ShareFacebook, ShareVk
    bool unknown;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Addresses : public LinkButtons, public testing::WithParamInterface<Case> {};

TEST_P(Addresses, EachButtonOpensItsAddress) {
    const Case& c = GetParam();
    // Has to be set before start(), which builds the world from the settings.
    scenes.settings().packageId = c.packageId;
    start(c.socialFields);
    const std::string id = c.packageId;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        SCOPED_TRACE(kButtons[i]);
        Strings expected;
        if (c.opened[i] != kNothing) expected.push_back(c.opened[i]);
        if (kButtons[i] == "Privacy")
            expected.insert(expected.begin(), "market://details?id=" + id);
        EXPECT_EQ(click(kButtons[i]), expected);
    }
    EXPECT_EQ(capture->count(kUnknown), c.unknown ? 1 : 0);
    EXPECT_EQ(capture->count(kUnknownForMoreGames), c.unknown ? 1 : 0);
}

// Must stay below kStorePage: constants of one source file are initialized from top to bottom, and
// this one is built from that text.
const std::string kFacebook = "http://m.facebook.example/sharer.php?u=" + kStorePage;
const std::string kVk = "http://vk.example/share.php?url=" + kStorePage;

// The package identifiers probe the 15-character prefix: "NoRow" differs in its last character,
// "Short" has 14 characters and cannot match, and "UnfitTitle" equals the prefix with nothing
// after it. Without a row, MoreGames stays silent while rating and sharing still work, since they
// need just the package. An empty title adds no title key, and texts already fit for a link, such
// as Ride%20for+gold, are not escaped a second time.
INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    testing::Values(
        Case{"Known",
             "com.tessaly.horseracing",
             R"(, "title": "Horse+Racing", "description": "Ride%20for+gold")",
             {"market://search?q=pub:Tessaly+Games", "market://details?id=com.tessaly.horseracing",
              "http://tessaly.example/privacy/", kFacebook + "com.tessaly.horseracing",
              kVk + "com.tessaly.horseracing&title=Horse+Racing&description=Ride%20for+gold"},
             false},
        Case{"NoRow",
             "com.tessaly.ho_racing",
             "",
             {kNothing, "market://details?id=com.tessaly.ho_racing", "",
              kFacebook + "com.tessaly.ho_racing", kVk + "com.tessaly.ho_racing"},
             true},
        Case{"Short",
             "com.tessaly.ho",
             R"(, "title": "Horse")",
             {kNothing, "market://details?id=com.tessaly.ho", "", kFacebook + "com.tessaly.ho",
              kVk + "com.tessaly.ho&title=Horse"},
             true},
        Case{"DescriptionOnly",
             "com.other.games.cup",
             R"(, "title": "", "description": "Cup")",
             {"market://search?q=pub:Other+Co", "market://details?id=com.other.games.cup",
              "http://other.example/privacy/", kFacebook + "com.other.games.cup",
              kVk + "com.other.games.cup&description=Cup"},
             false},
        // A text not fit for a link keeps every character and cannot add a key.
        Case{"UnfitTitle",
             "com.other.games",
             R"(, "title": "Ride & win #1")",
             {"market://search?q=pub:Other+Co", "market://details?id=com.other.games",
              "http://other.example/privacy/", kFacebook + "com.other.games",
              kVk + "com.other.games&title=Ride%20%26%20win%20%231"},
             false}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(LinkButtons, EachStartAddsOneHandlerToEachButtonAndLogsAnUnknownPublisherOnce) {
    scenes.settings().packageId = "com.unknown.publisher";
    start();
    EXPECT_EQ(capture->count(kUnknown), 1);
    load();  // a new menu: new buttons, a new component
    EXPECT_EQ(capture->count(kUnknown), 2);
    // One address after the second load shows that the handlers of the first menu did not pile up
    // on the new buttons.
    EXPECT_EQ(click("ShareFacebook"), Strings{kFacebook + "com.unknown.publisher"});
    EXPECT_EQ(click("ShareVk"), Strings{kVk + "com.unknown.publisher"});
    EXPECT_EQ(click("Privacy"), (Strings{"market://details?id=com.unknown.publisher", ""}));
    EXPECT_EQ(capture->count(kUnknown), 2) << "a click logs nothing of its own";
    // The three are the two share links and the rate page from the privacy button's scene binding.
    EXPECT_EQ(links->opened().size(), 3u) << "the empty privacy address is refused";
}

class BuildKind : public LinkButtons, public testing::WithParamInterface<bool> {};

TEST_P(BuildKind, OnlyTheDevelopmentBuildLogsThePublisherAndThePackage) {
    scenes.settings().development = GetParam();
    scenes.settings().packageId = "com.tessaly.horseracing";
    start();
    for (const auto& name : kButtons) click(name);
    // Five buttons give six links, because the privacy button opens the rate page as well as its
    // own address.
    EXPECT_EQ(links->opened().size(), 6u);
    const Strings developmentLines = {"Tessaly+Games", "com.tessaly.horseracing",
                                      "com.tessaly.horseracing"};
    // The whole list is compared, so an extra warning fails the test too. The lines click() reads
    // for opened links must therefore stay below information level, or the release case would not
    // be empty.
    EXPECT_EQ(shownLines(), GetParam() ? developmentLines : Strings{});
}

INSTANTIATE_TEST_SUITE_P(ReleaseAndDevelopment, BuildKind, testing::Bool());

struct BadSettings {
    const char* name;
    // Applied to the fixture's good settings before start(), so each case differs from a working
    // build in one point.
    std::function<void(engine::BuildSettings&)> spoil;
    // A fragment of the error line, not the whole text.
    const char* logged;
    Strings openNothing;  // the buttons whose links are off; the others open as before
};

void PrintTo(const BadSettings& c, std::ostream* out) {
    *out << c.name;
}

class LinkSettings : public LinkButtons, public testing::WithParamInterface<BadSettings> {};

TEST_P(LinkSettings, ABadSettingTurnsItsLinksOffWithALine) {
    GetParam().spoil(scenes.settings());
    scenes.settings().packageId = "com.tessaly.horseracing";
    start();
    for (const auto& name : kButtons) {
        SCOPED_TRACE(name);
        const auto& off = GetParam().openNothing;
        const bool linkOff = std::find(off.begin(), off.end(), name) != off.end();
        // The recorder keeps accepted links over all clicks, so the difference gives this button's
        // share: for Privacy 2 with its link on and 1 with it off.
        const size_t before = links->opened().size();
        click(name);
        // The privacy button opens the rate page of its scene binding as well.
        EXPECT_EQ(links->opened().size() - before,
                  (name == "Privacy" ? 1u : 0u) + (linkOff ? 0u : 1u));
        // Counting alone would not notice the wrong publisher. In "RepeatedPrefix" this shows that
        // the earlier row wins and Copy+Co is not used.
        if (name == "MoreGames" && !linkOff) {
            EXPECT_EQ(links->opened().back(), "market://search?q=pub:Tessaly+Games");
        }
    }
    EXPECT_TRUE(capture->contains(LogLevel::Error, GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkSettings,
    testing::Values(
        BadSettings{"NoTable",
                    [](auto& b) { b.publisherAccounts.clear(); },
                    "publisherAccounts is missing",
                    {"MoreGames", "Privacy"}},
        BadSettings{
            "FromTheFile",
            [](auto& b) { b.publisherAccounts[1].formProblem = "privacyAddress must be a text"; },
            "row 2: privacyAddress must be a text",
            {"MoreGames", "Privacy"}},
        BadSettings{"ShortPrefix",
                    [](auto& b) { b.publisherAccounts[1].packagePrefix = "com.tessaly.ho"; },
                    "row 2: packagePrefix must be 15 characters",
                    {"MoreGames", "Privacy"}},
        // Another publisher's bad or repeated row is skipped; this game's still serves.
        BadSettings{"BlankInAnotherRowsName",
                    [](auto& b) { b.publisherAccounts[0].publisherName = "Other Co"; },
                    "row 1: publisherName",
                    {}},
        BadSettings{"RepeatedPrefix",
                    [](auto& b) {
                        // The copy lands at the end, as row 3, so the message names the repeat and
                        // not the row it repeats.
                        b.publisherAccounts.push_back(
                            {"com.tessaly.hor", "Copy+Co", "http://copy.example/privacy/"});
                    },
                    "row 3: packagePrefix repeats",
                    {}},
        BadSettings{"PrivacyOverHttps",
                    [](auto& b) {
                        b.publisherAccounts[1].privacyAddress = "https://tessaly.example/privacy/";
                    },
                    "row 2: privacyAddress",
                    {"MoreGames", "Privacy"}},
        BadSettings{"VkHostWithAPath",
                    [](auto& b) { b.vkShareHost = "vk.example/x?url=evil"; },
                    "vkShareHost",
                    {"ShareVk"}},
        BadSettings{"NoStoreHost",
                    [](auto& b) { b.storeWebHost.clear(); },
                    "storeWebHost",
                    {"ShareFacebook", "ShareVk"}}),
    [](const auto& named) { return std::string(named.param.name); });

// Checks the build.json the game's scene folder really holds. The expected number of accounts has
// to follow when a publisher is added to or removed from that file.
TEST(PublisherTable, TheBuildFileCarriesAUsableTableThatKnowsThisGame) {
    const auto loaded =
        engine::loadBuildSettings(std::filesystem::path(HR_SCENE_DIR) / "build.json");
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const game::PublisherAccountsResult read = game::readPublisherAccounts(*loaded.settings);
    EXPECT_EQ(read.problems, Strings{});
    EXPECT_EQ(read.accounts.size(), 5u);
    EXPECT_NE(game::findPublisherAccount(read.accounts, loaded.settings->packageId), nullptr);
    EXPECT_FALSE(loaded.settings->facebookShareHost.empty());
    EXPECT_FALSE(loaded.settings->vkShareHost.empty());
}

TEST(PublisherTable, AMalformedRowInTheFileIsSkippedAndTheOthersServe) {
    testing_support::TempFolder folder{"hr-publishers"};
    const auto file = folder.path() / "build.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << R"({"scenes": ["boot"], "development": false, "packageId": "p",
        "tags": [], "layers": [], "publisherAccounts": [
        {"packagePrefix": "com.tessaly.hor", "publisherName": "T", "privacyAddress": "http://t/privacy/"},
        {"packagePrefix": "com.tessaly.abc", "publisherName": 7, "privacyAddress": "x"}]})";
    const auto loaded = engine::loadBuildSettings(file);
    ASSERT_TRUE(loaded.settings) << loaded.error;
    // Loading keeps the malformed row, with its problem noted, so that row numbers still match the
    // file. It is readPublisherAccounts that leaves it out.
    ASSERT_EQ(loaded.settings->publisherAccounts.size(), 2u);
    EXPECT_EQ(loaded.settings->publisherAccounts[0].packagePrefix, "com.tessaly.hor");
    const game::PublisherAccountsResult read = game::readPublisherAccounts(*loaded.settings);
    ASSERT_EQ(read.accounts.size(), 1u);
    EXPECT_EQ(read.accounts[0].publisherName, "T");
    // Exactly one line is expected for the row, naming the publisherName that is a number.
    EXPECT_EQ(read.problems,
              Strings{"publisherAccounts row 2: publisherName must be a text; the row is skipped"});
}

}  // namespace
