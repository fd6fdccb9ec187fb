#pragma once
// Reading a whole file into memory, refusing one larger than a limit before reading it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// False, with `problem` set, when the file cannot be read or holds more than `maxBytes`.
bool readFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                   std::vector<unsigned char>& out, std::string& problem);

}  // namespace engine
