// defaultDataDir(), declared in SettingsStore.h.

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

// A single path component that stays inside the folder it is appended to.
bool isPlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The XDG base directory rules ignore a relative value; so does this, for HOME as well, so the
// result never depends on the current folder.
std::optional<std::filesystem::path> absoluteFolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    std::filesystem::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> dataHome() {
    if (auto xdg = absoluteFolderFromEnvironment("XDG_DATA_HOME")) return xdg;
    if (auto home = absoluteFolderFromEnvironment("HOME")) return *home / ".local" / "share";
    return std::nullopt;
}

}  // namespace

std::filesystem::path defaultDataDir(std::string_view packageId) {
    if (!isPlainFolderName(packageId)) return {};
    const std::optional<std::filesystem::path> base = dataHome();
    if (!base) return {};
    return *base / std::string(packageId);
}

}  // namespace engine
