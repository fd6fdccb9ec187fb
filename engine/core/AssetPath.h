#pragma once
// Asset paths as scene files and data files name them: relative to the assets root, with '/'
// between folders. A path that is empty, absolute or has a ".." part is refused, so neither a
// scene file nor a downloaded file can make the game read outside its assets. Shared by the
// animation controllers, the model loader and the sounds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AssetFile {
    std::string key;             // the path in one canonical spelling ("models/horse.glb")
    std::filesystem::path file;  // where it lies below the root
};

// The file for `assetPath` below `root`; nothing, with `problem` set, when the path is refused.
std::optional<AssetFile> resolveAssetPath(const std::filesystem::path& root,
                                          std::string_view assetPath, std::string& problem);

}  // namespace engine
