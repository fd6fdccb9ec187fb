// createPrivateFolders(), declared in SettingsStore.h.

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "engine/store/SetAside.h"
#include "engine/store/SettingsStore.h"

namespace engine {

// A folder that is already there keeps its permissions; only those made here are limited to their
// owner.
std::error_code createPrivateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    // The missing ones, innermost first; made outermost first.
    std::vector<std::filesystem::path> missing;
    // For /a/b/c with only /a present, this collects /a/b/c, then /a/b.
    for (std::filesystem::path at = folder; !at.empty() && !store::isThere(at);
         at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so the walk would never end.
        if (at == at.parent_path()) break;
    }
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        // EEXIST passes, as someone else may have just made the folder; if a file is there
        // instead, the last check reports it.
        if (mkdir(made->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    if (!std::filesystem::is_directory(folder, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    return error;
}

}  // namespace engine
