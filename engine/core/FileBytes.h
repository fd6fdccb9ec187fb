#pragma once
// Reading a whole file into memory, refusing one larger than a limit before reading it; writing
// one whole, so that a full disk is an error and never leaves a cut file behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// False, with `problem` set, when the file cannot be read or holds more than `maxBytes`.
bool readFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                   std::vector<unsigned char>& out, std::string& problem);

// Writes `bytes` to `file`; empty on success, else what went wrong, naming the file. A regular
// file (or a new one) is written beside it and renamed over it once whole, so that a failed
// write keeps what was there; anything else (a device such as /dev/stdout) is written straight.
std::string writeFileBytes(const std::filesystem::path& file, std::span<const unsigned char> bytes);

}  // namespace engine
