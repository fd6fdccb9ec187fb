// defaultDataDir() and whyNoDefaultDataDir(), declared in SettingsStore.h.

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/Salvage.h"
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

// Why the variable gives no folder; empty when it is unset or empty and `optional`.
std::string whyUnused(const char* name, bool optional) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return optional ? "" : std::string(name) + " is not set";
    }
    return std::string(name) + " ('" + store::printable(value) + "') is relative";
}

}  // namespace

std::filesystem::path defaultDataDir(std::string_view packageId) {
    if (!isPlainFolderName(packageId)) return {};
    const std::optional<std::filesystem::path> base = dataHome();
    if (!base) return {};
    return *base / std::string(packageId);
}

std::string whyNoDefaultDataDir(std::string_view packageId) {
    if (!isPlainFolderName(packageId)) {
        return "the package identifier '" + store::printable(packageId) + "' is not a folder name";
    }
    if (dataHome()) return {};
    const std::string xdg = whyUnused("XDG_DATA_HOME", true);
    const std::string home = whyUnused("HOME", false);
    return xdg.empty() ? home : xdg + " and " + home;
}

}  // namespace engine
