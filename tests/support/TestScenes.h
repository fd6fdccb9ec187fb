#pragma once
// Scene files written into a temp folder, with build settings that list them, for tests that
// load scenes through the real loader.

#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/BuildSettings.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class TestScenes {
public:
    explicit TestScenes(std::initializer_list<std::string> sceneNames = {}) {
        settings_.sceneFolder = folder_.path();
        settings_.development = true;
        settings_.packageId = "com.tessaly.horseracing";
        settings_.tags = {"Untagged", "Horse", "Ground"};
        settings_.layers = {"Default", "UI", "Obstacle"};
        for (const auto& name : sceneNames) settings_.scenes.push_back(name);
    }

    // Writes <name>.scene.json and adds the scene to the build when it is not listed yet.
    void write(const std::string& name, std::string_view text) {
        std::ofstream(settings_.sceneFile(name), std::ios::binary) << text;
        if (!settings_.sceneIndex(name)) settings_.scenes.push_back(name);
    }

    engine::BuildSettings& settings() { return settings_; }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_{"hr-scenes"};
    engine::BuildSettings settings_;
};

}  // namespace testing_support
