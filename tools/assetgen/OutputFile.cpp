/*
 * Puts the bytes in a sibling file and renames it into place only once the stream has closed
 * without error, removing that sibling on a later failure.
 */
#include "tools/assetgen/OutputFile.h"

#include <fstream>
#include <system_error>

namespace assetgen {

bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = "cannot create folder " + path.parent_path().string() + ": " + code.message();
        return false;
    }
    std::filesystem::path temporary = path;
    // Appends to the whole name, so horse.glb becomes horse.glb.tmp in the same folder, and the
    // rename does not have to cross file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so the check after it also catches late errors such as a
        // full disk, as well as a failed open.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = "cannot replace " + path.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace assetgen
