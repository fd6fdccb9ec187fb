/*
 * Loads a regular file into a byte vector in one read, after checking its kind and its size
 * against the caller's limit, so no memory is set aside for a refused file.
 */
#include "engine/core/FileBytes.h"

#include <fstream>

namespace engine {

bool readFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                   std::vector<unsigned char>& out, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "there is no such file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "cannot read the file: " + error.message();
        return false;
    }
    if (size > maxBytes) {
        problem = "the file holds " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(maxBytes) + " allowed";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    // A file that shrank after it was measured gives a short read and counts as a failure; `out`
    // has already been resized by then.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        problem = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace engine
