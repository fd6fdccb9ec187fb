#include "engine/app/Application.h"
#include "game/BuildCommit.h"
#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/RaceRun.h"

int main(int argc, char** argv) {
    engine::ApplicationInfo info{
        "horse-racing", HR_VERSION, game::registerGameComponents, {}, {}, {}, game_build::kCommit};
    info.subcommands["race"] = [](std::span<const char* const> arguments) {
        return game::runRaceCommand(arguments, "horse-racing");
    };
    info.switches.push_back(
        {{"--autopilot", "ride the player's horse in every race by the autopilot"},
         game::addAutopilot});
    info.developmentKeys.push_back({"F8", "end the running race at once"});
    return engine::runApplication(argc, argv, info);
}
