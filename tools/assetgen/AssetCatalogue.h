#pragma once
// Every file the generator makes, by its path under the assets folder (models/, textures/,
// sounds/, tracks/), and the function that makes its bytes. To add an asset, add its entry here
// and its path to HR_ASSET_FILES in this folder's CMakeLists.txt.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace assetgen {

struct AssetFile {
    std::string path;  // relative, with forward slashes
    std::function<std::vector<uint8_t>()> make;
};

std::vector<AssetFile> assetCatalogue();

// Makes every asset and writes it under `folder`. Returns false, with the reason in the log, as
// soon as a file cannot be written.
bool writeAssets(const std::filesystem::path& folder, engine::Log& log);

}  // namespace assetgen
