#pragma once
// The handle of a scene load spread over frames: its progress, whether it is done, and whether
// the scene may replace the current one as soon as it is ready.

#include <string>

namespace engine {

class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    // From 0 at the start to 1 once the scene is in place; it follows the objects built.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // When false, a ready scene waits (progress just below 1) until it is set back to true.
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    bool allowActivation() const { return allowActivation_; }

private:
    friend class SceneSwitcher;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    std::string error_;
};

}  // namespace engine
