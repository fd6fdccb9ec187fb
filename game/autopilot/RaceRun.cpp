/*
 * Rides one race without drawing it and reports the result as a line of JSON. runRaceCommand turns
 * the command line into a RaceRequest for runRace, which opens a session and loads the first scene
 * so that PlayerData exists. It then writes the chosen horse, race type and win counter there, and
 * only after that loads the race scene. rideRace steps the world until the race ends or time runs
 * out, and works out the reward by comparing the purse before and after. Errors go to stderr,
 * apart from the JSON.
 */
#include "game/autopilot/RaceRun.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/PlayerData.h"
#include "game/race/CheckpointsController.h"
#include "game/race/RaceController.h"
#include "game/replay/RaceReplays.h"

namespace game {

namespace {

// A fixed step, not measured time, keeps the race independent of the machine's speed. The limit
// below, 1200 seconds, is 72,000 such steps.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A race that has not ended after this much game time never will.
constexpr double kGiveUpSeconds = 20.0 * 60.0;

using RaceOptions = RaceRequest;

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " race --horse I --type race|train [--wins W] [--seed S] [--data-dir D] "
           "[--log-level LEVEL]\n"
           "  --horse I     the catalogue horse the autopilot rides, 0 to 7\n"
           "  --type T      race (against the seven others) or train (alone)\n"
           "  --wins W      the win counter to start from, 0 to " +
           std::to_string(kMaxWins) +
           " (default: the stored one)\n"
           "  --seed S      the random seed (default 1); one seed gives one race\n"
           "  --data-dir D  use and update the progress saved in D (default: in memory)\n";
}

// Fills `options`; returns an error text, empty when the command line is good.
std::string parse(std::span<const char* const> arguments, RaceOptions& options) {
    // Options come in pairs: the `++i` below consumes the value, so whatever follows a name is its
    // value, even if it looks like an option. A name at the very end is reported as lacking a
    // value before anyone asks whether it is known. A repeated option overwrites the earlier one.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (i + 1 >= arguments.size()) return std::string(name) + " needs a value";
        const std::string_view value = arguments[++i];
        if (name == "--horse") {
            const std::optional<uint64_t> horse = engine::parseWholeNumber(value);
            // The range is checked on the 64-bit number, before the cast: 4294967296 cut down to
            // 32 bits would become 0 and pass for a real horse.
            if (!horse || *horse > 7)
                return "--horse needs 0 to 7, not '" + std::string(value) + "'";
            options.horse = static_cast<int>(*horse);
        } else if (name == "--type") {
            if (value == "race") {
                options.type = RaceType::Race;
            } else if (value == "train") {
                options.type = RaceType::Train;
            } else {
                return "--type needs race or train, not '" + std::string(value) + "'";
            }
        } else if (name == "--wins") {
            const std::optional<uint64_t> wins = engine::parseWholeNumber(value);
            if (!wins || *wins > static_cast<uint64_t>(kMaxWins)) {
                return "--wins needs a whole number from 0 to " + std::to_string(kMaxWins) +
                       ", not '" + std::string(value) + "'";
            }
            options.wins = static_cast<int32_t>(*wins);
        } else if (name == "--seed") {
            const std::optional<uint64_t> seed = engine::parseWholeNumber(value);
            if (!seed) return "--seed needs a whole number, not '" + std::string(value) + "'";
            options.seed = *seed;
        } else if (name == "--data-dir") {
            if (value.empty()) return "--data-dir needs a folder";
            options.dataDir = std::string(value);
        } else if (name == "--log-level") {
            const auto level = engine::parseLogLevel(value);
            if (!level) return "--log-level needs trace, debug, info, warning, error or off";
            options.logLevel = *level;
        } else {
            return "unknown option '" + std::string(name) + "'";
        }
    }
    // Checked after the loop, so the options may come in any order. A horse still at its default
    // of -1 was never given.
    if (options.horse < 0) return "--horse is required";
    if (!options.type) return "--type is required";
    return {};
}

// A copy by value, so that the amounts from before the race survive while PlayerData changes under
// it.
struct Purse {
    int32_t gold;
    int32_t tokens;
    int32_t wins;
};

Purse purseOf(const PlayerData& data) {
    return {data.gold, data.upperToken, data.countWins};
}

// InMemory and NotSaved both give "saved":false in the JSON line, but only NotSaved makes the exit
// code 1.
enum class Kept { InMemory, Saved, NotSaved };

// Where the progress after the race is: the race saved it as it ended, and what did not reach
// the file then is still pending, so one more flush tells (and tries once more).
Kept keptProgress(engine::World& world) {
    auto* store = world.service<engine::SettingsStore>();
    if (!store || store->file().empty()) return Kept::InMemory;
    // A store that cannot save is not flushed at all. Either failure ends up below, where an empty
    // read-only reason means that the write itself failed.
    if (store->canSave() && store->flush()) return Kept::Saved;
    const std::string& reason = store->readOnlyReason();
    std::fprintf(stderr, "race: the result was not saved: %s\n",
                 reason.empty() ? "the store could not write it" : reason.c_str());
    return Kept::NotSaved;
}

}  // namespace

std::optional<engine::BuildSettings> programBuild(const std::filesystem::path& programFolder,
                                                  const std::string& version,
                                                  const std::string& commit, const char* command) {
    engine::BuildSettingsResult build = engine::loadProgramBuildSettings(programFolder);
    if (!build.settings) {
        std::fprintf(stderr, "%s: %s\n", command, build.error.c_str());
        return std::nullopt;
    }
    // Set after loading, so these replace whatever the loaded settings held.
    build.settings->programVersion = version;
    build.settings->programCommit = commit;
    return build.settings;
}

int rideRace(engine::World& world, const std::function<std::optional<float>()>& nextFrame,
             std::FILE* out) {
    auto* race = world.findComponent<RaceController>();
    if (!race || !race->playerMover() || !PlayerData::instance) {
        std::fprintf(stderr, "race: the race scene did not set up a race\n");
        return 1;
    }
    PlayerData& data = *PlayerData::instance;
    // Type, horse and purse are read before the first frame, because the reward is the difference
    // the race makes to this purse.
    const RaceType type = data.raceType;
    const int horse = data.selectedHorseId;
    const Purse before = purseOf(data);
    const double start = world.clock().time();
    uint64_t frames = 0;
    while (!race->raceEnded() && world.clock().time() - start < kGiveUpSeconds) {
        const std::optional<float> seconds = nextFrame();
        // No further frame length leaves the race unfinished; the line is still written, with
        // place 0, and the status is 1.
        if (!seconds) break;
        world.runFrame(*seconds);
        ++frames;
    }
    const double seconds = world.clock().time() - start;
    const bool finished = race->raceEnded();
    const auto& places = race->checkpointsController->places;
    // Place 0 stands for "not finished", since real places count from 1; BalanceTally relies on
    // this to count unfinished races.
    const int place = finished && !places.empty() ? places[0] : 0;
    const Purse after = purseOf(data);
    // A race pays in gold and training in tokens, so only one of the two counts as the reward:
    // gold going from 100 to 150 in a race gives 50.
    const int reward =
        type == RaceType::Race ? after.gold - before.gold : after.tokens - before.tokens;
    // Must come after the last frame, as it reports on progress the race has changed, and before
    // the line, which carries the answer.
    const Kept kept = keptProgress(world);
    // readRaceLine finds "place", "reward" and "raceSeconds" by these exact names, with the number
    // directly after the colon. Renaming one or adding a space there makes the balance command
    // count every race as failed.
    std::fprintf(out,
                 "{\"type\":\"%s\",\"horse\":%d,\"finished\":%s,\"place\":%d,\"horseCount\":%zu,"
                 "\"reward\":%d,\"goldBefore\":%d,\"goldAfter\":%d,\"tokensBefore\":%d,"
                 "\"tokensAfter\":%d,\"winsBefore\":%d,\"winsAfter\":%d,\"saved\":%s,"
                 "\"raceSeconds\":%.2f,\"frames\":%llu}\n",
                 type == RaceType::Race ? "race" : "train", horse, finished ? "true" : "false",
                 place, places.size(), reward, before.gold, after.gold, before.tokens, after.tokens,
                 before.wins, after.wins, kept == Kept::Saved ? "true" : "false", seconds,
                 static_cast<unsigned long long>(frames));
    return finished && kept != Kept::NotSaved ? 0 : 1;
}

int runRace(const RaceRequest& options, std::FILE* out) {
    engine::SessionOptions sessionOptions;
    sessionOptions.programFolder = options.programFolder;
    sessionOptions.registerComponents = registerGameComponents;
    sessionOptions.seed = options.seed;
    sessionOptions.logLevel = options.logLevel;
    sessionOptions.build =
        programBuild(options.programFolder, options.version, options.commit, "race");
    if (!sessionOptions.build) return 1;
    if (options.dataDir) sessionOptions.dataDir = *options.dataDir;
    std::string error;
    const std::unique_ptr<engine::Session> session = engine::Session::open(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "race: %s\n", error.c_str());
        return 1;
    }
    engine::World& world = session->world();
    // Nothing draws this race, so the models' nodes need not follow their animations.
    if (auto* animation = world.service<engine::AnimationSystem>()) animation->setPosing(false);
    // Set up before any scene is loaded, so it is in place when the race scene arrives.
    recordRaces(world);
    // The race starts from the seed asked for, whatever the first scene drew.
    if (auto* recorder = session->platform().replayRecorder()) recorder->setNextSeed(options.seed);

    // Scene 0 has to come first: PlayerData::instance is checked right after it, and the choices
    // below are written into it.
    if (!world.loadSceneNow(0) || !PlayerData::instance) {
        std::fprintf(stderr, "race: the first scene did not bring the player's progress\n");
        return 1;
    }
    PlayerData& data = *PlayerData::instance;
    // These go in before the race scene loads, and rideRace reads type and horse back from here.
    // `type` must be set, which parse ensures for the command; a direct caller of runRace has to
    // see to it. Without `wins` the stored counter stays.
    data.selectedHorseId = options.horse;
    data.raceType = *options.type;
    if (options.wins) data.countWins = *options.wins;

    if (!world.loadSceneNow(kRaceScene)) return 1;
    // With the flag unset the autopilot would let go and wait behind a placeholder ad, which
    // nobody is here to close.
    world.createObject("Autopilot").add<Autopilot>().closesPlaceholderAds = true;
    // This source of frames never runs dry, so only the end of the race or the time limit stops
    // the loop.
    const int status = rideRace(
        world, [] { return std::optional<float>(kFrameSeconds); }, out);
    world.quit();
    return status;
}

int runRaceCommand(std::span<const char* const> arguments, const std::string& program,
                   const std::string& version, const std::string& commit) {
    // Help is looked for among all the arguments before any is parsed, so it wins even over a
    // wrong command line.
    for (const char* argument : arguments) {
        if (std::string_view(argument) == "--help" || std::string_view(argument) == "-h") {
            std::fputs(usage(program).c_str(), stdout);
            return 0;
        }
    }
    RaceOptions options;
    options.version = version;
    options.commit = commit;
    std::string error = parse(arguments, options);
    // The folder is prepared only once the whole command line is good. A failure here is treated
    // as a wrong command line too: usage text and status 2.
    if (error.empty() && options.dataDir) error = engine::prepareDataFolder(*options.dataDir);
    if (!error.empty()) {
        std::fprintf(stderr, "%s race: %s\n\n%s", program.c_str(), error.c_str(),
                     usage(program).c_str());
        return 2;
    }
    return runRace(options, stdout);
}

}  // namespace game
