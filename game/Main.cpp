/*
 * Describes the game to the engine and hands over control: the info is filled with components,
 * subcommands, a switch and a development key, and only then does runApplication read it with the
 * command line.
 */
#include "engine/app/Application.h"
#include "game/BuildCommit.h"
#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/RaceRun.h"
#include "game/balance/BalanceCommand.h"
#include "game/replay/RaceReplays.h"
#include "game/replay/ReplayCommand.h"

int main(int argc, char** argv) {
    // The values are matched to members by position, so the three empty braces must stay to keep
    // the commit and recordRaces in their places.
    engine::ApplicationInfo info{
        "horse-racing",      HR_VERSION,       game::registerGameComponents, {}, {}, {},
        game_build::kCommit, game::recordRaces};
    info.subcommands["race"] = [](std::span<const char* const> arguments) {
        return game::runRaceCommand(arguments, "horse-racing", HR_VERSION, game_build::kCommit);
    };
    info.subcommands["balance"] = [](std::span<const char* const> arguments) {
        return game::runBalanceCommand(arguments, "horse-racing");
    };
    info.subcommands["replay"] = [](std::span<const char* const> arguments) {
        return game::runReplayCommand(arguments, "horse-racing", HR_VERSION, game_build::kCommit);
    };
    info.switches.push_back(
        {{"--autopilot", "ride the player's horse in every race by the autopilot"},
         game::addAutopilot});
    info.developmentKeys.push_back({"F8", "end the running race at once"});
    return engine::runApplication(argc, argv, info);
}
