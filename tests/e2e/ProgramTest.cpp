// The real program, started headless: its options, and the progress it leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

#include "engine/core/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/OuterRailRide.h"
#include "tests/e2e/ProgramCopy.h"
#include "tests/e2e/RunProgram.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Outcome;
using testing_support::readFile;
using testing_support::run;

// Overloads the imported two-argument run with the program under test filled in. A test that
// starts another executable, such as a ProgramCopy, calls the two-argument one directly.
Outcome run(const std::vector<std::string>& arguments) {
    return run(HR_PROGRAM, arguments);
}

// What a fresh start gives in the build under test: test gold and tokens in a development build
// only, as its own build settings file says.
struct FreshPurse {
    int32_t gold;
    int32_t tokens;
};

FreshPurse freshPurse() {
    // The settings file is read from beside the executable, so the expected amounts follow
    // whichever build is being tested.
    const engine::BuildSettingsResult build = engine::loadBuildSettings(
        std::filesystem::path(HR_PROGRAM).parent_path() / "scenes" / "build.json");
    // An EXPECT, since ASSERT cannot return from a function with a value. On a failed load the
    // test is marked failed and the && below stops before reading the missing settings, which
    // gives the purse of 0 and 0.
    EXPECT_TRUE(build.settings) << build.error;
    return build.settings && build.settings->development ? FreshPurse{100000000, 1000}
                                                         : FreshPurse{0, 0};
}

TEST(Program, AHeadlessRunSavesTheWholeProgressAndTheNextStartReadsIt) {
    testing_support::TempFolder data{"hr-e2e-data"};
    // Ten frames are enough here: the checks below look for a full set of keys after a short run
    // that plays no race.
    const Outcome first = run({"--headless", "--frames", "10", "--data-dir", data.path().string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("Load data"), std::string::npos);

    engine::Log log;
    const auto file = data / std::string(engine::kSettingsFileName);
    {
        // This store lives just for the block, so the test has let go of it before the second
        // program opens the same file.
        auto store = engine::SettingsStore::open(file, log);
        EXPECT_EQ(store->get("GoldCurrent"), freshPurse().gold);
        EXPECT_EQ(store->get("UpperTokenCount"), freshPurse().tokens);
        // Counts the keys that are present, each adding 1: five single ones and three for each of
        // eight horses, 5 + 8 * 3 = 29. A key missing from the file lowers the sum, even if get
        // would still return a value for it.
        int keys = 0;
        for (const char* key :
             {"GoldCurrent", "UpperTokenCount", "raceType", "countWins", "tutorialShow"}) {
            keys += store->has(key);
        }
        for (int i = 0; i < 8; ++i) {
            for (const char* what : {"bought", "stamina", "speed"}) {
                keys += store->has("horse" + std::to_string(i) + what);
            }
        }
        EXPECT_EQ(keys, 29);
        // Progress made elsewhere: the next start must read it back and keep it.
        store->set("GoldCurrent", 4321);
        store->set("horse7bought", 1);
        // The values must be in the file before the next process starts, so a failed flush ends
        // the test here.
        ASSERT_TRUE(store->flush());
    }
    // Uses the --option=value spelling, where the first run passed option and value as separate
    // arguments; both must work. A start that handed out the fresh purse again would replace the
    // 4321.
    const Outcome second = run({"--headless", "--frames=3", "--data-dir=" + data.path().string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto store = engine::SettingsStore::open(file, log);
    EXPECT_EQ(store->get("GoldCurrent"), 4321);
    EXPECT_EQ(store->get("horse7bought"), 1);
}

TEST(Program, ADamagedProgressFileIsKeptAsideAndTheGameStartsAfresh) {
    testing_support::TempFolder data{"hr-e2e-data"};
    const auto file = data / std::string(engine::kSettingsFileName);
    const std::string damaged(4096, '\0');
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the program starts.
    std::ofstream(file, std::ios::binary) << damaged;

    const Outcome outcome =
        run({"--headless", "--frames", "2", "--data-dir", data.path().string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("[error]"), std::string::npos) << outcome.err;
    // The folder may also hold the new progress file, so entries without ".damaged" in their name
    // are passed over. Exactly one copy must remain, byte for byte what was written above.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        if (entry.path().filename().string().find(".damaged") == std::string::npos) continue;
        ++keptAside;
        EXPECT_EQ(readFile(entry.path()), damaged);
    }
    EXPECT_EQ(keptAside, 1);
    engine::Log log;
    // The same path now holds a usable store with a new player's gold.
    EXPECT_EQ(engine::SettingsStore::open(file, log)->get("GoldCurrent"), freshPurse().gold);
}

TEST(Program, HelpAndVersionGoToStandardOutput) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    // The development command is named only where it exists.
    const bool development = freshPurse().gold > 0;
    // Compares two truth values, so it checks both ways: a development build must list F8, and
    // another build must not mention it.
    EXPECT_EQ(help.out.find("  F8 ") != std::string::npos, development) << help.out;
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the program's name.
    EXPECT_EQ(version.out.rfind("horse-racing ", 0), 0u) << version.out;
}

TEST(Program, AWrongCommandLineExitsWithTwoAndTheUsage) {
    // In order: an unknown option, a value that is not a number, an option without its value, and
    // a well-formed option naming a script file that does not exist.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"},
          {"--frames", "many"},
          {"--log-level"},
          {"--headless", "--script", "/nonexistent/input.script"}}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments[0];
        EXPECT_NE(outcome.err.find("horse-racing: "), std::string::npos);
        EXPECT_NE(outcome.err.find("Usage: horse-racing"), std::string::npos);
    }
}

// A script is read whole before the game starts: a FIFO with no writer would block that read for
// ever, so what is not a regular file is refused like any other bad argument.
TEST(Program, AScriptThatIsNotARegularFileIsAWrongCommandLine) {
    testing_support::TempFolder folder{"hr-e2e-script"};
    const auto fifo = folder / "input.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto directory = folder / "scripts";
    std::filesystem::create_directory(directory);
    for (const std::filesystem::path& script : {fifo, directory}) {
        const Outcome outcome = run(HR_PROGRAM,
                                    {"--headless", "--frames", "1", "--data-dir",
                                     (folder / "data").string(), "--script", script.string()},
                                    std::chrono::seconds(30));
        EXPECT_EQ(outcome.exitCode, 2) << script;
        EXPECT_NE(outcome.err.find(script.string() + " is not a regular file"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: horse-racing"), std::string::npos);
    }
}

TEST(Program, AStartSceneThatIsNotInTheBuildIsAWrongCommandLine) {
    testing_support::TempFolder data{"hr-e2e-data"};
    const Outcome outcome = run(
        {"--headless", "--frames", "1", "--scene", "nowhere", "--data-dir", data.path().string()});
    EXPECT_EQ(outcome.exitCode, 2);
    // The text stops after the first scene name, so adding scenes to the build does not break the
    // test.
    EXPECT_NE(outcome.err.find("--scene 'nowhere' is not in the build (its scenes: boot,"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("Usage: horse-racing"), std::string::npos);
    // The scene is refused before anything is written: not even a new progress file appears.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// A seeded ride along the outer rail with three jumps towards it on the back straight, headless:
// every jump ends on the track beside the rail, none is brought back, and a second run with the
// same seed and input repeats the first to the metre.
TEST(Program, JumpsTowardsTheOuterRailOfTheBackStraightEndOnTheTrackAndRepeat) {
    testing_support::TempFolder folder{"hr-e2e-ride"};
    const auto script = folder / "ride.txt";
    std::ofstream(script) << e2e_testing::outerRailRide(true);
    // Each ride gets a data folder of its own, so the second does not start from the progress of
    // the first. The debug level is needed because the landings are read from the log.
    const auto ride = [&](const char* data) {
        // 58 s at 60 frames a second is 3480 frames, which leaves 3 s after the last scripted jump
        // at 55 s for the horse to land.
        const int frames = static_cast<int>(e2e_testing::kRideSeconds * 60.0);
        return run({"--headless", "--scene", "game", "--seed", "5", "--frames",
                    std::to_string(frames), "--script", script.string(), "--log-level", "debug",
                    "--data-dir", (folder / data).string()});
    };
    const Outcome first = ride("first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Checked before the landings, so that a ride that went wrong earlier is reported as such and
    // not as missing jumps.
    EXPECT_NE(first.err.find(e2e_testing::kPastCheckpoint4), std::string::npos)
        << "the ride never reached the back straight";
    EXPECT_EQ(first.err.find(e2e_testing::kBroughtBack), std::string::npos) << first.err;
    const auto landings = e2e_testing::backStraightLandings(first.err, "Horses/horse0");
    // One placement on the mesh for each of the three jumps. Placements elsewhere on the course
    // are filtered out by their position.
    EXPECT_EQ(landings.size(), e2e_testing::kBackStraightJumps.size());
    for (const auto& landing : landings) {
        // The outer rail stands at x = -52, and the mesh keeps 1.5 m off it.
        EXPECT_GT(landing.x, -51.0f);
        // The mesh ends at -52 + 1.5 = -50.5, so the lower bound of -51 leaves half a metre of
        // slack. The upper bound keeps the landing within 6 m of the rail.
        EXPECT_LT(landing.x, -46.0f) << "beside the outer rail";
        EXPECT_LT(landing.shift, 1.0f) << "came down next to where it is put";
    }

    const Outcome second = ride("second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Compares the placements of the whole ride, not just those on the back straight. The sizes
    // are asserted equal first because the loop indexes both lists.
    const auto again = e2e_testing::landingsOf(second.err, "Horses/horse0");
    const auto all = e2e_testing::landingsOf(first.err, "Horses/horse0");
    ASSERT_EQ(again.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        // Exact equality is meant: both numbers are parsed from log text, so two equal runs print
        // the same digits.
        EXPECT_EQ(again[i].x, all[i].x) << i;
        EXPECT_EQ(again[i].z, all[i].z) << i;
    }
}

// A --data-dir that cannot hold the progress stops the program and the race command before they
// run, rather than letting them keep the progress nowhere; the file it names is left as it was.
TEST(Program, ADataDirThatIsAFileIsAWrongCommandLine) {
    testing_support::TempFolder temp{"hr-e2e-data"};
    const std::filesystem::path file = temp / "progress";
    std::ofstream(file) << "not a folder";
    // The file itself, a path below the file, and the race command, which reads its own options
    // and must refuse the folder too.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless", "--frames", "1", "--data-dir", file.string()},
          {"--headless", "--data-dir=" + (file / "below").string()},
          {"race", "--horse", "0", "--type", "train", "--data-dir", file.string()}}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.back();
        // The closing quote is left out of the expected text, so it matches both the file's path
        // and the longer path below it.
        EXPECT_NE(outcome.err.find("--data-dir '" + file.string()), std::string::npos)
            << outcome.err;
        const std::string usage =
            arguments[0] == "race" ? "Usage: horse-racing race" : "Usage: horse-racing [options]";
        EXPECT_NE(outcome.err.find(usage), std::string::npos) << outcome.err;
        // Nothing on standard output means that the race command printed no result line.
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(readFile(file), "not a folder");
}

// The value of a number field in the race command's one line of JSON.
long field(const std::string& line, const std::string& name) {
    // The quotes and the colon are part of the key, so a name cannot match inside a longer one.
    // From "reward":50, strtol reads 50 and stops at the comma.
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    // A value that no test expects, so a missing field fails a comparison with a fixed number.
    if (at == std::string::npos) return -999;
    return std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

TEST(RaceCommand, TheAutopilotWinsARaceWithHorseZeroAndTheRewardIsSaved) {
    testing_support::TempFolder data{"hr-e2e-race"};
    const Outcome outcome = run({"race", "--horse", "0", "--type", "race", "--wins", "0", "--seed",
                                 "1", "--data-dir", data.path().string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string& line = outcome.out;
    EXPECT_NE(line.find("\"type\":\"race\""), std::string::npos) << line;
    EXPECT_EQ(field(line, "place"), 1) << line;
    EXPECT_EQ(field(line, "horseCount"), 8);
    EXPECT_EQ(field(line, "reward"), 50);
    EXPECT_EQ(field(line, "winsBefore"), 0);
    EXPECT_EQ(field(line, "winsAfter"), 1);
    EXPECT_EQ(field(line, "goldAfter") - field(line, "goldBefore"), 50);
    EXPECT_NE(line.find("\"saved\":true"), std::string::npos) << line;
    // Saved at the end of the race, not only at the quit.
    engine::Log log;
    auto store = engine::SettingsStore::open(data / std::string(engine::kSettingsFileName), log);
    EXPECT_EQ(store->get("GoldCurrent"), field(line, "goldAfter"));
    EXPECT_EQ(store->get("countWins"), 1);
}

TEST(RaceCommand, ATrainingRideEarnsATokenAndOneSeedGivesOneRace) {
    const std::vector<std::string> arguments{"race",  "--horse", "2", "--type",
                                             "train", "--seed",  "5"};
    const Outcome first = run(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(field(first.out, "place"), 1);
    EXPECT_EQ(field(first.out, "horseCount"), 1);
    EXPECT_EQ(field(first.out, "tokensAfter") - field(first.out, "tokensBefore"), 1);
    EXPECT_EQ(field(first.out, "goldAfter"), field(first.out, "goldBefore"));
    EXPECT_NE(first.out.find("\"saved\":false"), std::string::npos) << "kept in memory only";
    const Outcome second = run(arguments);
    EXPECT_EQ(second.out, first.out);
}

// The progress a race starts from, written as the game writes it, with horse `horse` owned.
std::filesystem::path storeProgress(const testing_support::TempFolder& data, int horse,
                                    const std::vector<std::pair<std::string, int32_t>>& values) {
    const auto file = data / std::string(engine::kSettingsFileName);
    engine::Log log;
    auto store = engine::SettingsStore::open(file, log);
    store->set("GoldCurrent", 750);
    store->set("horse" + std::to_string(horse) + "bought", 1);
    for (const auto& [key, value] : values) store->set(key, value);
    EXPECT_TRUE(store->flush());
    return file;
}

// The season's records count each race the autopilot rides by its place and reward, beside what
// was counted before, and are saved with the progress.
TEST(RaceCommand, TheRecordsCountEachRaceByItsPlaceAndReward) {
    testing_support::TempFolder data{"hr-e2e-records"};
    const auto file = storeProgress(data, 0, {{"recordVideoGold", 140}, {"recordRacesRun", 5}});
    const struct {
        const char* type;
        const char* wins;  // many wins make the rivals fast enough to beat the player
    } rides[] = {{"train", "0"}, {"race", "0"}, {"race", "40"}};
    int32_t wins = 0, bestPlace = 0, gold = 0;
    for (const auto& ride : rides) {
        const Outcome outcome = run({"race", "--horse", "0", "--type", ride.type, "--wins",
                                     ride.wins, "--data-dir", data.path().string()});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.out << outcome.err;
        if (std::string(ride.type) == "train") continue;
        const auto place = static_cast<int32_t>(field(outcome.out, "place"));
        ASSERT_GT(place, 0) << outcome.out;
        wins += place == 1;
        bestPlace = bestPlace == 0 ? place : std::min(bestPlace, place);
        gold += static_cast<int32_t>(field(outcome.out, "reward"));
    }
    engine::Log log;
    auto store = engine::SettingsStore::open(file, log);
    EXPECT_EQ(store->get("recordRacesRun"), 5 + 2);
    EXPECT_EQ(store->get("recordTrainingRides"), 1);
    EXPECT_EQ(store->get("recordWins"), wins);
    EXPECT_EQ(store->get("recordBestPlace"), bestPlace);
    EXPECT_EQ(store->get("recordRaceGold"), gold);
    EXPECT_EQ(store->get("recordVideoGold"), 140);
}

// Stored far beyond what a player earns, the values are brought to the most the progress keeps;
// the fastest horse at its most upgrades ends its race, against rivals sped up by the most wins.
TEST(RaceCommand, ARaceFromTheLargestStoredValuesEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const char* type : {"race", "train"}) {
        testing_support::TempFolder data{"hr-e2e-race"};
        storeProgress(data, 7,
                      {{"horse7speed", kMax}, {"horse7stamina", kMax}, {"countWins", kMax}});
        const Outcome outcome =
            run({"race", "--horse", "7", "--type", type, "--data-dir", data.path().string()});
        EXPECT_EQ(outcome.exitCode, 0) << type << "\n" << outcome.out << outcome.err;
        EXPECT_NE(outcome.out.find("\"finished\":true"), std::string::npos) << outcome.out;
    }
}

// A store this game may not write (a newer game's) shows its progress, but the reward never
// reaches it: the line says so, and the race fails.
TEST(RaceCommand, ARewardTheStoreCannotKeepIsReportedUnsavedAndFails) {
    testing_support::TempFolder data{"hr-e2e-race"};
    const auto file = storeProgress(data, 0, {});
    ASSERT_TRUE(engine::store_test::runSql(file, "PRAGMA user_version = 9"));
    const Outcome outcome = run({"race", "--horse", "0", "--type", "race", "--wins", "6",
                                 "--data-dir", data.path().string()});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out << outcome.err;
    EXPECT_EQ(field(outcome.out, "goldBefore"), 750) << outcome.out;
    EXPECT_NE(outcome.out.find("\"saved\":false"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("race: the result was not saved: it was saved by a newer version"),
              std::string::npos)
        << outcome.err;
    engine::Log log;
    EXPECT_EQ(engine::SettingsStore::open(file, log)->get("GoldCurrent"), 750);
}

TEST(RaceCommand, AWrongRaceCommandLineExitsWithTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string messageHas;
    };
    // 8 and 1001 lie one past the end of their ranges. "0x1" begins with a valid 0, so it passes
    // only if the number is read without checking the rest of the text.
    for (const Case& c : std::vector<Case>{
             {{"race", "--horse", "8", "--type", "race"}, "--horse needs 0 to 7, not '8'"},
             {{"race", "--horse", "0x1", "--type", "race"}, "--horse needs 0 to 7, not '0x1'"},
             {{"race", "--horse", "1"}, "--type is required"},
             {{"race", "--type", "sprint", "--horse", "1"},
              "--type needs race or train, not 'sprint'"},
             {{"race", "--horse", "1", "--type", "race", "--wins", "1001"},
              "--wins needs a whole number from 0 to 1000, not '1001'"}}) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.messageHas;
        EXPECT_NE(outcome.err.find("horse-racing race: " + c.messageHas), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: horse-racing race"), std::string::npos);
    }
}

// A build whose settings name a scene without a file says so at start, and still plays: the
// scenes it has load, and only the missing one would fail (and then leave the current in place).
TEST(Program, ABuildNamingAMissingSceneSaysSoAndStillRuns) {
    // The scene is added to the copy's own build.json, and the build's settings stay as they are
    // for the other tests. No gone.json exists in either folder.
    const testing_support::ProgramCopy program(
        HR_PROGRAM, [](nlohmann::json& settings) { settings["scenes"].push_back("gone"); });
    testing_support::TempFolder data{"hr-e2e-data"};
    // Starts the copy, not HR_PROGRAM, since the changed settings are found beside the copy.
    const Outcome outcome = run(
        program.executable(), {"--headless", "--frames", "30", "--data-dir", data.path().string()});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("the build names the scene 'gone', but its file"), std::string::npos)
        << outcome.err;
}

}  // namespace
