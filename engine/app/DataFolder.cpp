/*
 * Looks at the path first and creates folders only when nothing is found there, so an existing
 * folder is left as it is.
 */
#include "engine/app/DataFolder.h"

#include <system_error>

#include "engine/store/SettingsStore.h"

namespace engine {

std::string prepareDataFolder(const std::filesystem::path& folder) {
    const std::string named = "--data-dir '" + folder.string() + "'";
    std::error_code error;
    // Links are followed, so a link to a folder passes; a failed lookup does not throw.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) return {};
    if (std::filesystem::exists(status)) return named + " is not a folder";
    error = createPrivateFolders(folder);
    if (error) return named + " cannot be created: " + error.message();
    return {};
}

}  // namespace engine
