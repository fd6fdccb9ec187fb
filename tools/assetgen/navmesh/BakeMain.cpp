// hr-navbake: bakes the navigation meshes of the scenes of the program folder given on the
// command line (with scenes/build.json and assets/) into its assets/navmeshes. The build runs it
// after the assets and scenes are in place, naming the scenes that have a NavSurface; a failure
// exits non-zero so the build stops.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Session.h"
#include "engine/nav/NavMeshBake.h"
#include "game/GameComponents.h"
#include "tools/assetgen/navmesh/SceneNavMeshes.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: hr-navbake PROGRAM_FOLDER [SCENE...]\n");
        return 2;
    }
    engine::SessionOptions options;
    options.programFolder = argv[1];
    options.registerComponents = game::registerGameComponents;
    options.logLevel = engine::LogLevel::Warning;
    std::string error;
    const std::unique_ptr<engine::Session> session = engine::Session::open(options, error);
    if (!session) {
        std::fprintf(stderr, "hr-navbake: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> scenes(argv + 2, argv + argc);
    const std::filesystem::path folder =
        engine::bakedNavMeshFolder(options.programFolder / "assets");
    return assetgen::bakeSceneNavMeshes(session->world(), folder, scenes) ? 0 : 1;
}
