/*
 * Turns an asset path from a data file into a canonical key and a file below the root, working on
 * the text alone without looking at the disk.
 */
#include "engine/core/AssetPath.h"

namespace engine {

std::optional<AssetFile> resolveAssetPath(const std::filesystem::path& root,
                                          std::string_view assetPath, std::string& problem) {
    const std::string quoted = "'" + std::string(assetPath) + "'";
    if (assetPath.empty()) {
        problem = "an empty asset path";
        return std::nullopt;
    }
    const std::filesystem::path relative(assetPath);
    // Joining such a path with `root` could drop the root; on Windows "C:x.glb" has a root name
    // without being absolute.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        problem = "the asset path " + quoted + " is absolute; asset paths are relative to " +
                  root.string();
        return std::nullopt;
    }
    // Refused even when it would come back inside: no reason for an asset to name one.
    for (const auto& part : relative) {
        if (part == "..") {
            problem = "the asset path " + quoted + " climbs with '..'";
            return std::nullopt;
        }
    }
    // Different spellings share one key: "models/./horse.glb" and "models//horse.glb" both become
    // "models/horse.glb".
    const std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || normal == ".") {
        problem = "the asset path " + quoted + " names no file";
        return std::nullopt;
    }
    return AssetFile{normal.generic_string(), root / normal};
}

}  // namespace engine
