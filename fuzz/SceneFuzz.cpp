// The scene loader on any text, the way the program meets a scene: a session like the
// program's (every engine and game component type, headless, the build's assets, the progress
// in memory) starts at the build's real first scene, then loads the fuzzed text as the race scene
// and runs two frames. A file the loader refuses is logged and the first scene stays.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "fuzz/FuzzCheck.h"
#include "game/GameComponents.h"

namespace {

// The program's folder with its scenes, in a folder of this process: the build settings and the
// first scene copied from the build, the assets linked, and the fuzzed text as the scene file.
class ProgramFolder {
public:
    ProgramFolder() {
        const std::filesystem::path build = HR_PROGRAM_FOLDER;
        std::string pattern = (std::filesystem::temp_directory_path() / "hr-fuzz-scene-XXXXXX");
        fuzz::check(mkdtemp(pattern.data()) != nullptr, "a folder for the scene files is made");
        path_ = pattern;
        std::filesystem::create_directory(path_ / "scenes");
        for (const char* file : {"build.json", "boot.scene.json"}) {
            std::filesystem::copy_file(build / "scenes" / file, path_ / "scenes" / file);
        }
        std::filesystem::create_directory_symlink(build / "assets", path_ / "assets");
    }
    ~ProgramFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void writeScene(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream(path_ / "scenes" / (name + ".scene.json"), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ProgramFolder folder;
    folder.writeScene("game", data, size);
    engine::SessionOptions options;
    options.programFolder = folder.path();
    options.registerComponents = game::registerGameComponents;
    options.logLevel = engine::LogLevel::Off;
    std::string error;
    const auto session = engine::Session::open(options, error);
    fuzz::check(session != nullptr, "the build settings load");
    engine::World& world = session->world();
    fuzz::check(world.loadSceneNow(0), "the first scene loads");
    world.loadSceneNow("game");
    for (int frame = 0; frame < 2; ++frame) world.runFrame(1.0f / 60.0f);
    return 0;
}
