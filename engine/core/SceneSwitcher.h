#pragma once
// Carries out scene loads at the end of a frame: a requested switch, or a load spread over
// frames that replaces the current scene when it is ready. A new request supersedes an
// unfinished load spread over frames.

#include <memory>
#include <optional>
#include <string>

namespace engine {

class AsyncSceneLoad;
class SceneBuilder;
class World;

class SceneSwitcher {
public:
    explicit SceneSwitcher(World& world);
    ~SceneSwitcher();

    void request(std::string name);
    std::shared_ptr<AsyncSceneLoad> startAsync(std::string name);
    bool loadNow(const std::string& name);
    void endOfFrame();

    // How many objects a load spread over frames builds per frame.
    void setObjectsPerFrame(size_t count) { objectsPerFrame_ = count ? count : 1; }

private:
    std::unique_ptr<SceneBuilder> makeBuilder(const std::string& name, std::string& error);
    void advanceAsync();
    void failAsync(std::string error);

    World& world_;
    std::optional<std::string> requested_;
    std::shared_ptr<AsyncSceneLoad> async_;
    std::unique_ptr<SceneBuilder> asyncBuilder_;
    size_t objectsPerFrame_ = 64;
};

}  // namespace engine
